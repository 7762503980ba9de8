// SPDX-License-Identifier: GPL-3.0-or-later
// The job queue.
#include "queue/JobQueue.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ShredEngine.h"
#include "engine/WipeLevel.h"
#include "platform/Directory.h"
#include "platform/QuotedName.h"

std::string JobLabel(const std::string& title, WipeLevel level, const std::string& path, bool keepFlag) {
    std::string label = title + " - Level: " + LevelName(level) + " - " + QuoteName(FileNameOf(path));
    if (keepFlag)
        label += " \u2013 wipe and keep";
    return label;
}

JobQueue::JobQueue(ShredEngine& engine) : m_engine(engine) {}

void JobQueue::SetObserver(JobQueueObserver* observer) {
    m_pObserver = observer;
}

void JobQueue::AddJob(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path) {
    ShredJob job;
    job.title = title;
    job.path = path;
    job.level = level;
    job.keepFlag = keepFlag;
    AddJob(std::move(job));
}

// The observer gets the index the job now has at the back. For example, the first job added to an
// empty queue is reported as 0.
void JobQueue::AddJob(ShredJob job) {
    m_jobs.push_back(std::move(job));
    const ShredJob& added = m_jobs.back();
    if (m_pObserver)
        m_pObserver->OnJobAdded(GetLastIndex(), JobLabel(added.title, added.level, added.path, added.keepFlag));
}

bool JobQueue::RemoveJob(int index) {
    // Any cursor other than -1 refuses removal. This includes the cursor left by ClearJobs, and
    // only ResetQueue sets it back to -1.
    if (index < 0 || index > GetLastIndex() || m_nCurrentIndex != -1)
        return false;
    m_jobs.erase(m_jobs.begin() + index);
    if (m_pObserver)
        m_pObserver->OnJobRemoved(index);
    return true;
}

void JobQueue::ClearJobs() {
    m_jobs.clear();
    if (m_pObserver)
        m_pObserver->OnQueueEmptied();
}

void JobQueue::ResetQueue() {
    m_jobs.clear();
    m_nCurrentIndex = -1;
    if (m_pObserver)
        m_pObserver->OnQueueEmptied();
}

bool JobQueue::StartNextJob() {
    if (m_jobs.empty())
        return true;
    // The value is clamped, so the index never passes the last job. With 3 jobs: cursor -1 gives 0
    // and returns false; cursor 1 gives 2 and returns true; cursor 2 gives min(3, 2) = 2, which
    // starts the last job again.
    const int index = std::min(m_nCurrentIndex.load() + 1, GetLastIndex());
    m_nCurrentIndex = index;
    // When the worker cannot start, the cursor has still moved and the return value is still
    // computed. Only the observer hears of the failure.
    if (!m_engine.StartQueueWorker(m_jobs[static_cast<std::size_t>(index)]) && m_pObserver)
        m_pObserver->OnThreadError();
    return index == GetLastIndex();
}

std::string JobQueue::CurrentJobFileName() const {
    // The atomic is read once, so the range check and the lookup use the same index even if the
    // worker moves the cursor.
    const int index = m_nCurrentIndex;
    if (index < 0 || index > GetLastIndex())
        return {};
    return QuoteName(FileNameOf(m_jobs[static_cast<std::size_t>(index)].path));
}

int JobQueue::GetLastIndex() const {
    return static_cast<int>(m_jobs.size()) - 1;
}

int JobQueue::GetCurrentIndex() const {
    return m_nCurrentIndex;
}

const ShredJob& JobQueue::JobAt(int index) const {
    // An index out of range throws instead of reading past the vector.
    if (index < 0 || index > GetLastIndex())
        throw std::out_of_range("JobQueue::JobAt");
    return m_jobs[static_cast<std::size_t>(index)];
}

const std::vector<ShredJob>& JobQueue::Jobs() const {
    return m_jobs;
}
