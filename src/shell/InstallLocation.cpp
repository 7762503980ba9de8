// VanexaTracker and the install folder.
#include "shell/InstallLocation.h"

#include "platform/Directory.h"
#include "platform/FileError.h"
#include "platform/ProcFs.h"

#include <cstdlib>

namespace {

// The current directory at program start, read once before main runs (and at the latest on the
// first call), so later chdir calls of the Add Job window or the wizard never move it.
const std::string& startFolder() {
    static const std::string folder = CurrentDirectory();
    return folder;
}
[[maybe_unused]] const bool g_bStartFolderTaken = (startFolder(), true);

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string ConfigFolder() {
    const std::string xdg = envValue("XDG_CONFIG_HOME");
    if (!xdg.empty() && xdg.front() == '/')
        return JoinPath(xdg, "vanexa");
    std::string home = envValue("HOME");
    if (home.empty())
        home = AccountHomeDirectory();
    if (home.empty())
        return {};
    return JoinPath(JoinPath(home, ".config"), "vanexa");
}

std::string InstallLocationPath() {
    const std::string folder = ConfigFolder();
    if (folder.empty())
        throw FileError("VanexaTracker", "no home folder is known for this user");
    return JoinPath(folder, "VanexaTracker");
}

void WriteInstallLocation() {
    const std::string path = InstallLocationPath();
    const std::string folder = CurrentDirectoryOrThrow(path);
    MakeFolders(ConfigFolder());
    ExclusiveFile file(path, ExclusiveFile::Mode::Create);
    file.Truncate();
    file.Write(folder); // Linux has no short names: the path as it is, no line break
}

InstallLocationLock::InstallLocationLock() : m_file(InstallLocationPath(), ExclusiveFile::Mode::Read) {
    m_strFolder = m_file.ReadLines(1).front();
}

std::string ReadInstallLocation() {
    const InstallLocationLock lock;
    return lock.Folder();
}

std::string GetInstallFolder(bool rightClickMode) {
    if (rightClickMode)
        return ReadInstallLocation();
    return startFolder();
}
