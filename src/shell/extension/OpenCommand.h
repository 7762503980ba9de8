// What every file-manager entry runs: start vanexa with "-vnxa PATH" for each selected path.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The argument list for vanexa: `program`, then "-vnxa" and the path made absolute against
// `currentFolder` for each of `paths`, in order, each one argument exactly as given otherwise
// (no shell, no splitting, no unquoting). Empty paths are dropped; nullopt when none is left.
std::optional<std::vector<std::string>> OpenArguments(const std::string& program, const std::string& currentFolder,
                                                      const std::vector<std::string>& paths);

// Replaces the process with `arguments[0]` run with `arguments` (execv, never a shell).
// Returns only on failure, with errno set.
void ExecProgram(const std::vector<std::string>& arguments);

// The vanexa program that belongs to the extension at `extensionPath`: next to it (the build
// tree), else in the bin folder of the same install prefix. Empty when there is none.
std::string FindProgramNear(const std::string& extensionPath);

// Whether `path` is a regular file the caller may execute.
bool IsExecutableFile(const std::string& path);

// The absolute path of the running executable, or empty.
std::string OwnExecutablePath();
