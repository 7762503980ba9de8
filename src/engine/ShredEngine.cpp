// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide engine state and the one worker thread.
#include "engine/ShredEngine.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/ShredWorkers.h"
#include "platform/FileOps.h"
#include "platform/QuotedName.h"

namespace {

JobReport threadFailedReport() {
    JobReport report;
    report.outcome = JobOutcome::Failed;
    report.step = JobStep::WorkerThread;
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

JobReport ShredEngine::ShredAlongside(const std::string& path, WipeLevel level) {
    ShredStatus status;
    try {
        ShredFile(m_ops, *m_patterns, status, path, level, false, {}, ShredOptions{m_bVerify});
        return status.GetReport();
    } catch (const std::exception&) {
        // Out of memory and the like: the file stays, and the caller says so.
        JobReport report;
        report.outcome = JobOutcome::Failed;
        report.reason = JobReason::System;
        report.error = std::make_error_code(std::errc::not_enough_memory);
        return report;
    }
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

namespace {

// The engine whose worker runs on this thread, if any: a job started from that worker's job-ended
// handler runs next on the same thread.
thread_local const ShredEngine* t_workerOf = nullptr;

} // namespace

bool ShredEngine::start(std::function<void()> body, const std::function<void()>& onLaunchFailure) {
    if (t_workerOf == this) {
        // Started from the job-ended handler of this engine's worker: the job runs on this thread
        // as soon as the handler returns.
        m_status.progress = 0;
        m_status.abortFlag = 0;
        m_pending = std::move(body);
        return true;
    }
    // The previous job has already published progress = 100; waiting until its worker is idle
    // keeps its last writes, and its handler, from landing after the reset below.
    {
        std::unique_lock lock(m_runMutex);
        m_runDone.wait(lock, [this] { return !m_bRunning; });
    }
    m_status.progress = 0;
    m_status.abortFlag = 0;
    {
        // The worker of the last job waits for the next one: no thread is made per job.
        std::lock_guard lock(m_runMutex);
        if (m_bThreadAlive) {
            m_next = std::move(body);
            m_bRunning = true;
            m_wakeWorker.notify_one();
            return true;
        }
    }
    joinWorker();
    {
        std::lock_guard lock(m_runMutex);
        m_next = std::move(body);
        m_bRunning = true;
        m_bThreadAlive = true;
    }
    if (LaunchThread([this] { workerLoop(); }))
        return true;
    {
        std::lock_guard lock(m_runMutex);
        m_next = nullptr;
        m_bRunning = false;
        m_bThreadAlive = false;
    }
    onLaunchFailure();
    // Told like a job that ended on its worker, so a run driven by the handler moves on.
    std::lock_guard handlerLock(m_handlerMutex);
    if (m_jobEnded)
        m_jobEnded();
    return false;
}

void ShredEngine::workerLoop() {
    t_workerOf = this;
    std::unique_lock lock(m_runMutex);
    for (;;) {
        m_wakeWorker.wait(lock, [this] { return m_next || m_bQuit; });
        if (!m_next)
            break;
        std::function<void()> job = std::exchange(m_next, nullptr);
        lock.unlock();
        while (job) {
            job();
            std::lock_guard handlerLock(m_handlerMutex);
            if (m_jobEnded)
                m_jobEnded();
            job = std::exchange(m_pending, nullptr);
        }
        lock.lock();
        m_bRunning = false;
        m_runDone.notify_all();
    }
    m_bThreadAlive = false;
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
    {
        std::lock_guard lock(m_runMutex);
        if (m_bRunning)
            m_status.abortFlag = 1;
    }
    joinWorker();
}

void ShredEngine::joinWorker() {
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_runMutex);
        m_bQuit = true;
    }
    m_wakeWorker.notify_all();
    m_worker.join();
    std::lock_guard lock(m_runMutex);
    m_bQuit = false;
    m_bThreadAlive = false;
}
