// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop program reaches the file-manager extension (vanexa-shell-extension), which
// adds or removes the "Vanexa it" entry of the file managers' right-click menus.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kShellExtensionName = "vanexa-shell-extension";

// `vanexa --vanexa-it-error TEXT`: the extension could not take the selection over; vanexa shows
// TEXT the way it shows its own file errors and ends without shredding anything.
inline constexpr const char* kShellErrorSwitch = "--vanexa-it-error";

// The extension for a program whose executable lies in `programFolder`: next to it (the build
// tree), else in the libexec folder of the same install prefix (../libexec/vanexa/). Empty when
// neither holds an executable file of that name.
std::string FindShellExtension(const std::string& programFolder);

// Arguments for the extension after Save and Exit: it records `programPath` (the running
// vanexa, absolute) in the entries it writes, then registers or unregisters them. The caller
// starts it detached with these as a list, never through a shell.
std::vector<std::string> ShellExtensionArguments(bool menuEnabled, const std::string& programPath);
