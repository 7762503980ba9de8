// SPDX-License-Identifier: GPL-3.0-or-later
// Removes browsing and download history from a Firefox profile's databases, keeping bookmarks
// and keywords, so that no removed row is left readable in the files.
#pragma once

#include <string>

struct HistoryCleanResult {
    enum class Outcome {
        Cleaned,    // history removed, files rebuilt
        NoDatabase, // the profile has no places.sqlite: nothing to do
        Damaged,    // damaged or of a layout not known here: left untouched
        Failed,     // the database refused a change (busy, read-only, I/O): rolled back
    };
    Outcome outcome = Outcome::NoDatabase;
    std::string database; // the file the outcome is about
    std::string detail;   // SQLite's message for Damaged and Failed
};

// Cleans places.sqlite, then favicons.sqlite, in the profile folder `profile` (ending in "/").
// The caller holds the profile lock, so the browser is not running on it. Each database is
// checked first (integrity, the tables and columns used); one that fails the check is not
// changed at all. Tables that older Firefox versions lack are skipped. Deleted rows are zeroed
// (secure_delete), the file is rebuilt without free pages (VACUUM) and its write-ahead log
// emptied; temporary data stays in memory.
HistoryCleanResult CleanFirefoxHistory(const std::string& profile);
