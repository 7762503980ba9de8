// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a Chromium-family browser guards its user-data folder with: a symbolic link named
// "SingletonLock" whose target is "<host>-<pid>" of the browser process holding the folder.
#pragma once

#include "platform/ProfileFolder.h"

#include <string>
#include <system_error>

class SingletonLock {
public:
    enum class Result {
        Held,  // the link is ours now
        InUse, // a live process on this host holds it, or a process on another host
        Error, // the folder cannot be opened, or something else than a link stands in its place
    };

    SingletonLock() = default;
    ~SingletonLock() { Release(); }
    SingletonLock(SingletonLock&& other) noexcept;
    SingletonLock& operator=(SingletonLock&& other) noexcept;
    SingletonLock(const SingletonLock&) = delete;
    SingletonLock& operator=(const SingletonLock&) = delete;

    // Opens the user-data folder `folder` and makes its SingletonLock link naming this process,
    // in one step (symlink fails when the name exists), as the browser does. The link's host is
    // "vanexa-sweep.<host>": the browser refuses a profile locked from another computer, while
    // it would take over one locked by a process of its own host that is not a browser. A link
    // left by a process of this host that is gone (the browser's or a sweep's) is removed first,
    // again as the browser does.
    Result Acquire(const std::string& folder, std::error_code& error);
    // Removes the link, while it still names this process (also done by the destructor).
    void Release();
    bool IsHeld() const noexcept { return !m_strTarget.empty(); }

    // Who holds `folder`'s lock now: "<host>-<pid>", empty when nobody does (no link, or a
    // link of this host naming a process that is gone).
    static std::string Holder(const std::string& folder);

private:
    ProfileFolder m_folder;
    std::string m_strTarget; // what our link names; empty when not held
};
