// SPDX-License-Identifier: GPL-3.0-or-later
// VanexaTracker and the install folder.
#include "shell/InstallLocation.h"

#include "platform/Directory.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileError.h"
#include "platform/OwnFile.h"
#include "platform/ProcFs.h"

#include <cstdlib>

namespace {

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// $<xdgVariable>/vanexa when the variable holds an absolute path (relative ones are invalid
// by the XDG rules), else ~/<fallback>/vanexa; empty without a home folder.
std::string userFolder(const char* xdgVariable, const char* fallback) {
    const std::string xdg = envValue(xdgVariable);
    if (!xdg.empty() && xdg.front() == '/')
        return JoinPath(xdg, "vanexa");
    std::string home = envValue("HOME");
    if (home.empty())
        home = AccountHomeDirectory();
    if (home.empty())
        return {};
    return JoinPath(JoinPath(home, fallback), "vanexa");
}

std::string existingDataFolder() {
    const std::string folder = DataFolder();
    if (folder.empty())
        throw FileError("rcm.cfg", "no home folder is known for this user");
    MakeFolders(folder);
    return folder;
}

} // namespace

std::string ConfigFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::string DataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::string InstallLocationPath() {
    const std::string folder = ConfigFolder();
    if (folder.empty())
        throw FileError("VanexaTracker", "no home folder is known for this user");
    return JoinPath(folder, "VanexaTracker");
}

void WriteInstallLocation() {
    const std::string path = InstallLocationPath();
    const std::string folder = existingDataFolder();
    MakeFolders(ConfigFolder());
    ExclusiveFile file(path, ExclusiveFile::Mode::Create, kInstallLocationWait);
    file.Truncate();
    file.Write(folder); // Linux has no short names: the path as it is, no line break
}

std::string ReadInstallLocation() {
    const std::string path = InstallLocationPath();
    EntryStatus status;
    if (StatEntry(path, status) == std::errc::no_such_file_or_directory) {
        const std::string folder = DataFolder();
        if (folder.empty())
            throw FileError("rcm.cfg", "no home folder is known for this user");
        return folder;
    }
    // Held only for this one read: a run in progress never keeps another one out.
    ExclusiveFile file(path, ExclusiveFile::Mode::Read, kInstallLocationWait);
    return file.ReadLines(1).front();
}

std::string GetInstallFolder(bool rightClickMode) {
    if (!rightClickMode)
        return existingDataFolder();
    const std::string folder = ReadInstallLocation();
    if (folder == DataFolder())
        MakeFolders(folder);
    return folder;
}
