// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --firefox: the user's Firefox profiles cleaned from the command line.
#pragma once

#include "browser/FirefoxTraces.h"
#include "cli/Vocabulary.h"

#include <string>

namespace CLI {
class App;
}
class JobQueue;

class FirefoxOption {
public:
    // Adds --firefox and --traces to `app`.
    void Register(CLI::App& app);
    bool Enabled() const { return m_bEnabled; }
    // Checks --traces after parsing; returns the usage error, empty when fine.
    std::string Validate();
    // Cleans the profiles not in use and queues their trace files at `level`. Each profile
    // skipped or database not cleaned gets a line on stderr; returns false when there was any.
    // The profiles stay locked until Finish.
    bool Queue(JobQueue& queue, int level);
    // After the run: removes the emptied cache folders and unlocks the profiles.
    void Finish() { m_sweep.Finish(); }

private:
    bool m_bEnabled = false;
    std::string m_strTraces = JoinWords(kTraceWords, ",");
    TraceTargets m_targets;
    FirefoxSweep m_sweep;
};
