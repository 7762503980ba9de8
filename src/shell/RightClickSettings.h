// SPDX-License-Identifier: GPL-3.0-or-later
// The right-click settings file "rcm.cfg" in the install folder: menu entry on/off and the level
// right-click shredding uses.
#pragma once

#include "engine/WipeLevel.h"

#include <optional>
#include <string>
#include <string_view>

struct RightClickSettings {
    bool menuEnabled = true;
    WipeLevel level = WipeLevel::Government;
};

// Name of the settings file inside the install folder.
inline constexpr const char* kRightClickFileName = "rcm.cfg";

// "0" gives Fast, "1" Professional, anything else (also "", "2", " 0") Government.
WipeLevel ParseLevelDigit(std::string_view text);

// Reads folder/rcm.cfg: menuEnabled = line 1 is not exactly "0", level = ParseLevelDigit(line 2).
// A file that is missing or cannot be opened for exclusive read and write is (re)created with
// the default content "1\r\n2" and the defaults are returned; when that creation fails too
// (read-only, locked, a link in its place, no such folder) a FileError is thrown and nothing is
// changed. An existing empty file reads as the defaults and is left as it is.
RightClickSettings LoadRightClickSettings(const std::string& folder);

// The settings of folder/rcm.cfg when anything is there (read, or refused, as by
// LoadRightClickSettings); nullopt when nothing is, and then nothing is created.
std::optional<RightClickSettings> ReadRightClickSettings(const std::string& folder);

// Writes folder/rcm.cfg as exactly 4 bytes: "1" or "0", CR LF, the level digit.
// Throws FileError when the file cannot be created or written.
void SaveRightClickSettings(const std::string& folder, const RightClickSettings& settings);
