// SPDX-License-Identifier: GPL-3.0-or-later
// The SingletonLock link of a Chromium-family user-data folder.
#include "platform/SingletonLock.h"

#include "platform/SysCall.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kLinkName = "SingletonLock";
// The browser takes a link naming a live process of this host that is not the browser itself for
// a leftover and replaces it; one naming another computer makes it refuse the profile (and offer
// the user to unlock it). So the sweep's link names this host under a name of its own.
const char* const kSweepHostPrefix = "vanexa-sweep.";

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// The link's target, or "" with errno set.
std::string readLink(int dir) {
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(dir, kLinkName, target, sizeof target - 1);
    if (n < 0)
        return {};
    return std::string(target, static_cast<std::size_t>(n));
}

// Whether "<host>-<pid>" names a holder: a process of another host always does, one of this
// host (the browser's or a sweep's) while it lives.
bool holdsIt(const std::string& target) {
    const auto dash = target.rfind('-');
    if (dash == std::string::npos)
        return true; // not the browser's form: nobody may take it
    const std::string host = target.substr(0, dash);
    if (host != hostName() && host != kSweepHostPrefix + hostName())
        return true;
    char* end = nullptr;
    const long pid = std::strtol(target.c_str() + dash + 1, &end, 10);
    if (*end != '\0' || pid <= 0)
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

SingletonLock::SingletonLock(SingletonLock&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_strTarget(std::exchange(other.m_strTarget, std::string())) {}

SingletonLock& SingletonLock::operator=(SingletonLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_folder = std::move(other.m_folder);
        m_strTarget = std::exchange(other.m_strTarget, std::string());
    }
    return *this;
}

SingletonLock::Result SingletonLock::Acquire(const std::string& folder, std::error_code& error) {
    Release();
    error.clear();
    if (const auto opened = m_folder.Open(folder)) {
        error = opened;
        return Result::Error;
    }
    const int dir = m_folder.Fd();
    const std::string ours = kSweepHostPrefix + hostName() + "-" + std::to_string(::getpid());
    // Twice at most: once more after a stale link of this host was removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::symlinkat(ours.c_str(), dir, kLinkName) == 0) {
            m_strTarget = ours;
            return Result::Held;
        }
        if (errno != EEXIST)
            break;
        const std::string target = readLink(dir);
        if (target.empty()) {
            if (errno == ENOENT)
                continue; // gone meanwhile
            break;        // a file, not a link: not the browser's
        }
        if (holdsIt(target)) {
            m_folder = {};
            return Result::InUse;
        }
        // Stale: removed only while it still names the same holder.
        if (readLink(dir) == target)
            ::unlinkat(dir, kLinkName, 0);
    }
    error = errno == 0 || errno == EEXIST ? std::make_error_code(std::errc::file_exists) : LastError();
    m_folder = {};
    return Result::Error;
}

void SingletonLock::Release() {
    if (!m_strTarget.empty() && readLink(m_folder.Fd()) == m_strTarget)
        ::unlinkat(m_folder.Fd(), kLinkName, 0);
    m_strTarget.clear();
    m_folder = {};
}

std::string SingletonLock::Holder(const std::string& folder) {
    ProfileFolder open;
    if (open.Open(folder))
        return {};
    const std::string target = readLink(open.Fd());
    return !target.empty() && holdsIt(target) ? target : std::string();
}
