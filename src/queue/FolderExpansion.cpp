// SPDX-License-Identifier: GPL-3.0-or-later
// Folder expansion of the Add Job window.
#include "queue/FolderExpansion.h"

#include "platform/Directory.h"

std::error_code ExpandFolder(const std::string& folder, const std::string& title, std::vector<ExpandedJob>& jobs) {
    jobs.clear();
    if (const std::error_code ec = ChangeDirectory(folder))
        return ec;
    std::vector<std::string> names;
    if (const std::error_code ec = ListDirectory(folder, ListKind::Files, names))
        return ec;
    jobs.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        jobs.push_back({title + " (" + std::to_string(i + 1) + ")", JoinPath(folder, names[i])});
    return {};
}

std::string ShortenStatusText(const std::string& text) {
    // Characters, not bytes: paths are UTF-8 here, and a cut inside a character would show as junk.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // continuation byte
        if (characters == kStatusTextLimit)
            return text.substr(0, i) + "...";
        ++characters;
    }
    return text;
}
