// SPDX-License-Identifier: GPL-3.0-or-later
// Programs: whether a file can be started, where the running program lives and whom it runs as.
#pragma once

#include <string>
#include <vector>

// True when `path` (links followed) is a regular file this process may execute.
bool IsExecutableFile(const std::string& path);

// The absolute path of the running program's executable; empty when the system does not say.
std::string OwnExecutablePath();

// Replaces the process with `arguments[0]` run with `arguments` (execv, never a shell).
// Returns only on failure, with errno set.
void ExecProgram(const std::vector<std::string>& arguments);

// True when the running program has root's rights (effective user id 0).
bool RunningAsRoot();
