// SPDX-License-Identifier: GPL-3.0-or-later
// The words the windows share about shredding: a level with its passes, the question asked before
// files are destroyed, a running job's progress, what a stopped job left behind, and the summary
// of a queue run. Made here, from the engine's numbers and reports, and nowhere else.
#pragma once

#include "engine/JobReport.h"
#include "engine/WipeLevel.h"
#include "queue/TaskFile.h"

#include <string>
#include <vector>

// One file about to be shredded, as the confirmation names it.
struct ShredItem {
    std::string path;
    WipeLevel level = WipeLevel::Fast;
    bool keep = false; // wiped and emptied, but kept under its name
};

// "Fast – 1 pass", "Professional – 8 passes", "Government – 89 passes".
std::string LevelWithPasses(WipeLevel level);

// The caption of the question asked before files are destroyed.
std::string ConfirmationCaption();
// The question for `items` (at least one): the file by name and folder, or the number of files
// and the first few names; the level (or levels) with their passes; what happens to the files;
// and that it cannot be undone.
std::string ConfirmationText(const std::vector<ShredItem>& items);

// The job list's line for a queued job: "Title - Level: Fast - name", and "– wipe and keep" for
// a job that keeps its file.
std::string JobLabelText(const std::string& title, WipeLevel level, const std::string& path, bool keepFlag);

// Why a record of a task file was left out, in plain words.
std::string TaskRecordProblemText(const DroppedTaskRecord& record);

// The status text of a job that ended with `report` ("Successfully Removed!", "Error: ...!"), in
// the user's language.
std::string JobEndStatusText(const JobReport& report);

// The error-log line of a job that ended with `report` for the file at `path` (escaped here),
// without line end, in the user's language: "Failed to shred - PATH - reason". Empty for a job
// that needs no line.
std::string JobLogLineText(const JobReport& report, const std::string& path);

// How far the running job is, as a percentage of all its passes: Fast counts within its one pass,
// the other levels count whole passes written (`passesDone`). 100 only once the job has ended.
int JobPercent(WipeLevel level, int progress, int passesDone);
// "Pass p of P – NN %" for the running job.
std::string ProgressText(WipeLevel level, int progress, int passesDone);

// Where a stopped job stopped, as a percentage of all its passes (the bar shows it).
int StoppedPercent(const JobReport& report);
// What a job stopped by the user left behind: its passes written and that it keeps its name and
// full length, e.g. "Stopped after 3 of 89 passes: the file keeps its name and its full length,
// partly overwritten."
std::string StoppedText(const JobReport& report);

// Counts the jobs of one queue run by how they ended.
class RunTally {
public:
    void Clear(int jobCount);
    void SetJobCount(int jobCount) { m_nJobs = jobCount; } // jobs were added while the run went on
    void Add(const JobReport& report, const std::string& fileName);
    // "5 removed, 1 wiped and kept, 1 failed"; a stopped run adds the stopped job, what it left
    // and the jobs never started.
    std::string Summary() const;
    bool Stopped() const { return m_nStopped > 0; }

private:
    int m_nJobs = 0;
    int m_nEnded = 0;
    int m_nRemoved = 0;
    int m_nKept = 0;
    int m_nFailed = 0;
    int m_nStopped = 0;
    JobReport m_stopped;
    std::string m_strStoppedName;
};
