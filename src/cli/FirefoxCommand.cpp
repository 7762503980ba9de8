// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --firefox: the user's Firefox profiles cleaned from the command line.
#include "cli/FirefoxCommand.h"

#include "cli/Vocabulary.h"
#include "queue/JobQueue.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>

#include <CLI/CLI.hpp>

void FirefoxOption::Register(CLI::App& app) {
    // Both the flag and the trace list are only read after parsing, by Validate and Queue.
    app.add_flag("--firefox", m_bEnabled, "clean the user's Firefox profiles that are not in use");
    app.add_option("--traces", m_strTraces, "with --firefox, the traces to clean (default: all)")->type_name("LIST");
}

// Uses the same trace-list rules as BrowserOption::Validate: comma-separated known words, at least
// one of them. It resets m_targets first.
std::string FirefoxOption::Validate() {
    m_targets = {};
    std::stringstream list(m_strTraces);
    std::string word;
    bool any = false;
    while (std::getline(list, word, ',')) {
        const auto* known = std::find_if(std::begin(kTraceWords), std::end(kTraceWords),
                                         [&word](const TraceWord& trace) { return word == trace.name; });
        if (known == std::end(kTraceWords))
            return "unknown trace \"" + word + "\" in --traces (" + JoinWords(kTraceWords, ", ") + ")";
        m_targets.*(known->target) = true;
        any = true;
    }
    if (!any)
        return "--traces names no trace";
    return {};
}

bool FirefoxOption::Queue(JobQueue& queue, int level) {
    // Each job the sweep finds is added straight to `queue`.
    m_sweep.Collect(m_targets, level,
                    [&queue](const std::string& title, int jobLevel, int keepFlag, const std::string& path) {
                        queue.AddJob(title, jobLevel, keepFlag, path);
                    });
    std::stringstream log(m_sweep.ErrorLog());
    std::string line;
    // Each log line is printed to stderr with its trailing CR stripped and the program prefix
    // added.
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cerr << "vanexa-shred: " << line << "\n";
    }
    // True when the sweep logged no problem.
    return m_sweep.ErrorLog().empty();
}
