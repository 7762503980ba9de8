// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listings and the process's current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/UniqueFd.h"

enum class ListKind {
    Files,      // regular files only (symbolic links, devices, FIFOs and sockets are left out)
    Folders,    // folders only ("." and ".." never; links to folders are left out)
    NotFolders, // everything but folders: regular files, and links, devices, FIFOs and sockets
};

// Lists the names directly in `folder`, hidden ones included, sorted without regard to case
// (ASCII case folding; names equal under folding keep byte order). An entry that vanishes while
// the folder is listed (a file being renamed or removed) is left out. On failure `names` is left
// empty and the error is returned.
std::error_code ListDirectory(const std::string& folder, ListKind kind, std::vector<std::string>& names);

// One batch of a listing too large to hold: the first `limit` names of kind `kind` in `folder` that
// sort after `after` (all names when `after` is empty), in the order of ListDirectory. Memory
// stays within `limit` names whatever the size of the folder; an empty result means no more.
std::error_code ListDirectoryBatch(const std::string& folder, ListKind kind, const std::string& after,
                                   std::size_t limit, std::vector<std::string>& names);

// Number and total size of the entries of kind `kind` directly in `folder`, without holding them.
std::error_code CountDirectory(const std::string& folder, ListKind kind, std::uint64_t& count, std::uint64_t& bytes);

// A folder kept open from its listing on: its files are reached relative to this descriptor, never
// by the folder's path again, so a folder renamed and replaced (say by a link to another folder)
// while the jobs run cannot send a later job elsewhere. Closed when the last owner lets it go.
class HeldFolder {
public:
    // Opens `folder` without following a link in its last component. Returns ENOTDIR for anything
    // but a folder and ELOOP for a link.
    static std::error_code Open(const std::string& folder, std::shared_ptr<const HeldFolder>& held);
    // Opens the folder `name` inside `parent` the same way: never through a link, and never by a
    // path that could lead elsewhere. ".." opens the folder that holds `parent` now.
    static std::error_code OpenIn(const HeldFolder& parent, const std::string& name,
                                  std::shared_ptr<const HeldFolder>& held);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int Fd() const { return m_fd.get(); }
    // ListDirectory on the held folder itself.
    std::error_code List(ListKind kind, std::vector<std::string>& names) const;
    // ListDirectoryBatch on the held folder itself.
    std::error_code ListBatch(ListKind kind, const std::string& after, std::size_t limit,
                              std::vector<std::string>& names) const;
    // Whether `name` in the held folder is a regular file (a link is not followed).
    bool HasFile(const std::string& name) const;
    // Removes this folder itself, found again as `path`, when it is empty and `path` still names
    // this very folder.
    void RemoveIfEmpty(const std::string& path) const;

private:
    explicit HeldFolder(UniqueFd fd) : m_fd(std::move(fd)) {}
    UniqueFd m_fd;
};

// Whether `path` names a folder itself; a symbolic link, even to a folder, is not one.
bool IsFolderNotLink(const std::string& path);

// Whether `path` names the root folder "/" itself (not through a link).
bool IsRootFolder(const std::string& path);

// Whether `path`, or one of its names, is longer than the system accepts (PATH_MAX, NAME_MAX).
bool PathTooLong(const std::string& path);

// Case-insensitive "less than" used by every sorted listing of the program.
bool LessNoCase(const std::string& a, const std::string& b);

// The process's current directory, or an empty string when it cannot be read.
std::string CurrentDirectory();

// Makes `folder` the process's current directory.
std::error_code ChangeDirectory(const std::string& folder);

// Joins a folder and a name with exactly one "/" between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// The part of `path` after its last "/" (the whole path when it has none).
std::string FileNameOf(const std::string& path);
