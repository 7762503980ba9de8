// SPDX-License-Identifier: GPL-3.0-or-later
// The install-location file VanexaTracker in the per-user configuration folder, and the rule
// that finds the install folder (the folder holding rcm.cfg and the help file).
#pragma once

#include "platform/ExclusiveFile.h"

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

// Replaces the content of VanexaTracker with DataFolder(), without a line break. Creates both
// folders when needed (mode 0700). Throws FileError naming the file or folder when either cannot
// be created or written, or while a right-click run holds the file.
void WriteInstallLocation();

// The first line of VanexaTracker. Throws FileError naming the file when it is missing,
// cannot be read, or is held by a right-click run.
std::string ReadInstallLocation();

// In right-click mode ReadInstallLocation(); otherwise DataFolder(), created (0700) when missing,
// whatever the current directory is. Throws as ReadInstallLocation does, or FileError naming the
// folder when it is unknown or cannot be created.
std::string GetInstallFolder(bool rightClickMode);

// Holds VanexaTracker open under an exclusive lock for as long as it lives (a right-click run),
// so that a second run cannot read it meanwhile. The constructor throws FileError as
// ReadInstallLocation does.
class InstallLocationLock {
public:
    InstallLocationLock();
    const std::string& Folder() const noexcept { return m_strFolder; }

private:
    ExclusiveFile m_file;
    std::string m_strFolder;
};
