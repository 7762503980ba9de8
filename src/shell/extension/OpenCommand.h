// SPDX-License-Identifier: GPL-3.0-or-later
// What every file-manager entry runs: start vanexa with "-vnxa PATH" for each selected path.
#pragma once

#include "platform/Executable.h" // ExecProgram, IsExecutableFile, OwnExecutablePath

#include <optional>
#include <string>
#include <vector>

// The selected paths: the newline-separated `uriList` of GNOME Files or Caja when they set
// one (their arguments have "%" codes rewritten, so the list replaces them and must name as
// many files), else `arguments`. Nullopt with `problem` set for a list that cannot be read
// exactly, or an empty argument.
std::optional<std::vector<std::string>> SelectedPaths(const std::vector<std::string>& arguments,
                                                      const std::optional<std::string>& uriList, std::string& problem);

// The argument list for vanexa: `program`, then "-vnxa" and the path made absolute against
// `currentFolder` for each of `paths`, in order, each one argument exactly as given otherwise
// (no shell, no splitting, no unquoting). Nullopt when there is no path.
std::optional<std::vector<std::string>> OpenArguments(const std::string& program, const std::string& currentFolder,
                                                      const std::vector<std::string>& paths);

// The arguments that make vanexa show `text` in a message box and end, shredding nothing.
std::vector<std::string> ErrorArguments(const std::string& program, const std::string& text);

// The vanexa program that belongs to the extension at `extensionPath`: next to it (the build
// tree), else in the bin folder of the same install prefix. Empty when there is none.
std::string FindProgramNear(const std::string& extensionPath);
