// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing rcm.cfg.
#include "shell/RightClickSettings.h"

#include "platform/Directory.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileError.h"
#include "platform/OwnFile.h"

namespace {

void writeSettings(ExclusiveFile& file, const RightClickSettings& settings) {
    file.Truncate();
    file.Write(settings.menuEnabled ? "1\r\n" : "0\r\n");
    const char digit = static_cast<char>('0' + static_cast<int>(settings.level));
    file.Write(std::string_view(&digit, 1));
}

// An empty folder (an empty VanexaTracker, an unreadable start folder) would put the file at
// the root of the file system; it is refused instead.
std::string settingsPath(const std::string& folder) {
    if (folder.empty())
        throw FileError(kRightClickFileName, "the install folder is not known");
    return JoinPath(folder, kRightClickFileName);
}

} // namespace

WipeLevel ParseLevelDigit(std::string_view text) {
    if (text == "0")
        return WipeLevel::Fast;
    if (text == "1")
        return WipeLevel::Professional;
    return WipeLevel::Government;
}

RightClickSettings LoadRightClickSettings(const std::string& folder) {
    const std::string path = settingsPath(folder);
    bool usable = true;
    std::vector<std::string> lines;
    try {
        ExclusiveFile file(path, ExclusiveFile::Mode::ReadWrite);
        lines = file.ReadLines(2);
    } catch (const FileError&) {
        usable = false;
    }
    if (usable) {
        RightClickSettings settings;
        settings.menuEnabled = lines[0] != "0";
        settings.level = ParseLevelDigit(lines[1]);
        return settings;
    }
    // Missing or unusable: write the default content. For a locked or read-only file this
    // attempt fails in its turn and the error travels to the caller.
    const RightClickSettings defaults;
    ExclusiveFile file(path, ExclusiveFile::Mode::Create);
    writeSettings(file, defaults);
    return defaults;
}

std::optional<RightClickSettings> ReadRightClickSettings(const std::string& folder) {
    EntryStatus status;
    if (StatEntry(settingsPath(folder), status) == std::errc::no_such_file_or_directory)
        return std::nullopt;
    return LoadRightClickSettings(folder);
}

void SaveRightClickSettings(const std::string& folder, const RightClickSettings& settings) {
    ExclusiveFile file(settingsPath(folder), ExclusiveFile::Mode::Create);
    writeSettings(file, settings);
}
