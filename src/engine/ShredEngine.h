// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide engine state: the pattern table, the shared status and the one worker thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/PatternTable.h"
#include "engine/ShredJob.h"
#include "engine/ShredStatus.h"

class IFileOps;

class ShredEngine {
public:
    ShredEngine();                       // real POSIX file operations
    explicit ShredEngine(IFileOps& ops); // tests inject a fake
    virtual ~ShredEngine();              // aborts a running worker and joins it

    ShredEngine(const ShredEngine&) = delete;
    ShredEngine& operator=(const ShredEngine&) = delete;

    void BuildPatternTable(); // once, from the main window's initialisation: takes the run's table
    ShredStatus& Status();

    // Both starters wait for the previous job's worker to be idle (its job has already ended), set
    // progress = 0 and abortFlag = 0, then hand the job to that worker thread, or start one when
    // there is none: one thread serves the engine's jobs one after the other. They return false
    // when the thread cannot be created; the job then ends at once (final status text and
    // progress = 100; a queue job also logs a line).
    bool StartExpressWorker();                  // ExpressShredWorker on expressPath/expressLevel
    bool StartQueueWorker(const ShredJob& job); // QueueShredWorker

    // Queue jobs started from now on read their last pass back and compare it (vanexa-shred
    // --verify). Set from the thread that starts the workers.
    void SetVerify(bool verify) { m_bVerify = verify; }

    // Waits up to `timeout` for the running worker to finish its job; true when no job runs.
    bool WaitForWorker(std::chrono::milliseconds timeout);

    void AbortAndJoin(); // sets abortFlag when a job runs, waits for it and ends the worker thread

    // Called each time a job has ended (after progress = 100): on the worker thread, or on the
    // starter's when no worker could be launched. A job started from it on the worker thread runs
    // next on that same thread once it returns, so a run moves on without a round trip through its
    // watcher. Setting it waits for a call in progress to return; an empty function removes it.
    void SetJobEndedHandler(std::function<void()> handler);

    // Shreds and removes the file at `path` on the calling thread with a status of its own, so the
    // running job's progress, report and counters stay as they are: the small files a run takes
    // along with a job (a removed file's thumbnails), from that job's worker.
    JobReport ShredAlongside(const std::string& path, WipeLevel level);

protected:
    // Starts `body` on a new thread stored in the engine; false when the thread cannot be created.
    virtual bool LaunchThread(std::function<void()> body);

private:
    bool start(std::function<void()> body, const std::function<void()>& onLaunchFailure);
    void workerLoop(); // the worker thread: runs each job handed to it until told to quit
    void joinWorker();

    IFileOps& m_ops;
    // Until BuildPatternTable: all-zero blocks, never random ones of another run.
    const PatternTable* m_patterns = &m_unbuilt;
    PatternTable m_unbuilt;
    ShredStatus m_status;
    std::thread m_worker;
    std::mutex m_runMutex;
    std::condition_variable m_runDone;
    std::condition_variable m_wakeWorker;
    std::function<void()> m_next; // the job handed to the idle worker, under m_runMutex
    bool m_bRunning = false;      // a job is handed over or runs, until its handler has returned
    bool m_bThreadAlive = false;  // the worker thread waits for jobs
    bool m_bQuit = false;
    bool m_bVerify = false;
    std::mutex m_handlerMutex;
    std::function<void()> m_jobEnded;
    std::function<void()> m_pending; // the job started from the handler, on the worker thread only
};
