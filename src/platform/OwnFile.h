// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and writes of Vanexa's own small files (task files, settings).
#pragma once

#include <string>
#include <system_error>

// Reads the regular file at `path` into `content`. A symbolic link in its place is refused (ELOOP),
// as is anything but a regular file (EINVAL); nothing blocks on a FIFO.
std::error_code ReadOwnFile(const std::string& path, std::string& content);

// Creates or empties the file at `path` and writes `content`. Never writes through a symbolic
// link (ELOOP); a created file gets mode 0600. The error of a failed write or close is returned.
std::error_code WriteOwnFile(const std::string& path, const std::string& content);

// Replaces the file at `path` in one step: the content goes to a temporary file in the same
// folder (which must exist), synced, given `mode`, then renamed over `path`. A reader never sees
// half a file, and a link in its place is replaced, not followed. Throws FileError naming the
// folder (no temporary file) or `path`; the temporary file is removed on failure.
void ReplaceOwnFile(const std::string& path, const std::string& content, unsigned mode);

// What lies at `path` itself, a symbolic link not followed.
struct EntryStatus {
    bool regularFile = false;
    unsigned mode = 0; // permission bits
};
// Returns lstat's error (ENOENT when nothing is there).
std::error_code StatEntry(const std::string& path, EntryStatus& status);

// Removes the directory entry `path` (not a folder); returns unlink's error.
std::error_code RemoveFile(const std::string& path);
