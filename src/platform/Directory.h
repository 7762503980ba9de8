// Directory listings and the process's current directory.
#pragma once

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
