// SPDX-License-Identifier: GPL-3.0-or-later
// A run that starts before its window: a right-click start shreds while the windows load.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/JobReport.h"
#include "engine/ShredEngine.h"
#include "queue/JobQueue.h"
#include "queue/QueueRun.h"
#include "queue/RunWarnings.h"

// A job that ended before the window took the run over, with what the window reads of a job at
// its end.
struct EndedJob {
    JobReport report;
    std::string path;
    std::string fileName;
    WipeLevel level = WipeLevel::Fast;
    bool keepsFile = false;
};

// Owns the engine and the queue the window then works with. The run's jobs go on the engine's
// worker from Start; what ends before TakeOver (each job's end, storage warnings, the run's end)
// is kept and handed to the window in order, and from then on goes to the window's handlers.
class EarlyRun {
public:
    EarlyRun();
    ~EarlyRun(); // a job still running stops at its next check and is waited for

    EarlyRun(const EarlyRun&) = delete;
    EarlyRun& operator=(const EarlyRun&) = delete;

    ShredEngine& Engine() { return m_engine; }
    JobQueue& Queue() { return m_queue; }

    void Start(); // builds the pattern table and starts the queue's first job
    // The engine's error log as it was before the run: the engine adds its own (English) line for
    // each failed job, and the window writes those lines itself.
    const std::string& LogBefore() const { return m_strLogBefore; }

    using WarningSink = std::function<void(const std::string&, const std::string&)>;
    // The window takes the run over: `earlier` is called with what has ended so far, then the run
    // calls `onJobEnded` and `warningSink` as a run of the window's own does; `onRunEnded` is
    // called once, here already when the run ended before. No job ends while `earlier` runs.
    std::unique_ptr<QueueRun> TakeOver(std::function<void()> onJobEnded, std::function<void()> onRunEnded,
                                       WarningSink warningSink,
                                       const std::function<void(std::vector<EndedJob>&, RunWarnings&)>& earlier);

private:
    void jobEnded();
    void runEnded();
    void warning(const std::string& path, const std::string& text);

    ShredEngine m_engine;
    JobQueue m_queue;
    std::unique_ptr<QueueRun> m_pRun;
    std::string m_strLogBefore;
    std::mutex m_mutex; // what is kept and the handlers, between the worker and the window
    std::vector<EndedJob> m_ended;
    RunWarnings m_warnings; // taken while each file is there, so its file system can be told
    bool m_bRunEnded = false;
    bool m_bTaken = false;
    std::function<void()> m_onJobEnded;
    std::function<void()> m_onRunEnded;
    WarningSink m_warningSink;
};
