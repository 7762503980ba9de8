// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --firefox: the user's Firefox profiles cleaned from the command line.
#include "cli/FirefoxCommand.h"

#include "queue/JobQueue.h"

#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

void FirefoxOption::Register(CLI::App& app) {
    app.add_flag("--firefox", m_bEnabled, "clean the user's Firefox profiles that are not in use");
    app.add_option("--traces", m_strTraces,
                   "with --firefox, the traces to clean (default: history,forms,cookies,cache)")
        ->type_name("LIST");
}

std::string FirefoxOption::Validate() {
    m_targets = {};
    std::stringstream list(m_strTraces);
    std::string word;
    bool any = false;
    while (std::getline(list, word, ',')) {
        if (word == "history")
            m_targets.siteHistory = true;
        else if (word == "forms")
            m_targets.formInfo = true;
        else if (word == "cookies")
            m_targets.cookies = true;
        else if (word == "cache")
            m_targets.cache = true;
        else
            return "unknown trace \"" + word + "\" in --traces (history, forms, cookies, cache)";
        any = true;
    }
    if (!any)
        return "--traces names no trace";
    return {};
}

bool FirefoxOption::Queue(JobQueue& queue, int level) {
    m_sweep.Collect(m_targets, level,
                    [&queue](const std::string& title, int jobLevel, int keepFlag, const std::string& path) {
                        queue.AddJob(title, jobLevel, keepFlag, path);
                    });
    std::stringstream log(m_sweep.ErrorLog());
    std::string line;
    while (std::getline(log, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::cerr << "vanexa-shred: " << line << "\n";
    }
    return m_sweep.ErrorLog().empty();
}
