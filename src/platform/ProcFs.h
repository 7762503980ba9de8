// SPDX-License-Identifier: GPL-3.0-or-later
// What the system knows about running processes (/proc) and about the user's account.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

// Where the kernel's process file system is mounted; tests pass a tree of their own instead.
inline constexpr const char* kProcRoot = "/proc";

// The IDs of the processes listed under `procRoot` (its all-digit folder names), ascending.
// On failure `ids` is left empty and the error is returned.
std::error_code ListProcessIds(const std::string& procRoot, std::vector<std::uint32_t>& ids);

// The executable file of process `pid`, as its "exe" link names it. The kernel marks an
// executable that was removed or replaced after start (a package update) with " (deleted)";
// that mark is dropped so the name is the one the process was started from. Fails with
// EACCES for a process the caller may not inspect and ENOENT for kernel threads.
std::error_code ReadProcessExecutable(const std::string& procRoot, std::uint32_t pid, std::string& path);

// Whether the calling process can read its own "exe" link, i.e. whether executables can be
// read under `procRoot` at all (some sandboxes and hardened mounts refuse it).
bool CanReadOwnExecutable(const std::string& procRoot);

// The first element of process `pid`'s command line (argv[0], which every user may read).
// Empty for kernel threads and zombies; fails when the process has gone.
std::error_code ReadProcessCommandName(const std::string& procRoot, std::uint32_t pid, std::string& name);

// Whether a process other than this one's descriptor `ownFd` holds the file `device`/`inode`
// open, by its /proc/PID/fd entries. `complete` is false when some process could not be inspected
// (another user's, without privileges): a false answer then covers only the processes seen.
bool FileHeldOpenElsewhere(const std::string& procRoot, std::uint64_t device, std::uint64_t inode, int ownFd,
                           bool& complete);

// The home folder of the calling user's account in the system's user database, or an empty
// string when there is none. Callers try $HOME first.
std::string AccountHomeDirectory();
