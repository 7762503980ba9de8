// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX file operations of the shredder.
#include "platform/FileOps.h"
#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

#include "platform/ProcFs.h"
#include "platform/StorageProbe.h"

#include <array>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

std::error_code WriteVectorAt(int fd, std::uint64_t offset, std::span<const ConstBuffer> buffers,
                              std::size_t& written) {
    written = 0;
    if (buffers.size() > kMaxWriteBuffers)
        return {EINVAL, std::generic_category()};
    std::array<iovec, kMaxWriteBuffers> vec{};
    for (std::size_t i = 0; i < buffers.size(); ++i)
        vec[i] = {const_cast<void*>(buffers[i].data), buffers[i].size};
    const ssize_t n = RetryOnEintr(
        [&] { return pwritev(fd, vec.data(), static_cast<int>(buffers.size()), static_cast<off_t>(offset)); });
    if (n < 0)
        return LastError();
    written = static_cast<std::size_t>(n);
    return {};
}

namespace {

// Reads until `size` bytes or the end of the file, retrying interrupted and short reads.
std::error_code readFully(int fd, std::uint64_t offset, void* buffer, std::size_t size, std::size_t& read) {
    read = 0;
    while (read < size) {
        const ssize_t n = RetryOnEintr([&] {
            return pread(fd, static_cast<char*>(buffer) + read, size - read, static_cast<off_t>(offset + read));
        });
        if (n < 0)
            return LastError();
        if (n == 0)
            break;
        read += static_cast<std::size_t>(n);
        // An unaligned end is the end of the file; O_DIRECT would refuse the next offset.
        if (read < size && read % kUncachedReadAlignment != 0)
            break;
    }
    return {};
}

// O_NONBLOCK keeps a FIFO that appears in a race from blocking the open; it has no effect on the
// writes of a regular file. O_NOFOLLOW refuses a link planted in the file's place.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

std::error_code refusalFor(mode_t mode) {
    if (S_ISLNK(mode))
        return {ELOOP, std::generic_category()};
    if (S_ISDIR(mode))
        return {EISDIR, std::generic_category()};
    if (!S_ISREG(mode))
        return {ENODEV, std::generic_category()};
    return {};
}

// A lease broken by another opener is signalled with SIGIO, whose default action ends the
// process: it is ignored once, before the first lease is ever taken. The break itself is seen
// through F_GETLEASE.
void ignoreLeaseBreakSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = SIG_IGN;
        sigemptyset(&action.sa_mask);
        sigaction(SIGIO, &action, nullptr);
    });
}

// The descriptor of this thread's last probe whose use by other programs could not be fully
// checked; StorageWarning says so for it.
thread_local int t_uncheckedFd = -1;

// The descriptor of this thread's last successful probe and the status the probe read from it,
// handed once to ProbedStatus.
thread_local int t_probedFd = -1;
thread_local struct stat t_probedStat {};

void toFileStatus(const struct stat& st, FileStatus& status) {
    status.length = static_cast<std::uint64_t>(st.st_size);
    status.times.accessSeconds = st.st_atim.tv_sec;
    status.times.accessNanoseconds = st.st_atim.tv_nsec;
    status.times.modifySeconds = st.st_mtim.tv_sec;
    status.times.modifyNanoseconds = st.st_mtim.tv_nsec;
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
}

// A write lease can only be taken while no other descriptor of the file is open anywhere: the
// closest Linux has to an exclusive share mode. Released at once. Where no lease can be had (a file
// of another user, a file system without leases) the processes' open descriptors are looked at.
std::error_code checkNotInUse(int fd, const struct stat& st) {
    ignoreLeaseBreakSignal();
    if (fcntl(fd, F_SETLEASE, F_WRLCK) == 0) {
        // Granted: no other descriptor was open at that moment. An open after it is no different
        // from one after the probe, so the lease is given back without asking about it again.
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return {};
    }
    if (errno == EAGAIN || errno == EBUSY)
        return {EBUSY, std::generic_category()};
    bool complete = true;
    if (FileHeldOpenElsewhere(kProcRoot, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                              fd, complete))
        return {EBUSY, std::generic_category()};
    if (!complete)
        t_uncheckedFd = fd;
    return {};
}

// Not an errno: EACCES stays the system's refusal of access.
class ProbeCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "vanexa-probe"; }
    std::string message(int) const override { return "The file is read-only"; }
};

const ProbeCategory& probeCategory() {
    static const ProbeCategory category;
    return category;
}

} // namespace

std::error_code ReadOnlyFileError() {
    return {1, probeCategory()};
}

bool IsReadOnlyFileError(const std::error_code& error) {
    return error.category() == probeCategory() && error.value() == 1;
}

namespace {

class PosixFileOps final : public IFileOps {
public:
    std::error_code OpenFolder(const std::string& folder, int& dirFd) override {
        dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return dirFd < 0 ? LastError() : std::error_code{};
    }

