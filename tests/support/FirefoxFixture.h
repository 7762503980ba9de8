// SPDX-License-Identifier: GPL-3.0-or-later
// A real Firefox ESR 153 profile (made by tools/firefox-profile.py) for the cleaning tests:
// fresh copies of it, marker scans over every byte of a tree, and database checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace firefoxtest {

namespace fs = std::filesystem;

// What the fixture's pages left behind, by the kind of trace that holds them.
inline constexpr const char* kHistoryMarker = "VNXHIST";  // page URLs and titles, a download
inline constexpr const char* kFormMarker = "VNXFORM";     // a typed form value
inline constexpr const char* kCookieMarker = "VNXCOOKIE"; // a persistent cookie
inline constexpr const char* kSiteDataMarker = "VNXSITE"; // localStorage, IndexedDB, CacheStorage
inline constexpr const char* kCacheMarker = "VNXCACHE";   // a cached page body
inline constexpr const char* kAllMarkers[] = {kHistoryMarker, kFormMarker, kCookieMarker, kSiteDataMarker,
                                              kCacheMarker};

inline const char* const kProfileName = "vnx.default";

// The home folder of the copy: .config/mozilla/firefox/vnx.default and .cache/mozilla/firefox/vnx.default.
inline fs::path profileOf(const fs::path& home) {
    return home / ".config/mozilla/firefox" / kProfileName;
}
inline fs::path cacheOf(const fs::path& home) {
    return home / ".cache/mozilla/firefox" / kProfileName;
}

// Copies the extracted fixture's home folder to `home` (links copied as links).
inline void copyFixture(const fs::path& home) {
    fs::copy(FIREFOX_FIXTURE_HOME, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes one LZ4 block (the format inside Firefox's "mozLz40\0" files); stops at bad input.
inline std::string decodeLz4Block(const std::string& in) {
    std::string out;
    std::size_t i = 0;
    const auto length = [&](std::size_t base) {
        if (base != 15)
            return base;
        while (i < in.size()) {
            const auto byte = static_cast<unsigned char>(in[i++]);
            base += byte;
            if (byte != 255)
                break;
        }
        return base;
    };
    while (i < in.size()) {
        const auto token = static_cast<unsigned char>(in[i++]);
        const std::size_t literals = length(token >> 4);
        if (i + literals > in.size())
            break;
        out.append(in, i, literals);
        i += literals;
        if (i + 2 > in.size())
            break; // the last sequence has literals only
        const std::size_t offset = static_cast<unsigned char>(in[i]) | static_cast<unsigned char>(in[i + 1]) << 8;
        i += 2;
        const std::size_t match = length(token & 15) + 4;
        if (offset == 0 || offset > out.size())
            break;
        for (std::size_t k = 0; k < match; ++k)
            out.push_back(out[out.size() - offset]);
    }
    return out;
}

// The file's bytes, plus its decoded content when it is a mozLz4 file.
inline std::string contentOf(const fs::path& file) {
    std::string bytes = readBytes(file);
    static const std::string magic("mozLz40\0", 8);
    if (bytes.size() > 12 && bytes.compare(0, 8, magic) == 0)
        bytes += decodeLz4Block(bytes.substr(12));
    return bytes;
}

inline std::string utf16le(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// The regular files under `root` holding `marker` as UTF-8 or UTF-16LE text, directly or
// inside mozLz4 content.
inline std::vector<std::string> filesHolding(const fs::path& root, const std::string& marker) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file(/*follows links*/) || entry.is_symlink())
            continue;
        const std::string content = contentOf(entry.path());
        if (content.find(marker) != std::string::npos || content.find(utf16le(marker)) != std::string::npos)
            found.push_back(fs::relative(entry.path(), root).string());
    }
    return found;
}

// Every regular file under `root` with its bytes (links as their target text).
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[name] = readBytes(entry.path());
        else
            files[name] = "<folder>";
    }
    return files;
}

// The first column of each row of `sql` on the database `file` (opened read-only); an
// "error: …" row when it cannot be run.
inline std::vector<std::string> query(const fs::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("error: ") + (db ? sqlite3_errmsg(db) : "open"));
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// What must survive every cleaning: both bookmarks, the keyword, the saved login and sound
// databases. Returns the problems found, empty when all is kept.
inline std::vector<std::string> keptDataProblems(const fs::path& profile, const std::string& fixtureLogins,
                                                 const std::string& fixtureKeys) {
    std::vector<std::string> problems;
    const auto bookmarks =
        query(profile / "places.sqlite", "SELECT p.url FROM moz_bookmarks b JOIN moz_places p ON p.id = b.fk "
                                         "WHERE p.url LIKE 'http://127.0.0.1:%' ORDER BY p.url");
    if (bookmarks.size() != 2 || bookmarks[0].find("/bookmarked.html") == std::string::npos ||
        bookmarks[1].find("/never-visited.html") == std::string::npos)
        problems.push_back("bookmarks lost");
    const auto keyword =
        query(profile / "places.sqlite", "SELECT p.url FROM moz_keywords k JOIN moz_places p ON p.id = k.place_id "
                                         "WHERE k.keyword = 'vnxkw'");
    if (keyword.size() != 1 || keyword[0].find("/never-visited.html") == std::string::npos)
        problems.push_back("keyword lost");
    if (readBytes(profile / "logins.json") != fixtureLogins || readBytes(profile / "key4.db") != fixtureKeys)
        problems.push_back("saved login changed");
    for (const char* db : {"places.sqlite", "favicons.sqlite"}) {
        if (fs::exists(profile / db) && query(profile / db, "PRAGMA integrity_check") != std::vector<std::string>{"ok"})
            problems.push_back(std::string(db) + " fails its integrity check");
    }
    return problems;
}

} // namespace firefoxtest
