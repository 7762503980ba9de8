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
