// SPDX-License-Identifier: GPL-3.0-or-later
// Removes browsing and download history from a Firefox profile's databases, keeping bookmarks
// and keywords, so that no removed row is left readable in the files.
#pragma once

#include <string>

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
