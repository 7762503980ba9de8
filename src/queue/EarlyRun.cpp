// SPDX-License-Identifier: GPL-3.0-or-later
// A run that starts before its window.
#include "queue/EarlyRun.h"

#include <utility>

EarlyRun::EarlyRun() : m_queue(m_engine) {}

EarlyRun::~EarlyRun() {
    // Aborting the run first means it should start no further job; the engine's worker is then
    // waited for. Clearing the job-ended handler and the warning sink afterwards stops later
    // callbacks from reaching this object. After TakeOver, m_pRun is empty and the window's run is
    // not aborted here.
    if (m_pRun)
        m_pRun->Abort();
    m_engine.AbortAndJoin();
    m_engine.SetJobEndedHandler({});
    m_engine.Status().warningSink = nullptr;
}

void EarlyRun::Start() {
    m_engine.BuildPatternTable();
    ShredStatus& status = m_engine.Status();
    status.completedJobs = 0;
    // Copied before any job of this run can add its own line to the log.
    m_strLogBefore = status.GetErrorLog();
    status.warningSink = [this](const std::string& path, const std::string& text) { warning(path, text); };
    m_pRun = std::make_unique<QueueRun>(
        status, [this] { return m_queue.StartNextJob(); }, [this] { jobEnded(); }, [this] { runEnded(); });
    // The handler captures the raw pointer, not m_pRun, so it still reaches the run after TakeOver
    // moves ownership out.
    m_engine.SetJobEndedHandler([run = m_pRun.get()] { run->JobEnded(); });
    m_pRun->Start();
}

// Called by the run with its lock held, before the next job starts: the queue's cursor and the
// status still belong to the job that ended.
void EarlyRun::jobEnded() {
    std::lock_guard lock(m_mutex);
    if (m_bTaken) {
        if (m_onJobEnded)
            m_onJobEnded();
        return;
    }
    // The index is checked because a cursor of -1 (no run, or after ResetQueue) or one past the
    // jobs has no job to report.
    const int index = m_queue.GetCurrentIndex();
    if (index < 0 || index > m_queue.GetLastIndex())
        return;
    const ShredJob& job = m_queue.JobAt(index);
    // Copied now because the cursor and the status move on to the next job once this returns.
    m_ended.push_back({m_engine.Status().GetReport(), job.path, m_queue.CurrentJobFileName(), job.level, job.keepFlag});
}

void EarlyRun::runEnded() {
    std::lock_guard lock(m_mutex);
    if (!m_bTaken) {
        // Kept so TakeOver can report the end; otherwise it would be lost before a window exists.
        m_bRunEnded = true;
        return;
    }
    if (m_onRunEnded)
        m_onRunEnded();
}

void EarlyRun::warning(const std::string& path, const std::string& text) {
    std::lock_guard lock(m_mutex);
    if (!m_bTaken)
        m_warnings.Add(path, text);
    else if (m_warningSink)
        m_warningSink(path, text);
}

std::unique_ptr<QueueRun> EarlyRun::TakeOver(std::function<void()> onJobEnded, std::function<void()> onRunEnded,
                                             WarningSink warningSink,
                                             const std::function<void(std::vector<EndedJob>&, RunWarnings&)>& earlier) {
    std::lock_guard lock(m_mutex);
    // `earlier` runs with the mutex held, so jobEnded and warning wait and nothing is added to
    // m_ended or m_warnings meanwhile.
    if (earlier)
        earlier(m_ended, m_warnings);
    m_ended.clear();
    m_warnings.Clear();
    m_onJobEnded = std::move(onJobEnded);
    m_onRunEnded = std::move(onRunEnded);
    m_warningSink = std::move(warningSink);
    m_bTaken = true;
    // exchange clears the flag, so a run that ended before the takeover is reported exactly once.
    if (std::exchange(m_bRunEnded, false) && m_onRunEnded)
        m_onRunEnded();
    return std::move(m_pRun);
}
