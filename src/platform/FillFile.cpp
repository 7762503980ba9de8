// SPDX-License-Identifier: GPL-3.0-or-later
// The nameless files that fill a file system's free space.
#include "platform/FillFile.h"
#include "platform/SysCall.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// Twelve characters drawn from a 36-letter alphabet; Create retries on a name already taken.
std::string hiddenName() {
    std::random_device random;
    std::string name = ".vanexa-fill-";
    for (int i = 0; i < 12; ++i)
        name += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
    return name;
}

} // namespace

std::error_code FillFile::Create(int dirFd) {
    Close();
    // O_TMPFILE on "." makes a file with no name in the folder, mode 0600.
    UniqueFd fd(RetryOnEintr([&] { return openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); }));
    // These errors mean the file system or kernel offers no unnamed files; any other error, such
    // as EACCES, is returned as is.
    if (!fd && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a hidden name, gone again as soon as the file is open.
        for (int attempt = 0; attempt < 16 && !fd; ++attempt) {
            const std::string name = hiddenName();
            fd.reset(RetryOnEintr([&] {
                return openat(dirFd, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
            }));
            // If the name cannot be removed the error is returned; the local descriptor is closed
            // on return and m_fd is left untouched.
            if (fd && unlinkat(dirFd, name.c_str(), 0) != 0)
                return LastError();
            if (!fd && errno != EEXIST)
                break;
        }
    }
    if (!fd)
        return LastError();
    // Any earlier file was closed at the start, so the length restarts at 0.
    m_fd = std::move(fd);
    m_length = 0;
    return {};
}

std::error_code FillFile::Append(std::span<const ConstBuffer> buffers, std::size_t& written) {
    // Each write lands at the current length, so after a short write the caller's next Append
    // continues exactly where this one stopped.
    if (const auto error = WriteVectorAt(m_fd.get(), m_length, buffers, written))
        return error;
    m_length += written;
    return {};
}

std::error_code FillFile::Sync() {
    return RetryOnEintr([&] { return fdatasync(m_fd.get()); }) == 0 ? std::error_code{} : LastError();
}

void FillFile::Close() {
    m_fd.reset();
    m_length = 0;
}

std::error_code OpenFillFolder(const std::string& folder, UniqueFd& dir) {
    dir.reset(RetryOnEintr([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
    return dir ? std::error_code{} : LastError();
}

std::error_code QueryFreeSpace(int dirFd, FreeSpace& space) {
    struct statvfs fs {};
    if (fstatvfs(dirFd, &fs) != 0)
        return LastError();
    // Root may use the reserved blocks too. With f_bfree 1000, f_bavail 950 and f_frsize 4096, a
    // non-root process gets 3891200 bytes, root 4096000, and reserved is 204800.
    const auto blocks = geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    space.blockSize = fs.f_frsize;
    space.bytes = static_cast<std::uint64_t>(blocks) * fs.f_frsize;
    space.allBytes = static_cast<std::uint64_t>(fs.f_bfree) * fs.f_frsize;
    // ext4 counts its root reserve and its own reserved clusters here; f_bavail is 0, not
    // negative, once the free blocks are fewer than those.
    space.reserved = fs.f_bfree > fs.f_bavail ? static_cast<std::uint64_t>(fs.f_bfree - fs.f_bavail) * fs.f_frsize : 0;
    return {};
}

std::error_code SyncFileSystem(int dirFd) {
    return syncfs(dirFd) == 0 ? std::error_code{} : LastError();
}

LiftedReserve::LiftedReserve(int dirFd) {
    constexpr long kExt4Magic = 0xEF53; // ext2 and ext3 mounted by the ext4 driver too
    struct statfs fs {};
    struct stat st {};
    // Only root, and only on a file system reporting this magic, touches the reserve; otherwise
    // nothing is recorded and the destructor does nothing.
    if (geteuid() != 0 || fstatfs(dirFd, &fs) != 0 || fs.f_type != kExt4Magic || fstat(dirFd, &st) != 0)
        return;
    std::error_code error;
    // The major:minor entry under /sys/dev/block is a link; resolving it gives the device name
    // that /sys/fs/ext4 uses.
    const std::string device =
        "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    const auto name = std::filesystem::canonical(device, error).filename().string();
    if (error || name.empty())
        return;
    const std::string path = "/sys/fs/ext4/" + name + "/reserved_clusters";
    std::ifstream in(path);
    std::string old;
    // An unreadable value or one already 0 means nothing is lifted.
    if (!(in >> old) || old == "0")
        return;
    std::ofstream out(path);
    // Path and old value are kept only after the write of 0 succeeded, so the destructor writes
    // back only what was changed.
    if (out << "0" << std::flush) {
        m_strPath = path;
        m_strOld = old;
    }
}

LiftedReserve::~LiftedReserve() {
    if (!m_strPath.empty()) {
        // A failure to put the old value back is not reported.
        std::ofstream out(m_strPath);
        out << m_strOld << std::flush;
    }
}
