// SPDX-License-Identifier: GPL-3.0-or-later
// The nameless files that fill a file system's free space, and what that space is.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

#include "platform/FileOps.h"
#include "platform/UniqueFd.h"

// A file with no name in a folder: created unnamed where the file system can (O_TMPFILE), else
// under a hidden random name that is removed at once. Its blocks go back to the file system when
// it is closed, or when the process ends in any way, a SIGKILL included.
class FillFile {
public:
    FillFile() = default;
    ~FillFile() { Close(); }
    FillFile(const FillFile&) = delete;
    FillFile& operator=(const FillFile&) = delete;

    // Creates the file in the open folder `dirFd`. EACCES, EROFS and the like when the folder is
    // not writable.
    std::error_code Create(int dirFd);

    // Appends one vectored write (at most kMaxWriteBuffers buffers); `written` may be short.
    // ENOSPC (or EDQUOT) when the file system is full, EFBIG when this file can grow no more.
    std::error_code Append(std::span<const ConstBuffer> buffers, std::size_t& written);

    std::error_code Sync();
    void Close(); // gives the space back
    bool IsOpen() const { return static_cast<bool>(m_fd); }
    std::uint64_t Length() const { return m_length; }

private:
    UniqueFd m_fd;
    std::uint64_t m_length = 0;
};

struct FreeSpace {
    std::uint64_t bytes = 0;     // what this process may fill (root also fills the reserved blocks)
    std::uint64_t allBytes = 0;  // every free block, the reserved ones included (f_bfree)
    std::uint64_t reserved = 0;  // free blocks kept back from users other than root (f_bfree - f_bavail)
    std::uint64_t blockSize = 0; // the file system's fragment size
};

// Opens `folder` for FillFile::Create without following a link in its place.
std::error_code OpenFillFolder(const std::string& folder, UniqueFd& dir);

std::error_code QueryFreeSpace(int dirFd, FreeSpace& space);

// Writes out everything of the file system holding the folder, its own bookkeeping included: the
// block maps of the fill files are metadata, and a journalling file system drops their dirty
// blocks unwritten once the files are gone, leaving old data in place there.
std::error_code SyncFileSystem(int dirFd);

// ext4 keeps some clusters back from every writer, root included (its reserved_clusters, 2% of the
// disk up to 4096 clusters), so deleted data in them would stay out of reach. For root this lifts
// that reserve on the file system holding the folder while the object lives and then puts the old
// value back; elsewhere it does nothing. A process killed outright leaves the reserve at 0 until
// the next mount.
class LiftedReserve {
public:
    explicit LiftedReserve(int dirFd);
    ~LiftedReserve();
    LiftedReserve(const LiftedReserve&) = delete;
    LiftedReserve& operator=(const LiftedReserve&) = delete;

private:
    std::string m_strPath; // the sysfs file, empty when nothing was lifted
    std::string m_strOld;
};
