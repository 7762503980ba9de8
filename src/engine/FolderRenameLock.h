// SPDX-License-Identifier: GPL-3.0-or-later
// One lock per folder for the whole process, held by a job while it renames and removes its file.
#pragma once

#include <cstddef>
#include <cstdint>

// Every job renames its file to the same throw-away names in the file's own folder. Jobs of one
// process that run side by side in a folder (vanexa-shred's lanes, Express Delete beside a queue
// run) would take each other's names and stop each other's renames, so a job holds this lock
// around its renames and removal: within the process a taken throw-away name is then never one of
// its own jobs' files. The lock is keyed by the folder's device and inode, so two descriptors of
// one folder share it. The constructor blocks until no other job holds the folder's lock. Not
// reentrant.
class FolderRenameLock {
public:
    FolderRenameLock(std::uint64_t device, std::uint64_t inode);
    ~FolderRenameLock(); // Release() unless done

    // Lets the next job of the folder in, and forgets the folder when no job waits for it.
    void Release();

    FolderRenameLock(const FolderRenameLock&) = delete;
    FolderRenameLock& operator=(const FolderRenameLock&) = delete;

    // Folders the process knows right now (held or waited for), for tests.
    static std::size_t FoldersInUse();

private:
    struct Slot;
    struct Registry;
    static Registry& registry();

    Slot* m_pSlot; // null once released
    std::uint64_t m_nDevice;
    std::uint64_t m_nInode;
};
