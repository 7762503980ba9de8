// SPDX-License-Identifier: GPL-3.0-or-later
// The storage warnings of one queue run, kept apart from its errors: what a file system keeps of
// overwritten data is said once per file system, what a file keeps once per file.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class RunWarnings {
public:
    void Clear();
    // Takes the warning of the file at `path` (concerns joined with "; ", as the engine gives
    // them), before the file's first write, so its file system can still be told. Any thread.
    void Add(const std::string& path, const std::string& warning);
    bool Empty() const;
    // Takes what `other` holds in place of its own (a run another list gathered from its start),
    // leaving `other` empty.
    void TakeFrom(RunWarnings& other);
    // One line per file system and one per file with concerns of its own, in the order first
    // seen, each "Warning - WHAT - PATH" and CR LF; a file system's line names its first file
    // and says how many more of the run it holds.
    std::string Lines() const;

private:
    struct Entry {
        std::string key;  // the file system and its concerns; empty for a file's own concerns
        std::string what; // the concerns, joined with "; "
        std::string path; // escaped
        std::string mountPoint;
        int moreFiles = 0;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
