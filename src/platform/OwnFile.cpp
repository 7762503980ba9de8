// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and writes of Vanexa's own small files.
#include "platform/OwnFile.h"

#include "platform/Directory.h"
#include "platform/FileError.h"
#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

#include <fcntl.h>
#include <stdio.h> // rename
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens `path` with `flags` plus the flags every own file gets; checks that it is a regular file.
std::error_code openRegular(const std::string& path, int flags, UniqueFd& fd) {
    // O_NOFOLLOW makes open fail with ELOOP when the last component is a symbolic link, and
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer; the mode 0600 only matters when
    // the caller passes O_CREAT.
    fd = UniqueFd(
        RetryOnEintr([&] { return open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600); }));
    if (!fd)
        return LastError();
    struct stat st {};
    // The type is checked on the opened descriptor, so it is the very file that was opened, not
    // whatever the path names a moment later; on any failure `fd` is reset so the caller is never
    // left holding a refused descriptor.
    if (fstat(fd.get(), &st) != 0) {
        const std::error_code error = LastError();
        fd.reset();
        return error;
    }
    if (!S_ISREG(st.st_mode)) {
        fd.reset();
        // EINVAL for a folder, FIFO, device or socket.
        return {EINVAL, std::generic_category()};
    }
    return {};
}

// Writes all of `content` at the current position, continuing short writes.
std::error_code writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = RetryOnEintr([&] { return write(fd, content.data() + done, content.size() - done); });
        // A write that returns 0 with bytes still left would loop without end, so it is reported
        // as EIO instead.
        if (n <= 0)
            return n < 0 ? LastError() : std::error_code(EIO, std::generic_category());
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::string folderOf(const std::string& path) {
    // For example, "a/b/c" gives "a/b", "/c" gives "/", and a bare "c" gives ".".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::error_code ReadOwnFile(const std::string& path, std::string& content) {
    content.clear();
    UniqueFd fd;
    if (auto error = openRegular(path, O_RDONLY, fd))
        return error;
    // The file is read in 64 KiB pieces until read returns 0: a 100000-byte file takes a read of
    // 65536, one of 34464, then one of 0.
    char buffer[65536];
    for (;;) {
        const ssize_t n = RetryOnEintr([&] { return read(fd.get(), buffer, sizeof buffer); });
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0)
            break;
        // On a read error the bytes already read are dropped, so the caller never gets part of the
        // file.
        content.clear();
        return LastError();
    }
    return {};
}

std::error_code WriteOwnFile(const std::string& path, const std::string& content) {
    UniqueFd fd;
    // Open without O_TRUNC and empty it only once it is known to be a regular file.
    if (auto error = openRegular(path, O_WRONLY | O_CREAT, fd))
        return error;
    // The file is emptied only after openRegular has accepted it; if this fails, the old content
    // stays.
    if (ftruncate(fd.get(), 0) != 0)
        return LastError();
    if (auto error = writeAll(fd.get(), content))
        return error;
    // The error from closing is returned, because a write error can first show up when the file is
    // closed.
    return fd.Close();
}

void ReplaceOwnFile(const std::string& path, const std::string& content, unsigned mode) {
    const std::string folder = folderOf(path);
    // mkostemp replaces the six X's with a unique suffix and creates the file exclusively with
    // mode 0600; it is placed in the target's folder so that rename stays on one file system.
    std::string temp = JoinPath(folder, ".vanexa-it.XXXXXX");
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd)
        throw FileError(folder, errno);
    std::error_code error = writeAll(fd.get(), content);
    // fchmod runs before the rename, so `path` never shows the temporary 0600 mode, and fsync puts
    // the content on disk before the name points at it.
    if (!error && (fchmod(fd.get(), static_cast<mode_t>(mode)) != 0 || fsync(fd.get()) != 0))
        error = LastError();
    // A failed close counts only when nothing failed earlier; the first error is the one thrown.
    if (const std::error_code closed = fd.Close(); !error)
        error = closed;
    if (!error && rename(temp.c_str(), path.c_str()) != 0)
        error = LastError();
    // The temporary file is unlinked only on failure; after a successful rename the temporary name
    // no longer exists.
    if (error) {
        unlink(temp.c_str());
        throw FileError(path, error.value());
    }
}

std::error_code StatEntry(const std::string& path, EntryStatus& status) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0)
        return LastError();
    status.regularFile = S_ISREG(st.st_mode);
    // 07777 keeps the permission bits together with setuid, setgid and sticky, and drops the file
    // type bits.
    status.mode = st.st_mode & 07777;
    return {};
}

std::error_code RemoveFile(const std::string& path) {
    return unlink(path.c_str()) != 0 ? LastError() : std::error_code{};
}
