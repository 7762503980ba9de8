// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --check and the storage warnings of a run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Prints "PATH: verdict" to `out` for every path and shreds nothing. Returns the exit status:
// 0, or 1 when a path could not be probed (its line then gives the cause).
int RunStorageCheck(const std::vector<std::string>& paths, std::ostream& out);

// The stderr line of a file's storage warning in a run, ending in a newline.
std::string StorageWarningLine(const std::string& path, const std::string& warning);

// `text` with control bytes (and backslashes) shown as \xHH, so a name cannot move the cursor.
std::string EscapeControlBytes(const std::string& text);
