// SPDX-License-Identifier: GPL-3.0-or-later
// The profile list Firefox keeps in "profiles.ini".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProfilesIniEntry {
    std::string path;        // Path= as written
    bool isRelative = false; // IsRelative=1: `path` is below the folder holding profiles.ini
    bool operator==(const ProfilesIniEntry&) const = default;
};

// The profiles that the text of a profiles.ini names: every [Profile…] section with a non-empty
// Path=, in file order. Lines end in LF or CR LF; blanks around keys and values are ignored;
// any other section ([General], [Install…]) and malformed lines are skipped. Never fails: text
// that is not an ini file gives no entries.
std::vector<ProfilesIniEntry> ParseProfilesIni(std::string_view text);
