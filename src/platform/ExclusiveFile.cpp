// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX side of Vanexa's own state files: no links followed, exclusive flock, 0600 on creation.
#include "platform/ExclusiveFile.h"
#include "platform/SysCall.h"

#include "platform/FileError.h"

#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void throwErrno(const std::string& path, int error) {
    if (error == ELOOP)
        throw FileError(path, "the name is a symbolic link, which Vanexa does not follow for its own files");
    if (error == EWOULDBLOCK)
        throw FileError(path, "the file is in use by another program");
    throw FileError(path, error);
}

int openFlags(ExclusiveFile::Mode mode) {
    // O_NONBLOCK: a FIFO planted under our name must not hang the open; fstat rejects it below.
    const int common = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (mode) {
    case ExclusiveFile::Mode::Read:
        return O_RDONLY | common;
    case ExclusiveFile::Mode::ReadWrite:
        return O_RDWR | common;
    case ExclusiveFile::Mode::Create:
        return O_WRONLY | O_CREAT | common;
    }
    return O_RDONLY | common;
}

} // namespace

ExclusiveFile::ExclusiveFile(const std::string& path, Mode mode) : ExclusiveFile(path, mode, {}) {}

ExclusiveFile::ExclusiveFile(const std::string& path, Mode mode, std::chrono::milliseconds wait) : m_strPath(path) {
    m_fd = UniqueFd(RetryOnEintr([&] { return open(path.c_str(), openFlags(mode), 0600); }));
    if (!m_fd)
        throwErrno(path, errno);
    struct stat st {};
    if (fstat(m_fd.get(), &st) != 0)
        throwErrno(path, errno);
    if (!S_ISREG(st.st_mode))
        throw FileError(path, "not a regular file");
    // A file nobody may write is read-only, also for root (whose open would otherwise succeed).
    if (mode != Mode::Read && (st.st_mode & 0222) == 0)
        throw FileError(path, "the file is read-only");
    // Truncation happens only after the lock is ours, so a file held by another run is never emptied.
    // Polled rather than blocking, so that a holder that never lets go costs at most `wait`.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (RetryOnEintr([&] { return flock(m_fd.get(), LOCK_EX | LOCK_NB); }) != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            throwErrno(path, error);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<std::string> ExclusiveFile::ReadLines(std::size_t count) {
    // Only the first lines matter; stop reading once they are complete (a CR needs one byte more
    // to tell CR LF from a lone CR).
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    std::size_t scanned = 0;
    std::size_t breaks = 0;
    for (;;) {
        const ssize_t n = RetryOnEintr([&] { return pread(m_fd.get(), buffer, sizeof buffer, offset); });
        if (n < 0)
            throwErrno(m_strPath, errno);
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
        // CR LF is counted at its LF; a CR counts once the byte after it shows it stands alone.
        for (; scanned < text.size(); ++scanned) {
            if (text[scanned] == '\r' && scanned + 1 == text.size())
                break;
            if (text[scanned] == '\n' || (text[scanned] == '\r' && text[scanned + 1] != '\n'))
                ++breaks;
        }
        if (breaks >= count)
            break;
    }
    return SplitLines(text, count);
}

void ExclusiveFile::Truncate() {
    if (RetryOnEintr([&] { return ftruncate(m_fd.get(), 0); }) != 0)
        throwErrno(m_strPath, errno);
    if (lseek(m_fd.get(), 0, SEEK_SET) < 0)
        throwErrno(m_strPath, errno);
}

void ExclusiveFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(m_fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throwErrno(m_strPath, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::vector<std::string> SplitLines(std::string_view text, std::size_t count) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (lines.size() < count) {
        if (pos >= text.size()) {
            lines.emplace_back(); // a missing line reads as empty
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size()) {
            // CR LF is one break; a lone CR ends the line without eating the next character.
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
                pos += 2;
            else
                pos += 1;
        }
        if (pos >= text.size() && end == text.size())
            pos = text.size() + 1; // text ended without a break: no further lines
    }
    return lines;
}

void MakeFolders(const std::string& folder) {
    if (folder.empty())
        return;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        const std::size_t next = folder.find('/', pos + 1);
        partial = folder.substr(0, next);
        pos = next;
        if (partial.empty() || partial == "/")
            continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            throwErrno(partial, errno);
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0)
        throwErrno(folder, errno);
    if (!S_ISDIR(st.st_mode))
        throw FileError(folder, "not a folder");
}
