// The install-location file VanexaTracker in the per-user configuration folder, and the rule
// that finds the install folder (the folder holding rcm.cfg).
#pragma once

#include "platform/ExclusiveFile.h"

#include <string>

// $XDG_CONFIG_HOME/vanexa when XDG_CONFIG_HOME is an absolute path, else ~/.config/vanexa.
// Empty when no home folder is known. Only computed; WriteInstallLocation creates it (mode 0700).
std::string ConfigFolder();

// ConfigFolder() + "/VanexaTracker"; throws FileError when no home folder is known.
std::string InstallLocationPath();

// Replaces the content of VanexaTracker with the current directory, without a line break.
// Creates the configuration folder when needed. Throws FileError naming the file when the
// folder or file cannot be created or written, or while a right-click run holds the file.
void WriteInstallLocation();

// The first line of VanexaTracker. Throws FileError naming the file when it is missing,
// cannot be read, or is held by a right-click run.
std::string ReadInstallLocation();

// In right-click mode ReadInstallLocation(); otherwise the current directory as it was when the
// program started, whatever chdir happened since. Throws as ReadInstallLocation does.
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
