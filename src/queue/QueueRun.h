// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of a queue run: the next job starts only after the current one has reported 100, and
// none starts after Abort. Shared by the queue progress window, vanexa-shred and the tests.
#pragma once

#include <functional>

#include "engine/ShredStatus.h"

enum class QueueRunState {
    Running,  // the current job has not reported 100 yet
    JobEnded, // the current job reported 100 and the next one has been started
    RunEnded, // the last job, or an aborted one, reported 100; nothing more starts
};

// Drives one run over the status its jobs publish. Not thread-safe: Start, Poll and Abort are
// called from one thread (the UI thread, or the command line's main thread); the jobs run on the
// engine's worker threads and meet it only through `status`.
class QueueRun {
public:
    // `startNext` starts the next job (resetting progress, as the engine's starters do) and
    // returns true when the job it started is the last one; when no job is left it starts
    // nothing and returns true.
    QueueRun(ShredStatus& status, std::function<bool()> startNext);

    void Start(); // starts the first job

    // Reads progress once. When the current job has ended, calls `onJobEnded` (so that counters
    // are read before the next job can change them), then starts the next job unless the run is
    // over. After RunEnded every further call returns RunEnded.
    QueueRunState Poll(const std::function<void()>& onJobEnded = nullptr);

    // Sets abortFlag, so the running job stops at its next check; no further job starts.
    void Abort();

    // Jobs were appended to the queue: they run after the ones before them. A run that had ended
    // by itself goes on with the first of them at once; a stopped run stays stopped.
    void JobsAdded();

    bool LastJobStarted() const { return m_bLastJobStarted; } // true after the last start or Abort
    bool Ended() const { return m_bEnded; }
    bool Stopped() const { return m_bStopped; } // Abort was called

private:
    ShredStatus& m_status;
    std::function<bool()> m_startNext;
    bool m_bLastJobStarted = false;
    bool m_bEnded = false;
    bool m_bStopped = false;
};
