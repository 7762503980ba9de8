// SPDX-License-Identifier: GPL-3.0-or-later
// The small set of file operations the shredder needs, behind an interface so that tests can
// substitute a fake that fails on the Nth call, writes short or reports ENOSPC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

// One piece of a vectored write (the platform turns it into an iovec).
struct ConstBuffer {
    const void* data = nullptr;
    std::size_t size = 0;
};

// Access and modification times, as read from the file.
struct FileTimes {
    std::int64_t accessSeconds = 0;
    std::int64_t accessNanoseconds = 0;
    std::int64_t modifySeconds = 0;
    std::int64_t modifyNanoseconds = 0;
};

struct FileStatus {
    std::uint64_t length = 0;
    FileTimes times;
    // Which file this is: a name that now leads to another device or inode is another file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// Alignment of the buffer, offset and size of ReadUncached (the largest logical block size of
// common disks).
inline constexpr std::size_t kUncachedReadAlignment = 4096;

// Most buffers one WriteAt call accepts.
inline constexpr std::size_t kMaxWriteBuffers = 256;

// Every call returns an empty error_code on success or the errno of the failure. Descriptors are
// plain ints owned by the caller, who closes them with Close. Interrupted calls are retried inside.
class IFileOps {
public:
    virtual ~IFileOps() = default;

    // Opens a folder for the *at calls below.
    virtual std::error_code OpenFolder(const std::string& folder, int& dirFd) = 0;

    // Opens `name` in `dirFd` for reading and writing and checks, on that very descriptor, that it
    // can be shredded, without changing it and without blocking: ENOENT nothing there; ELOOP a
    // symbolic link (never followed); EISDIR a folder; ENODEV a device, FIFO or socket;
    // ReadOnlyFileError() no write bit for anyone (refused even for root); EACCES no permission;
    // EBUSY another process holds it open. On success `fd` is the checked descriptor, to be written:
    // a file swapped in under the name after the check is never reached.
    virtual std::error_code Probe(int dirFd, const std::string& name, int& fd) = 0;

    // Opens an existing regular file for reading and writing; never follows a link, never creates,
    // never blocks. EINVAL when what is there is not a regular file.
    virtual std::error_code OpenFile(int dirFd, const std::string& name, int& fd) = 0;

    virtual std::error_code Stat(int fd, FileStatus& status) = 0;
    // The status that the probe which has just opened `fd` read on this thread, so that the caller
    // need not read it again; false when there is none (the caller then asks Stat). Once per probe.
    virtual bool ProbedStatus(int /*fd*/, FileStatus& /*status*/) { return false; }
    // The status of the entry `name` in `dirFd` itself (a link is not followed).
    virtual std::error_code StatAt(int dirFd, const std::string& name, FileStatus& status) = 0;
    virtual std::error_code SetTimes(int fd, const FileTimes& times) = 0;

    // One vectored write (at most kMaxWriteBuffers buffers) at `offset`. `written` receives the
    // bytes written, which may be fewer than asked (a short write); the caller continues.
    virtual std::error_code WriteAt(int fd, std::uint64_t offset, std::span<const ConstBuffer> buffers,
                                    std::size_t& written) = 0;

    // Syncs a file's data, or a folder's entries when `fd` is a folder.
    virtual std::error_code SyncData(int fd) = 0;

    // Reads up to `size` bytes at `offset` from the disk rather than the page cache: with O_DIRECT
    // where the file system allows it, else after dropping the range's cached pages (the caller has
    // synced them, so they are clean). `buffer`, `offset` and `size` are aligned to
    // kUncachedReadAlignment. `read` receives the bytes read, fewer only at the end of the file.
    virtual std::error_code ReadUncached(int fd, std::uint64_t offset, void* buffer, std::size_t size,
                                         std::size_t& read) = 0;
    virtual std::error_code Truncate(int fd, std::uint64_t length) = 0;

    // Renames within one folder and never replaces an entry: EEXIST when `to` is taken.
    virtual std::error_code RenameNoReplace(int dirFd, const std::string& from, const std::string& to) = 0;

    // Removes a file (not a folder).
    virtual std::error_code Remove(int dirFd, const std::string& name) = 0;

    virtual std::error_code Close(int fd) = 0;

    // What the storage under the open file `fd` keeps of overwritten data, in plain words, or an
    // empty string when overwriting reaches it (fakes have nothing to report).
    virtual std::string StorageWarning(int /*fd*/) { return {}; }
};

// The refusal of a file that has no write bit for anyone: not an errno, as EACCES means that the
// system refused the access.
std::error_code ReadOnlyFileError();
bool IsReadOnlyFileError(const std::error_code& error);

// The POSIX implementation, shared by the whole process.
IFileOps& DefaultFileOps();
