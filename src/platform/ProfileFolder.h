// SPDX-License-Identifier: GPL-3.0-or-later
// A browser profile folder held open while a sweep works in it, so that its files are reached in
// this very folder, whatever happens to the path that led to it.
#pragma once

#include "platform/FileTree.h"
#include "platform/UniqueFd.h"

#include <cstdint>
#include <string>
#include <system_error>

// Identity of one file: equal identities are the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class ProfileFolder {
public:
    // Opens the folder `path` names. Links anywhere in the path are followed, the last one too: a
    // home behind a link, a linked ~/.mozilla and a profile linked to another disk are all usual.
    // Returns ENOTDIR when it is no folder.
    std::error_code Open(const std::string& path);
    bool IsOpen() const { return static_cast<bool>(m_fd); }
    int Fd() const { return m_fd.get(); }
    // What the open folder is.
    FolderId Identity() const;

    // A path to `name` in the open folder that nothing can redirect ("/proc/self/fd/N/name"), for
    // libraries that open files by name only: files made beside it (a database's journal) land
    // in the open folder too. Valid while this object stays open.
    std::string PathOf(const std::string& name) const;

    // The identity of the regular file `name` directly in the folder. A link is not followed:
    // ENOENT when nothing is there, ELOOP for a link, EINVAL for anything but a regular file.
    std::error_code IdentityOf(const std::string& name, FileIdentity& identity) const;

private:
    UniqueFd m_fd;
};
