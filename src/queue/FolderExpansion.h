// SPDX-License-Identifier: GPL-3.0-or-later
// Folder expansion of the Add Job window: one job per file directly inside a folder.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

struct ExpandedJob {
    std::string title; // "<title> (<n>)", n counting from 1 without leading zeros
    std::string path;  // folder and file name joined with one "/"
};

// Makes `folder` the process's current directory (it stays so afterwards: the engine's renames
// happen in the file's folder, but the folder is still the working directory the user chose),
// lists the regular files directly inside it, hidden ones included, sorted without regard to
// case, and numbers them under `title`. Subfolders, links and special files are left out.
// On failure (the folder cannot be entered or listed) returns the error and leaves `jobs` empty;
// the current directory is then unchanged when it could not be entered.
std::error_code ExpandFolder(const std::string& folder, const std::string& title, std::vector<ExpandedJob>& jobs);

// Longest text the folder picker's status line shows before it shortens.
inline constexpr std::size_t kStatusTextLimit = 35;

// The folder picker's status line: a text longer than 35 characters becomes its first 35
// characters followed by "..."; a shorter one is returned as it is. Counts UTF-8 characters.
std::string ShortenStatusText(const std::string& text);
