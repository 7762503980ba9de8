// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a Firefox profile is guarded by: a write lock over the whole of its ".parentlock".
#pragma once

#include "platform/UniqueFd.h"

#include <string>

// Holds the profile lock of one Firefox profile folder while it lives. Firefox takes the same
// lock when it starts on a profile and refuses to start while someone else holds it, so the
// browser stays out of the profile as long as this object lives.
class ProfileLock {
public:
    enum class Result {
        Held,  // the lock is ours now
        InUse, // another process holds it: the browser runs on this profile
        Error, // the lock file cannot be opened (not a regular file, a link, no permission)
    };

    ProfileLock() = default;
    ~ProfileLock() = default;
    ProfileLock(ProfileLock&& other) noexcept = default;
    ProfileLock& operator=(ProfileLock&& other) noexcept = default;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Takes the lock of the profile folder `profile` without waiting. The lock file is created
    // (mode 0644, as Firefox makes it) when the profile has none yet; a link in its place is
    // never followed. The lock is an open-file-description lock, so it conflicts with the
    // browser's lock and with any other holder, in this process too.
    Result Acquire(const std::string& profile);
    // Lets the lock go (also done by the destructor).
    void Release();
    bool IsHeld() const noexcept { return static_cast<bool>(m_fd); }

    // Whether another process holds the profile's lock now, without taking it (false when
    // the profile has no lock file).
    static bool IsLockedByOther(const std::string& profile);

private:
    UniqueFd m_fd; // closing the only descriptor drops the lock
};
