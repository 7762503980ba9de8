// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own folders a shredder must reach (the Trash of each mounted volume) and the file
// steps that replace one of the desktop's lists without ever leaving it half written.
#pragma once

#include <string>
#include <system_error>
#include <vector>

// The per-volume trash folders of the user on the mounted file systems, where freedesktop
// desktops keep them: TOP/.Trash/UID (only when TOP/.Trash is a real folder, not a link,
// with the sticky bit) and TOP/.Trash-UID. Only folders that exist and the user can write are
// returned, each once, in mount order; `except` (the home trash) is left out.
std::vector<std::string> VolumeTrashFolders(const std::string& except);

// Creates `path` (never replacing anything, never through a link) with `mode`, writes `content`
// and syncs it. On failure the file is removed again and the error returned.
std::error_code WriteNewFile(const std::string& path, const std::string& content, unsigned mode);

// Swaps the entries `a` and `b` of one folder in one step (renameat2 RENAME_EXCHANGE): a reader
// sees either the old or the new file at each name, never none.
std::error_code ExchangeEntries(const std::string& a, const std::string& b);
