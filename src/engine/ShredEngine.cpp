// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide engine state and the one worker thread.
#include "engine/ShredEngine.h"

#include <system_error>
#include <utility>

#include "engine/ShredWorkers.h"
#include "platform/FileOps.h"
#include "platform/QuotedName.h"

namespace {

JobReport threadFailedReport() {
    JobReport report;
    report.outcome = JobOutcome::Failed;
    report.step = "The worker thread could not be started";
    return report;
}

} // namespace

ShredEngine::ShredEngine() : ShredEngine(DefaultFileOps()) {}

ShredEngine::ShredEngine(IFileOps& ops) : m_ops(ops) {}

ShredEngine::~ShredEngine() {
    AbortAndJoin();
}

void ShredEngine::BuildPatternTable() {
    m_patterns = &RunPatternTable();
}

ShredStatus& ShredEngine::Status() {
    return m_status;
}

bool ShredEngine::StartExpressWorker() {
    return start([this] { ExpressShredWorker(m_ops, *m_patterns, m_status); },
                 [this] {
                     m_status.SetReport(threadFailedReport());
                     m_status.SetStatusText(JobStatusText(threadFailedReport()));
                     m_status.progress = 100;
                 });
}

bool ShredEngine::StartQueueWorker(const ShredJob& job) {
    const ShredOptions options{m_bVerify};
    return start([this, job, options] { QueueShredWorker(m_ops, *m_patterns, m_status, job, options); },
                 [this, &job] {
                     m_status.SetReport(threadFailedReport());
                     m_status.AppendErrorLog(JobLogLine(threadFailedReport(), QuoteName(job.path)) + "\r\n");
                     m_status.SetStatusText(JobStatusText(threadFailedReport()));
                     m_status.progress = 100;
                 });
}

bool ShredEngine::start(std::function<void()> body, const std::function<void()>& onLaunchFailure) {
    // The previous worker has already published progress = 100; joining it first keeps its last
    // writes from landing after the reset below.
    joinWorker();
    m_status.progress = 0;
    m_status.abortFlag = 0;
    {
        std::lock_guard lock(m_runMutex);
        m_bRunning = true;
    }
    auto wrapped = [this, job = std::move(body)] {
        job();
        {
            std::lock_guard lock(m_runMutex);
            m_bRunning = false;
        }
        m_runDone.notify_all();
        std::lock_guard handlerLock(m_handlerMutex);
        if (m_jobEnded)
            m_jobEnded();
    };
    if (LaunchThread(std::move(wrapped)))
        return true;
    {
        std::lock_guard lock(m_runMutex);
        m_bRunning = false;
    }
    onLaunchFailure();
    return false;
}

void ShredEngine::SetJobEndedHandler(std::function<void()> handler) {
    std::lock_guard lock(m_handlerMutex);
    m_jobEnded = std::move(handler);
}

bool ShredEngine::LaunchThread(std::function<void()> body) {
    try {
        m_worker = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool ShredEngine::WaitForWorker(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_runMutex);
    return m_runDone.wait_for(lock, timeout, [this] { return !m_bRunning; });
}

void ShredEngine::AbortAndJoin() {
    if (m_worker.joinable())
        m_status.abortFlag = 1;
    joinWorker();
}

void ShredEngine::joinWorker() {
    if (m_worker.joinable())
        m_worker.join();
}
