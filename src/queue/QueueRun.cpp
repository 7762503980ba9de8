// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of a queue run.
#include "queue/QueueRun.h"

#include <utility>

QueueRun::QueueRun(ShredStatus& status, std::function<bool()> startNext)
    : m_status(status), m_startNext(std::move(startNext)) {}

void QueueRun::Start() {
    m_bEnded = false;
    m_bLastJobStarted = m_startNext();
}

QueueRunState QueueRun::Poll(const std::function<void()>& onJobEnded) {
    if (m_bEnded)
        return QueueRunState::RunEnded;
    if (m_status.progress.load() != 100)
        return QueueRunState::Running;
    if (onJobEnded)
        onJobEnded();
    if (m_bLastJobStarted) {
        m_bEnded = true;
        return QueueRunState::RunEnded;
    }
    m_bLastJobStarted = m_startNext();
    return QueueRunState::JobEnded;
}

void QueueRun::Abort() {
    m_bStopped = true;
    m_bLastJobStarted = true;
    m_status.abortFlag = 1;
}

void QueueRun::JobsAdded() {
    if (m_bStopped)
        return;
    if (m_bEnded) {
        m_bEnded = false;
        m_bLastJobStarted = m_startNext();
        return;
    }
    m_bLastJobStarted = false;
}
