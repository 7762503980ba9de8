// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --browser: the user's browser profiles cleaned from the command line.
#pragma once

#include "browser/ChromiumTraces.h"
#include "browser/FirefoxTraces.h"
#include "cli/Vocabulary.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}
class JobQueue;

class BrowserOption {
public:
    // Adds --browser, --firefox (the same as --browser firefox) and --traces to `app`.
    void Register(CLI::App& app);
    bool Enabled() const { return !m_browsers.empty(); }
    // Checks --browser and --traces after parsing; returns the usage error, empty when fine.
    std::string Validate();
    // Cleans the profiles not in use of the browsers named and queues their trace files at
    // `level`. Each profile skipped, store kept or database not cleaned gets a line on stderr;
    // returns false when there was any. The profiles stay locked until Finish.
    bool Queue(JobQueue& queue, WipeLevel level);
    // After the run: removes the emptied folders and unlocks the profiles.
    void Finish();

private:
    bool m_bFirefox = false;
    std::vector<std::string> m_names;
    std::string m_strTraces = JoinWords(kTraceWords, ",");
    std::vector<const BrowserRow*> m_browsers; // from m_names and m_bFirefox, once validated
    TraceTargets m_targets;
    FirefoxSweep m_firefox;
    ChromiumSweep m_chromium;
};
