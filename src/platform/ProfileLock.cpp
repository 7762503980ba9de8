// The lock a Firefox profile is guarded by: a write lock over the whole of its ".parentlock".
#include "platform/ProfileLock.h"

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

ProfileLock::~ProfileLock() {
    Release();
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : m_nFd(std::exchange(other.m_nFd, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_nFd = std::exchange(other.m_nFd, -1);
    }
    return *this;
}

ProfileLock::Result ProfileLock::Acquire(const std::string& profile) {
    Release();
    const std::string path = profile + kLockName;
    // O_NONBLOCK: a FIFO planted in its place must not hang the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return Result::Error;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::Error;
    }
    struct flock lock = wholeFileWriteLock();
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EAGAIN || error == EACCES ? Result::InUse : Result::Error;
    }
    m_nFd = fd;
    return Result::Held;
}

void ProfileLock::Release() {
    if (m_nFd >= 0) {
        ::close(m_nFd); // closing the only descriptor drops the lock
        m_nFd = -1;
    }
}

bool ProfileLock::IsLockedByOther(const std::string& profile) {
    const std::string path = profile + kLockName;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock lock = wholeFileWriteLock();
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}
