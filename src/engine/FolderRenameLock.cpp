// SPDX-License-Identifier: GPL-3.0-or-later
// One lock per folder for the whole process.
#include "engine/FolderRenameLock.h"

#include <map>
#include <mutex>
#include <utility>

struct FolderRenameLock::Slot {
    std::mutex mutex;
    int users = 0; // holders and waiters; the slot goes when it drops to 0
};

// The folders in use, by device and inode. A map keeps each slot at its address while other folders
// come and go, so a waiter blocks on its slot's mutex without holding the registry's.
struct FolderRenameLock::Registry {
    std::mutex mutex;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Slot> slots;
};

FolderRenameLock::Registry& FolderRenameLock::registry() {
    static Registry instance;
    return instance;
}

FolderRenameLock::FolderRenameLock(std::uint64_t device, std::uint64_t inode) : m_nDevice(device), m_nInode(inode) {
    Registry& folders = registry();
    {
        std::lock_guard lock(folders.mutex);
        m_pSlot = &folders.slots[{device, inode}];
        ++m_pSlot->users;
    }
    m_pSlot->mutex.lock();
}

FolderRenameLock::~FolderRenameLock() {
    Release();
}

void FolderRenameLock::Release() {
    if (m_pSlot == nullptr)
        return;
    m_pSlot->mutex.unlock();
    Registry& folders = registry();
    std::lock_guard lock(folders.mutex);
    if (--m_pSlot->users == 0)
        folders.slots.erase({m_nDevice, m_nInode});
    m_pSlot = nullptr;
}

std::size_t FolderRenameLock::FoldersInUse() {
    Registry& folders = registry();
    std::lock_guard lock(folders.mutex);
    return folders.slots.size();
}
