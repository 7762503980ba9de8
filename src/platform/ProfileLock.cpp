// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a Firefox profile is guarded by: a write lock over the whole of its ".parentlock".
#include "platform/ProfileLock.h"

#include "platform/SysCall.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kLockName = ".parentlock";

struct flock wholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however long the file grows
    return lock;
}

// O_NONBLOCK: a FIFO planted in its place must not hang the open.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

} // namespace

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_fd(std::move(other.m_fd)),
      m_bCreated(std::exchange(other.m_bCreated, false)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_folder = std::move(other.m_folder);
        m_fd = std::move(other.m_fd);
        m_bCreated = std::exchange(other.m_bCreated, false);
    }
    return *this;
}

ProfileLock::Result ProfileLock::Acquire(const std::string& profile, const FolderId& expected, std::error_code& error) {
    Release();
    const auto fail = [&](std::error_code why, Result result) {
        error = why;
        m_folder = {};
        return result;
    };
    if (const auto opened = m_folder.Open(profile))
        return fail(opened, Result::Error);
    const FolderId found = m_folder.Identity();
    if (found.device != expected.device || found.inode != expected.inode)
        return fail({}, Result::Changed);

    const int dir = m_folder.Fd();
    UniqueFd fd(RetryOnEintr([&] { return ::openat(dir, kLockName, kOpenFlags); }));
    bool created = false;
    if (!fd && errno == ENOENT) {
        // None yet: one is made for the sweep, unless the browser makes it meanwhile.
        fd.reset(RetryOnEintr([&] { return ::openat(dir, kLockName, kOpenFlags | O_CREAT | O_EXCL, 0644); }));
        created = static_cast<bool>(fd);
        if (!fd && errno == EEXIST)
            fd.reset(RetryOnEintr([&] { return ::openat(dir, kLockName, kOpenFlags); }));
    }
    if (!fd)
        return fail(LastError(), Result::Error);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(LastError(), Result::Error);
    if (!S_ISREG(st.st_mode))
        return fail(std::make_error_code(std::errc::invalid_argument), Result::Error);
    struct flock lock = wholeFileWriteLock();
    if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return fail({}, Result::InUse); // a file made just now is that holder's lock file now
        const std::error_code why = LastError();
        if (created)
            ::unlinkat(dir, kLockName, 0);
        return fail(why, Result::Error);
    }
    error.clear();
    m_fd = std::move(fd);
    m_bCreated = created;
    return Result::Held;
}

void ProfileLock::Release() {
    if (m_fd && std::exchange(m_bCreated, false)) {
        // Removed while the lock is still ours, and only while the name still holds the empty file
        // made here: a browser starting meanwhile meets our lock or no file at all.
        struct stat held {};
        struct stat named {};
        if (::fstat(m_fd.get(), &held) == 0 && held.st_size == 0 &&
            ::fstatat(m_folder.Fd(), kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            ::unlinkat(m_folder.Fd(), kLockName, 0);
    }
    m_fd.reset();
    m_folder = {};
}

bool ProfileLock::IsLockedByOther(const std::string& profile) {
    const std::string path = profile + "/" + kLockName;
    const UniqueFd fd(
        RetryOnEintr([&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }));
    if (!fd)
        return false;
    struct flock lock = wholeFileWriteLock();
    return ::fcntl(fd.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}
