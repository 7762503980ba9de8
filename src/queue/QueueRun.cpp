// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of a queue run.
#include "queue/QueueRun.h"

#include <utility>

QueueRun::QueueRun(ShredStatus& status, std::function<bool()> startNext, std::function<void()> onJobEnded,
                   std::function<void()> onRunEnded)
    : m_status(status), m_startNext(std::move(startNext)), m_onJobEnded(std::move(onJobEnded)),
      m_onRunEnded(std::move(onRunEnded)) {}

void QueueRun::Start() {
    std::lock_guard lock(m_mutex);
    m_bEnded = false;
    m_nEndsPending = 0;
    m_bAdvancing = true;
    m_bLastJobStarted = m_startNext();
    advanceLocked();
    m_bAdvancing = false;
}

void QueueRun::JobEnded() {
    std::lock_guard lock(m_mutex);
    ++m_nEndsPending;
    // A job that ended inside `startNext` (its worker could not be launched) is taken by the loop
    // further up this thread's stack.
    if (m_bAdvancing)
        return;
    m_bAdvancing = true;
    advanceLocked();
    m_bAdvancing = false;
}

void QueueRun::advanceLocked() {
    while (m_nEndsPending > 0 && !m_bEnded) {
        --m_nEndsPending;
        if (m_onJobEnded)
            m_onJobEnded();
        if (m_bLastJobStarted) {
            m_bEnded = true;
            if (m_onRunEnded)
                m_onRunEnded();
            return;
        }
        m_bLastJobStarted = m_startNext();
    }
}

void QueueRun::Abort() {
    // Under the lock, so that a job starting at this moment either never starts or sees the flag:
    // the starter clears abortFlag before its job runs.
    std::lock_guard lock(m_mutex);
    m_bStopped = true;
    m_bLastJobStarted = true;
    m_status.abortFlag = 1;
}

void QueueRun::JobsAdded(const std::function<void()>& append) {
    std::lock_guard lock(m_mutex);
    if (append)
        append();
    if (m_bStopped)
        return;
    if (!m_bEnded) {
        m_bLastJobStarted = false;
        return;
    }
    m_bEnded = false;
    m_bAdvancing = true;
    m_bLastJobStarted = m_startNext();
    advanceLocked();
    m_bAdvancing = false;
}
