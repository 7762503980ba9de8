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

const char* const kLockName = "/.parentlock";

struct flock wholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however long the file grows
    return lock;
}

} // namespace

ProfileLock::Result ProfileLock::Acquire(const std::string& profile) {
    Release();
    const std::string path = profile + kLockName;
    // O_NONBLOCK: a FIFO planted in its place must not hang the open.
    UniqueFd fd(RetryOnEintr(
        [&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644); }));
    if (!fd)
        return Result::Error;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Result::Error;
    struct flock lock = wholeFileWriteLock();
    if (::fcntl(fd.get(), F_OFD_SETLK, &lock) != 0)
        return errno == EAGAIN || errno == EACCES ? Result::InUse : Result::Error;
    m_fd = std::move(fd);
    return Result::Held;
}

void ProfileLock::Release() {
    m_fd.reset();
}

bool ProfileLock::IsLockedByOther(const std::string& profile) {
    const std::string path = profile + kLockName;
    const UniqueFd fd(
        RetryOnEintr([&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }));
    if (!fd)
        return false;
    struct flock lock = wholeFileWriteLock();
    return ::fcntl(fd.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}
