// SPDX-License-Identifier: GPL-3.0-or-later
// The state a worker thread shares with the window (or command line) that watches it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/JobReport.h"
#include "engine/WipeLevel.h"

// progress, abortFlag and completedJobs are atomics; the status text and the error log share one
// lock, so a reader never sees a half-replaced string. At the end of a job the worker writes, in
// this order: log line and counter, final status text, then progress = 100.
class ShredStatus {
public:
    std::atomic<int> progress{0};
    std::atomic<int> abortFlag{0};
    std::atomic<int> completedJobs{0};
    // Whole passes of the running job written and synced, for a watcher's "pass n of N".
    std::atomic<int> passesDone{0};

    std::string GetStatusText() const; // a copy, taken under the lock
    void SetStatusText(std::string text);
    std::string GetErrorLog() const;
    void AppendErrorLog(std::string_view line); // `line` already ends in "\r\n"
    void ClearErrorLog();
    // How the last job ended; set before its final status text.
    JobReport GetReport() const;
    void SetReport(JobReport report);

    // Written by the UI thread only, before a worker starts.
    std::string expressPath;
    WipeLevel expressLevel = WipeLevel::Fast;
    // Where a queue job's warnings go (its storage's, renames stopped early), on the worker thread;
    // when unset each becomes the error-log line "Warning - " + warning + " - " + path.
    std::function<void(const std::string& path, const std::string& warning)> warningSink;

private:
    mutable std::mutex m_mutex;
    std::string m_strStatusText = "Working...";
    std::string m_strErrorLog;
    JobReport m_report;
};
