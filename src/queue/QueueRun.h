// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of a queue run: the next job starts only after the current one has ended, and
// none starts after Abort. Shared by the queue progress window, vanexa-shred and the tests.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>

#include "engine/ShredStatus.h"

// Drives one run: each job's end is reported as it happens (JobEnded), so that the next job starts
// on the thread of the worker that just finished, with no round trip through a watcher. Start,
// JobEnded, Abort and JobsAdded may be called from any thread; the run's callbacks are called with
// its lock held, one at a time.
class QueueRun {
public:
    // `startNext` starts the next job (resetting progress, as the engine's starters do) and
    // returns true when the job it started is the last one; when no job is left it starts
    // nothing and returns true. `onJobEnded` is called for every ended job before the next one
    // starts (so that counters are read before the next job can change them), `onRunEnded` once,
    // when the run is over.
    QueueRun(ShredStatus& status, std::function<bool()> startNext, std::function<void()> onJobEnded = nullptr,
             std::function<void()> onRunEnded = nullptr);

    void Start(); // starts the first job

    // The job started last has ended (it has set progress = 100): called once per started job, by
    // its worker or, when no worker could be launched, by its starter (also from inside
    // `startNext`). Calls `onJobEnded`, then starts the next job or ends the run.
    void JobEnded();

    // Sets abortFlag, so the running job stops at its next check; no further job starts.
    void Abort();

    // Jobs are appended to the queue: `append` adds them under the run's lock (a worker may be
    // starting the next job at this moment). They run after the ones before them; a run that had
    // ended by itself goes on with the first of them at once; a stopped run stays stopped.
    void JobsAdded(const std::function<void()>& append = nullptr);

    bool LastJobStarted() const { return m_bLastJobStarted; } // true after the last start or Abort
    bool Ended() const { return m_bEnded; }
    bool Stopped() const { return m_bStopped; } // Abort was called

private:
    void advanceLocked();

    ShredStatus& m_status;
    std::function<bool()> m_startNext;
    std::function<void()> m_onJobEnded;
    std::function<void()> m_onRunEnded;
    // Recursive: a job whose worker cannot be launched ends inside `startNext`.
    std::recursive_mutex m_mutex;
    int m_nEndsPending = 0;
    bool m_bAdvancing = false;
    std::atomic<bool> m_bLastJobStarted{false};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bStopped{false};
};
