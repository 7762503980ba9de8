// Directory listings and the process's current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

enum class ListKind {
    Files,   // regular files only (symbolic links, devices, FIFOs and sockets are left out)
    Folders, // folders only ("." and ".." never; links to folders are left out)
};

// Lists the names directly in `folder`, hidden ones included, sorted without regard to case
// (ASCII case folding; names equal under folding keep byte order). On failure `names` is left
// empty and the error is returned.
std::error_code ListDirectory(const std::string& folder, ListKind kind, std::vector<std::string>& names);

// One batch of a listing too large to hold: the first `limit` names of kind `kind` in `folder` that
// sort after `after` (all names when `after` is empty), in the order of ListDirectory. Memory
// stays within `limit` names whatever the size of the folder; an empty result means no more.
std::error_code ListDirectoryBatch(const std::string& folder, ListKind kind, const std::string& after,
                                   std::size_t limit, std::vector<std::string>& names);

// Number and total size of the entries of kind `kind` directly in `folder`, without holding them.
std::error_code CountDirectory(const std::string& folder, ListKind kind, std::uint64_t& count, std::uint64_t& bytes);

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
