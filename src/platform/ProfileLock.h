// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a Firefox profile is guarded by: a write lock over the whole of its ".parentlock".
#pragma once

#include "platform/FileTree.h"
#include "platform/ProfileFolder.h"
#include "platform/UniqueFd.h"

#include <string>
#include <system_error>

// Holds the profile lock of one Firefox profile folder while it lives, and the folder itself
// open. Firefox takes the same lock when it starts on a profile and refuses to start while
// someone else holds it, so the browser stays out of the profile as long as this object lives.
class ProfileLock {
public:
    enum class Result {
        Held,    // the lock is ours now
        InUse,   // another process holds it: the browser runs on this profile
        Changed, // the path no longer leads to the folder that was found
        Error,   // the folder or the lock file cannot be opened (not a regular file, a link, no permission)
    };

    ProfileLock() = default;
    ~ProfileLock() { Release(); }
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Opens the profile folder `profile` (links in its path followed), checks that it is the
    // folder `expected`, and takes its lock without waiting. The lock is taken on the profile's
    // own lock file; a profile without one gets one (mode 0644, as Firefox makes it) that
    // Release removes again. A link in its place is never followed. The lock is an
    // open-file-description lock, so it conflicts with the browser's lock and with any other
    // holder, in this process too. `error` tells why for Error.
    Result Acquire(const std::string& profile, const FolderId& expected, std::error_code& error);
    // Lets the lock go (also done by the destructor), after removing the lock file Acquire made.
    void Release();
    bool IsHeld() const noexcept { return static_cast<bool>(m_fd); }
    // The profile folder, open while the lock is held.
    const ProfileFolder& Folder() const noexcept { return m_folder; }

    // Whether another process holds the profile's lock now, without taking it (false when
    // the profile has no lock file).
    static bool IsLockedByOther(const std::string& profile);

private:
    ProfileFolder m_folder;
    UniqueFd m_fd;           // closing the only descriptor drops the lock
    bool m_bCreated = false; // the lock file was made by Acquire
};