    std::error_code Probe(int dirFd, const std::string& name, int& fd) override {
        fd = -1;
        t_uncheckedFd = -1;
        t_probedFd = -1;
        // A first look without opening: a device is never opened, as opening some has effects.
        struct stat seen {};
        if (fstatat(dirFd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
            return LastError();
        if (auto refused = refusalFor(seen.st_mode))
            return refused;
        UniqueFd opened(RetryOnEintr([&] { return openat(dirFd, name.c_str(), kOpenFlags); }));
        if (!opened)
            return errno == ENXIO ? std::error_code{ENODEV, std::generic_category()} : LastError();
        // Every check below is made on the descriptor that will be written, never on the name again.
        struct stat st {};
        std::error_code refused;
        if (fstat(opened.get(), &st) != 0)
            refused = LastError();
        else if (auto kind = refusalFor(st.st_mode))
            refused = kind;
        else if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
            refused = {EBUSY, std::generic_category()}; // replaced between the look and the open
        else if ((st.st_mode & 0222) == 0)
            refused = ReadOnlyFileError(); // read-only holds for root too
        else
            refused = checkNotInUse(opened.get(), st);
        if (refused)
            return refused;
        fd = opened.release();
        t_probedFd = fd;
        t_probedStat = st;
        return {};
    }

    std::error_code OpenFile(int dirFd, const std::string& name, int& fd) override {
        return openChecked(dirFd, name, fd);
    }

    std::error_code Stat(int fd, FileStatus& status) override {
        struct stat st {};
        if (fstat(fd, &st) != 0)
            return LastError();
        toFileStatus(st, status);
        return {};
    }

    bool ProbedStatus(int fd, FileStatus& status) override {
        if (fd < 0 || fd != t_probedFd)
            return false;
        t_probedFd = -1;
        toFileStatus(t_probedStat, status);
        return true;
    }

    std::error_code StatAt(int dirFd, const std::string& name, FileStatus& status) override {
        struct stat st {};
        if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return LastError();
        status = {};
        status.length = static_cast<std::uint64_t>(st.st_size);
        status.device = static_cast<std::uint64_t>(st.st_dev);
        status.inode = static_cast<std::uint64_t>(st.st_ino);
        return {};
    }

    std::error_code SetTimes(int fd, const FileTimes& times) override {
        const timespec ts[2] = {{static_cast<time_t>(times.accessSeconds), static_cast<long>(times.accessNanoseconds)},
                                {static_cast<time_t>(times.modifySeconds), static_cast<long>(times.modifyNanoseconds)}};
        return futimens(fd, ts) != 0 ? LastError() : std::error_code{};
    }

    std::error_code WriteAt(int fd, std::uint64_t offset, std::span<const ConstBuffer> buffers,
                            std::size_t& written) override {
        return WriteVectorAt(fd, offset, buffers, written);
    }

    std::error_code SyncData(int fd) override {
        return retry([&] { return fdatasync(fd); });
    }

    std::error_code ReadUncached(int fd, std::uint64_t offset, void* buffer, std::size_t size,
                                 std::size_t& read) override {
        read = 0;
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0)
            return LastError();
        // O_DIRECT is switched on for this read only; tmpfs and some others refuse it.
        bool direct = (flags & O_DIRECT) != 0 || fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
        std::error_code error = readFully(fd, offset, buffer, size, read);
        if (direct && (flags & O_DIRECT) == 0)
            (void)fcntl(fd, F_SETFL, flags);
        if (direct && error == std::errc::invalid_argument) {
            direct = false; // the device wants a larger alignment
            read = 0;
        } else if (direct || error) {
            return error;
        }
        // Without O_DIRECT: drop the (clean) cached pages so that the read goes to the disk.
        if (const int advice =
                posix_fadvise(fd, static_cast<off_t>(offset), static_cast<off_t>(size), POSIX_FADV_DONTNEED))
            return {advice, std::generic_category()};
        return readFully(fd, offset, buffer, size, read);
    }

    std::error_code Truncate(int fd, std::uint64_t length) override {
        return retry([&] { return ftruncate(fd, static_cast<off_t>(length)); });
    }

    std::error_code RenameNoReplace(int dirFd, const std::string& from, const std::string& to) override {
        if (renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0)
            return {};
        if (errno != EINVAL && errno != ENOSYS)
            return LastError();
        // File systems without RENAME_NOREPLACE: a hard link fails on a taken name just the same.
        if (linkat(dirFd, from.c_str(), dirFd, to.c_str(), 0) != 0)
            return LastError();
        if (unlinkat(dirFd, from.c_str(), 0) != 0) {
            const auto error = LastError();
            unlinkat(dirFd, to.c_str(), 0);
            return error;
        }
        return {};
    }

    std::error_code Remove(int dirFd, const std::string& name) override {
        return unlinkat(dirFd, name.c_str(), 0) != 0 ? LastError() : std::error_code{};
    }

    std::error_code Close(int fd) override {
        // Linux releases the descriptor even when close reports an error: never retry it.
        return close(fd) != 0 && errno != EINTR ? LastError() : std::error_code{};
    }

    std::string StorageWarning(int fd) override {
        std::string warning = StorageWarningFor(fd);
        if (fd == t_uncheckedFd) {
            t_uncheckedFd = -1;
            if (!warning.empty())
                warning += "; ";
            warning += "whether another program holds this file open could not be checked (it belongs to another "
                       "user or the file system has no leases)";
        }
        return warning;
    }

private:
    // A call that returns 0 on success, retried while a signal interrupts it.
    template <typename Call> static std::error_code retry(Call call) {
        return RetryOnEintr(call) == 0 ? std::error_code{} : LastError();
    }

    static std::error_code openChecked(int dirFd, const std::string& name, int& fd) {
        fd = -1;
        UniqueFd opened(RetryOnEintr([&] { return openat(dirFd, name.c_str(), kOpenFlags); }));
        if (!opened)
            return LastError();
        struct stat st {};
        if (fstat(opened.get(), &st) != 0)
            return LastError();
        if (!S_ISREG(st.st_mode))
            return {EINVAL, std::generic_category()};
        fd = opened.release();
        return {};
    }
};

} // namespace

IFileOps& DefaultFileOps() {
    static PosixFileOps ops;
    return ops;
}
