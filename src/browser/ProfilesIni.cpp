// SPDX-License-Identifier: GPL-3.0-or-later
// The profile list Firefox keeps in "profiles.ini".
#include "browser/ProfilesIni.h"

namespace {

// Strips spaces, tabs and CR from both ends, so a CR LF line ending leaves no CR in keys or
// values, and a blank line becomes empty.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

std::vector<ProfilesIniEntry> ParseProfilesIni(std::string_view text) {
    std::vector<ProfilesIniEntry> entries;
    bool inProfile = false;
    ProfilesIniEntry current;
    // Keeps the gathered entry only inside a [Profile…] section with a Path=, then resets it, so
    // keys never carry over into the next section.
    const auto endSection = [&] {
        if (inProfile && !current.path.empty())
            entries.push_back(current);
        current = {};
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // Without a final newline the last line is taken whole and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[')) {
            endSection();
            // "[Profile0]" opens a profile section; "[General]", or a header without its closing
            // "]", does not.
            inProfile = line.starts_with("[Profile") && line.ends_with(']');
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        if (key == "Path")
            current.path = std::string(value);
        else if (key == "IsRelative")
            current.isRelative = value == "1";
    }
    // Flushes the last section, which no later header closes.
    endSection();
    return entries;
}
