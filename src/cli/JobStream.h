// SPDX-License-Identifier: GPL-3.0-or-later
// The jobs of a vanexa-shred run, produced in order one at a time: a folder is read in batches,
// so memory stays bounded whatever the number of files in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/JobReport.h"
#include "engine/ShredJob.h"
#include "platform/FolderWalk.h"

class DesktopTraces;

// One source of jobs in command-line order: a file, a folder (its files), or task-file jobs.
struct JobSource {
    std::string path;
    bool folder = false;
    ShredJob job;                  // the job itself for a file or a task-file entry; level and keep flag for a folder
    bool recursive = false;        // a folder: its whole tree, not only its own files
    bool crossFileSystems = false; // a tree: also enter folders on other mounts (bind mounts included)
    bool keepFolder = false;       // a tree: its own folder stays when emptied (a trash's files/)
};

enum class NextJob {
    Job,  // `job` holds the next job
    Wait, // the next batch of a folder is read only once that folder's running jobs have ended
    End,  // no job left
};

class JobStream {
public:
    // `batch`: names of a folder held at once.
    explicit JobStream(std::vector<JobSource> sources, std::size_t batch = 4096);

    // The next job in order. `tag` names its folder for JobEnded (0 for a job outside a folder).
    // A folder that cannot be listed is reported once through ListErrors and skipped.
    NextJob Next(ShredJob& job, std::uint64_t& tag);
    void JobEnded(std::uint64_t tag);
    // The same, told how the job ended: a removed file's desktop traces become jobs of their own.
    void JobEnded(std::uint64_t tag, const ShredJob& job, const JobReport& report);

    // Removes what the desktop keeps about each removed file (thumbnails, recent entries, trash
    // records): found as its job ends and shredded as jobs after it; the recent lists are rewritten
    // once every job has ended and the emptied folders are gone.
    void SetTraces(std::shared_ptr<DesktopTraces> traces);

    // "vanexa-shred: PATH: cause" lines of folders that could not be listed or were not entered,
    // taken once.
    std::vector<std::string> TakeListErrors();

    // After the run, once every job has ended: removes the emptied folders of each tree, deepest
    // first, its own folder last.
    void RemoveEmptiedFolders();

private:
    NextJob nextJob(ShredJob& job, std::uint64_t& tag);
    NextJob finishTraces(ShredJob& job, std::uint64_t& tag);
    bool readBatch();
    void takeSubfolders();
    bool enterNextFolder();
    void listError(const std::string& path, const std::string& what);

    struct TreeRoot {
        std::string path;
        std::shared_ptr<const HeldFolder> held;
        bool crossFileSystems = false;
        bool keepFolder = false;
    };

    std::vector<JobSource> m_sources;
    std::size_t m_nSource = 0;
    std::size_t m_nBatch;
    // The folder being read: its names after `m_strAfter`, and its jobs still running.
    std::deque<std::string> m_names;
    std::string m_strAfter;
    bool m_bFolderOpen = false;
    bool m_bFolderDone = false;
    bool m_bHadAaaa = false; // the throw-away names were there before any job of the folder ran
    bool m_bHadZzzz = false;
    std::uint64_t m_nTag = 0;
    int m_nRunningInFolder = 0;
    std::vector<std::string> m_listErrors;
    std::shared_ptr<const HeldFolder> m_held; // the folder being read
    std::string m_strFolder;                  // and its path
    std::unique_ptr<FolderWalk> m_walk;       // the walk of the tree being read, standing in that folder
    std::vector<TreeRoot> m_roots;
    std::shared_ptr<DesktopTraces> m_traces;
    std::deque<ShredJob> m_traceJobs; // traces found, waiting to be shredded
    bool m_bTracesFinished = false;
    std::string m_strTraceTitle; // title and level of the last removed file, for the lists' old copies
    WipeLevel m_nTraceLevel = WipeLevel::Fast;
    std::uint64_t m_nRunning = 0; // jobs handed out and not ended, in any folder
};

// Jobs and bytes of `sources` for the progress line: folders are counted, not held.
void CountJobs(const std::vector<JobSource>& sources, std::uint64_t& jobs, std::uint64_t& bytes);
