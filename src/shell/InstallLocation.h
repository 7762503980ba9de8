// SPDX-License-Identifier: GPL-3.0-or-later
// The install-location file VanexaTracker in the per-user configuration folder, and the rule
// that finds the install folder (the folder holding rcm.cfg and the help file).
#pragma once

#include <chrono>
#include <string>

// $XDG_CONFIG_HOME/vanexa when XDG_CONFIG_HOME is an absolute path, else ~/.config/vanexa.
// Empty when no home folder is known. Only computed; WriteInstallLocation creates it (mode 0700).
std::string ConfigFolder();

// The install folder of a plain start: $XDG_DATA_HOME/vanexa when XDG_DATA_HOME is an absolute
// path, else ~/.local/share/vanexa; empty when no home folder is known. The same whatever folder
// the program was started from, so saved settings never move with the start folder. Only computed.
std::string DataFolder();

// ConfigFolder() + "/VanexaTracker"; throws FileError when no home folder is known.
std::string InstallLocationPath();

// How long a reader or writer of VanexaTracker waits for another run of ours that is reading or
// writing it at that moment, before the file counts as in use by another program.
inline constexpr std::chrono::milliseconds kInstallLocationWait{3000};

// Replaces the content of VanexaTracker with DataFolder(), without a line break. Creates both
// folders when needed (mode 0700). Throws FileError naming the file or folder when either cannot
// be created or written, or when another holder keeps it locked past kInstallLocationWait.
void WriteInstallLocation();

// The first line of VanexaTracker. When there is no VanexaTracker (an account where only the
// file-manager entries were ever set up) the answer is DataFolder(), the folder a plain start
// would record. Throws FileError naming the file when it cannot be read, or stays locked past
// kInstallLocationWait; or naming the folder when no home folder is known.
std::string ReadInstallLocation();

// In right-click mode ReadInstallLocation(), created (0700) when it is the data folder and missing;
// otherwise DataFolder(), created (0700) when missing, whatever the current directory is. Throws as
// ReadInstallLocation does, or FileError naming the folder when it is unknown or cannot be created.
std::string GetInstallFolder(bool rightClickMode);
