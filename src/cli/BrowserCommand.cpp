// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --browser: the user's browser profiles cleaned from the command line.
#include "cli/BrowserCommand.h"

#include "cli/Vocabulary.h"
#include "queue/JobQueue.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

namespace {

// Splits the text at '\n' and drops the CR that SweepLogText puts at the end of each line. Each
// line goes to stderr with the program prefix; an empty text prints nothing.
void printLog(const std::string& text) {
    std::stringstream log(text);
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cerr << "vanexa-shred: " << line << "\n";
    }
}

} // namespace

void BrowserOption::Register(CLI::App& app) {
    // The ',' delimiter splits "--browser a,b" into two names, and repeated --browser options add
    // to the same list.
    app.add_option("--browser", m_names, "clean the profiles not in use of these browsers (all: every one)")
        ->type_name("NAME[,NAME]...")
        ->delimiter(',');
    app.add_flag("--firefox", m_bFirefox, "the same as --browser firefox");
    app.add_option("--traces", m_strTraces, "with --browser, the traces to clean (default: all)")->type_name("LIST");
}

std::string BrowserOption::Validate() {
    // Both results are reset, so a second call does not keep the first call's choices.
    m_targets = {};
    m_browsers.clear();
    std::stringstream list(m_strTraces);
    std::string word;
    bool any = false;
    // Each comma-separated word must be a known trace. An empty word, as in "a,,b", matches no
    // trace and is reported; an empty --traces gives no words at all and the "names no trace"
    // error.
    while (std::getline(list, word, ',')) {
        const auto* known = std::find_if(std::begin(kTraceWords), std::end(kTraceWords),
                                         [&word](const TraceWord& trace) { return word == trace.name; });
        if (known == std::end(kTraceWords))
            return "unknown trace \"" + word + "\" in --traces (" + JoinWords(kTraceWords, ", ") + ")";
        // Sets the TraceTargets field that the matched word points to.
        m_targets.*(known->target) = true;
        any = true;
    }
    if (!any)
        return "--traces names no trace";

    std::vector<std::string> names = m_names;
    if (m_bFirefox)
        names.emplace_back("firefox");
    for (const auto& name : names) {
        // "all" replaces everything gathered so far with every table row and stops; names after it
        // are not checked.
        if (name == kAllBrowsersWord) {
            m_browsers.clear();
            for (const BrowserRow& row : kBrowsers)
                m_browsers.push_back(&row);
            break;
        }
        const auto* row = std::find_if(std::begin(kBrowsers), std::end(kBrowsers),
                                       [&name](const BrowserRow& browser) { return name == browser.word; });
        if (row == std::end(kBrowsers))
            return "unknown browser \"" + name + "\" in --browser (" + JoinWords(kBrowserWords, ", ") + ")";
        // A browser named twice, or named and also given by --firefox, is kept once.
        if (std::find(m_browsers.begin(), m_browsers.end(), row) == m_browsers.end())
            m_browsers.push_back(row);
    }
    return {};
}

bool BrowserOption::Queue(JobQueue& queue, WipeLevel level) {
    const AddJobFunction addJob = [&queue](const std::string& title, WipeLevel jobLevel, bool keepFlag,
                                           const std::string& path) { queue.AddJob(title, jobLevel, keepFlag, path); };
    bool clean = true;
    // Each ParentLock row runs the FirefoxSweep; its error lines are printed, and any line makes
    // the result false.
    for (const BrowserRow* row : m_browsers) {
        if (row->lock == LockRule::ParentLock) {
            m_firefox.Collect(m_targets, level, addJob);
            printLog(m_firefox.ErrorLog());
            clean &= m_firefox.ErrorLog().empty();
        }
    }
    std::vector<const BrowserRow*> chromium;
    // SingletonLink rows are collected into one list so that a single ChromiumSweep::Collect call
    // handles them all.
    std::copy_if(m_browsers.begin(), m_browsers.end(), std::back_inserter(chromium),
                 [](const BrowserRow* row) { return row->lock == LockRule::SingletonLink; });
    if (!chromium.empty()) {
        m_chromium.Collect(chromium, m_targets, level, addJob);
        printLog(m_chromium.ErrorLog());
        clean &= m_chromium.ErrorLog().empty();
    }
    // True only when neither sweep logged anything.
    return clean;
}

void BrowserOption::Finish() {
    m_firefox.Finish();
    m_chromium.Finish();
}
