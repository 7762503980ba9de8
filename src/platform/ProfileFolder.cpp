// SPDX-License-Identifier: GPL-3.0-or-later
// A browser profile folder held open by descriptor.
#include "platform/ProfileFolder.h"

#include "platform/SysCall.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

std::error_code ProfileFolder::Open(const std::string& path) {
    m_fd.reset(RetryOnEintr([&] { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!m_fd)
        return LastError();
    return {};
}

// When the folder is not open or fstat fails, the returned id is left default-constructed, so
// callers comparing identities must treat that case as unknown.
FolderId ProfileFolder::Identity() const {
    FolderId id;
    struct stat st {};
    if (m_fd && ::fstat(m_fd.get(), &st) == 0) {
        id.device = static_cast<std::uint64_t>(st.st_dev);
        id.inode = static_cast<std::uint64_t>(st.st_ino);
    }
    return id;
}

std::string ProfileFolder::PathOf(const std::string& name) const {
    // The path is built from the descriptor number, so it reaches this folder only while m_fd
    // stays open; after closing, the number may name another file.
    return "/proc/self/fd/" + std::to_string(m_fd.get()) + "/" + name;
}

std::error_code ProfileFolder::IdentityOf(const std::string& name, FileIdentity& identity) const {
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW makes fstatat describe a link itself, so the S_ISLNK check below can
    // report ELOOP instead of reaching the link's target.
    if (::fstatat(m_fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return LastError();
    if (S_ISLNK(st.st_mode))
        return {ELOOP, std::generic_category()};
    if (!S_ISREG(st.st_mode))
        return {EINVAL, std::generic_category()};
    identity.device = static_cast<std::uint64_t>(st.st_dev);
    identity.inode = static_cast<std::uint64_t>(st.st_ino);
    return {};
}
