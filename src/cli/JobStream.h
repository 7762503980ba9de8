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

#include "engine/ShredJob.h"
#include "platform/FolderWalk.h"

// One source of jobs in command-line order: a file, a folder (its files), or task-file jobs.
struct JobSource {
    std::string path;
    bool folder = false;
    ShredJob job;                  // the job itself for a file or a task-file entry; level and keep flag for a folder
    bool recursive = false;        // a folder: its whole tree, not only its own files
    bool crossFileSystems = false; // a tree: also enter folders on other mounts (bind mounts included)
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

    // "vanexa-shred: PATH: cause" lines of folders that could not be listed or were not entered,
    // taken once.
    std::vector<std::string> TakeListErrors();

    // After the run, once every job has ended: removes the emptied folders of each tree, deepest
    // first, its own folder last.
    void RemoveEmptiedFolders();

private:
    bool readBatch();
    void takeSubfolders();
    bool enterNextFolder();
    void listError(const std::string& path, const std::string& what);

    struct TreeRoot {
        std::string path;
        std::shared_ptr<const HeldFolder> held;
        bool crossFileSystems = false;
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
};

// Jobs and bytes of `sources` for the progress line: folders are counted, not held.
void CountJobs(const std::vector<JobSource>& sources, std::uint64_t& jobs, std::uint64_t& bytes);
