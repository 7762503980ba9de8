// SPDX-License-Identifier: GPL-3.0-or-later
// Removes browsing and download history from a Firefox profile's databases, keeping bookmarks
// and keywords, so that no removed row is left readable in the files.
#pragma once

#include <string>
#include <vector>

class ProfileFolder;

struct HistoryCleanResult {
    enum class Outcome {
        Cleaned,    // history removed, files rebuilt
        NoDatabase, // the profile has no places.sqlite: nothing to do
        Damaged,    // damaged or of a layout not known here: left untouched
        Failed,     // the database refused a change (busy, read-only, I/O): rolled back
    };
    Outcome outcome = Outcome::NoDatabase;
    std::string database; // the file the outcome is about
    std::string detail;   // why, for Damaged and Failed: SQLite's message or the system's
};

// Cleans places.sqlite, then favicons.sqlite, in the open profile folder `folder`, which the
// path `profile` (ending in "/") led to; that path only names the files in the result. The
// caller holds the profile lock, so the browser is not running on it. Both files are opened in
// `folder` itself, never by a path that could lead elsewhere: links above the profile do not
// matter, a link in place of either file is not followed (Damaged). Each database is checked
// first (integrity, the tables and columns used); one that fails the check is not changed at
// all. Tables that older Firefox versions lack are skipped. Deleted rows are zeroed
// (secure_delete), the file is rebuilt without free pages (VACUUM) and its write-ahead log
// emptied; temporary data stays in memory.
HistoryCleanResult CleanFirefoxHistory(const ProfileFolder& folder, const std::string& profile);

// The Chromium-family databases, cleaned the same way: opened in the held profile folder
// `folder` (which `profile`, ending in "/", names), checked first (integrity, the tables and
// columns used; a database failing the check is left untouched: Damaged), changed in one
// transaction with secure_delete, then rebuilt by VACUUM.
// History: every row of every table but `meta` (visits, URLs, downloads, search terms,
// segments, clusters and whatever newer versions add beside them).
HistoryCleanResult CleanChromiumHistory(const ProfileFolder& folder, const std::string& profile);
// Favicons: the icons of every page but `keptPages` (the bookmarked ones).
HistoryCleanResult CleanChromiumFavicons(const ProfileFolder& folder, const std::string& profile,
                                         const std::vector<std::string>& keptPages);
// Web Data: the autofill entries typed into forms; addresses, cards and search engines stay.
HistoryCleanResult CleanChromiumAutofill(const ProfileFolder& folder, const std::string& profile);
