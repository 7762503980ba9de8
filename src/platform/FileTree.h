// SPDX-License-Identifier: GPL-3.0-or-later
// Whole folder trees, walked without following links, and small questions about one path.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

enum class PathKind { Missing, File, Folder, Other }; // Other: a link, device, FIFO or socket

// What `path` itself is; a link is Other, never what it points to.
PathKind KindOfPath(const std::string& path);

// Every regular file under `folder` (as full paths) and every folder below it, deepest first,
// so `folders` can be removed in order once emptied. Links are neither followed nor listed;
// each folder's names are taken in case-insensitive order. A subfolder that cannot be read is
// skipped; the error is returned only when `folder` itself cannot be read.
std::error_code ListTree(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& folders);

// Identity of the folder `path` names (links followed): equal identities are the same folder.
struct FolderId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator<(const FolderId& other) const {
        return device != other.device ? device < other.device : inode < other.inode;
    }
};
// False when `path` does not name a folder.
bool GetFolderId(const std::string& path, FolderId& id);

// Removes `folder` when it is an empty folder; anything else is left alone.
std::error_code RemoveEmptyFolder(const std::string& folder);

// Reads a whole small text file (a link is not followed); false when it cannot be read.
bool ReadSmallFile(const std::string& path, std::string& text);
