// SPDX-License-Identifier: GPL-3.0-or-later
// The job queue: the jobs of one run, in order, and the cursor of the run.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/ShredJob.h"

class ShredEngine;

// The main window observes the queue to keep its job list in step.
class JobQueueObserver {
public:
    virtual ~JobQueueObserver() = default;
    virtual void OnJobAdded(int index, const std::string& label) = 0;
    virtual void OnQueueEmptied() = 0; // ClearJobs, ResetQueue, and a task-file load before it adds
    virtual void OnThreadError() = 0;  // the window shows the "Thread Error" box
    virtual void OnJobRemoved(int /*index*/) {}
};

// title + " - Level: " + the level's name + " - " + file name of `path`, and " – wipe and keep" for a
// job that keeps its file, e.g. "T - Level: Professional - a.txt". The file name is shown with
// control bytes escaped (QuoteName).
std::string JobLabel(const std::string& title, WipeLevel level, const std::string& path, bool keepFlag = false);

// Lives on the UI thread; grows without limit. A run's worker gets a copy of its job. While a run
// goes on, StartNextJob is called by the worker that ended the job before, and the jobs are not
// changed (the queue progress window is modal); the cursor may be read from any thread.
class JobQueue {
public:
    explicit JobQueue(ShredEngine& engine);

    void SetObserver(JobQueueObserver* observer); // may be nullptr

    void AddJob(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path);
    void AddJob(ShredJob job); // as above; keeps the job's held folder, if any
    // Takes job `index` out of a queue that is not running; the jobs after it move up. Returns
    // false, changing nothing, for an index out of range or while a run is under way.
    bool RemoveJob(int index);
    void ClearJobs();  // empties the queue; the run cursor stays
    void ResetQueue(); // empties the queue and ends the run (current index -1)

    // Moves to the next job (never past the last) and starts its worker. Returns true when the job
    // just started is the last one; on an empty queue starts nothing and returns true.
    bool StartNextJob();

    std::string CurrentJobFileName() const; // file name of the current job, escaped; "" outside a run
    int GetLastIndex() const;               // -1 when empty
    int GetCurrentIndex() const;            // -1 outside a run
    const ShredJob& JobAt(int index) const;
    const std::vector<ShredJob>& Jobs() const;

private:
    ShredEngine& m_engine;
    JobQueueObserver* m_pObserver = nullptr;
    std::vector<ShredJob> m_jobs;
    // Moved on by the worker that starts the next job, read by the window while it runs.
    std::atomic<int> m_nCurrentIndex{-1};
};
