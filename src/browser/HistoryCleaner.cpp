// SPDX-License-Identifier: GPL-3.0-or-later
// Removes browsing and download history from a Firefox profile's databases, keeping bookmarks
// and keywords, so that no removed row is left readable in the files.
#include "browser/HistoryCleaner.h"

#include "platform/ProfileFolder.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include <sqlite3.h>

namespace {

using Schema = std::map<std::string, std::set<std::string>>; // table -> columns

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct Failure {
    HistoryCleanResult::Outcome outcome;
    std::string detail;
};

std::string message(sqlite3* db) {
    return sqlite3_errmsg(db);
}

// Runs `sql` (one or more statements); returns SQLite's message on failure, "" on success.
std::string exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return {};
    std::string text = error ? error : message(db);
    sqlite3_free(error);
    return text;
}

// The first column of every row of `sql`, as text.
bool queryColumn(sqlite3* db, const std::string& sql, std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        error = message(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        error = message(db);
        return false;
    }
    return true;
}

// SQLite's stock file layer makes a database's name "full" by resolving every link in it, then
// opens the name it made: a name through the held profile folder (ProfileFolder::PathOf) would
// turn back into a path that can lead elsewhere, and SQLITE_OPEN_NOFOLLOW refuses a link anywhere
// in the path, so a home or profile behind a link could not be cleaned. This layer is the stock
// one taking an absolute name as it is. Its opens still refuse a link as the last component
// (O_NOFOLLOW), the journal and the write-ahead log included, which land beside the database.
const char* heldFolderVfs() {
    static const char* const name = []() -> const char* {
        static sqlite3_vfs vfs;
        const sqlite3_vfs* stock = sqlite3_vfs_find("unix");
        if (!stock)
            return nullptr;
        vfs = *stock;
        vfs.pNext = nullptr;
        vfs.zName = "vanexa-held-folder";
        vfs.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* out) {
            const std::size_t length = std::strlen(path);
            if (path[0] != '/' || length >= static_cast<std::size_t>(size))
                return SQLITE_CANTOPEN;
            std::memcpy(out, path, length + 1);
            return SQLITE_OK;
        };
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
    }();
    return name;
}

// SQLite's message for a failed open, with the system's reason when there is one.
std::string openMessage(sqlite3* db) {
    std::string text = message(db);
    if (const int error = sqlite3_system_errno(db); error != 0)
        text += " (" + std::error_code(error, std::generic_category()).message() + ")";
    return text;
}

// Why `name` in the profile cannot be opened as a database: a link or anything but a regular
// file is left alone, other errors are the system's.
Failure refusal(const std::error_code& error) {
    if (error == std::errc::too_many_symbolic_link_levels)
        return {HistoryCleanResult::Outcome::Damaged, "the name is a symbolic link, which is not followed"};
    if (error == std::errc::invalid_argument)
        return {HistoryCleanResult::Outcome::Damaged, "not a regular file"};
    return {HistoryCleanResult::Outcome::Failed, error.message()};
}

// Whether the database `schema` of `db` is the file `name` of `folder` that was looked at before
// it was opened, and still stands under that name.
std::optional<Failure> checkSameFile(sqlite3* db, const char* schema, const ProfileFolder& folder, const char* name,
                                     const FileIdentity& expected) {
    int moved = 1;
    FileIdentity now;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved != 0 ||
        folder.IdentityOf(name, now) || now != expected)
        return Failure{HistoryCleanResult::Outcome::Failed, "the file was replaced while it was being opened"};
    return std::nullopt;
}

// Opens `name` in `folder` read-write (never through a link in its place, never by a path that
// could lead elsewhere), checks that it is the file `identity` and sound, and reads its schema.
// Opening folds a write-ahead log left by a crash into what is read.
std::optional<Failure> openChecked(const ProfileFolder& folder, const char* name, const FileIdentity& identity, Db& db,
                                   Schema& schema) {
    const char* vfs = heldFolderVfs();
    if (!vfs)
        return Failure{HistoryCleanResult::Outcome::Failed, "SQLite lacks its unix file layer"};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(folder.PathOf(name).c_str(), &raw, SQLITE_OPEN_READWRITE, vfs);
    db.reset(raw);
    if (rc != SQLITE_OK)
        return Failure{HistoryCleanResult::Outcome::Failed, raw ? openMessage(raw) : "out of memory"};
    if (auto failure = checkSameFile(raw, "main", folder, name, identity))
        return failure;
    sqlite3_busy_timeout(raw, 2000);
    std::vector<std::string> rows;
    std::string error;
    if (!queryColumn(raw, "PRAGMA quick_check", rows, error))
        return Failure{HistoryCleanResult::Outcome::Damaged, error};
    if (rows.size() != 1 || rows[0] != "ok")
        return Failure{HistoryCleanResult::Outcome::Damaged, rows.empty() ? "integrity check failed" : rows[0]};
    std::vector<std::string> tables;
    if (!queryColumn(raw, "SELECT name FROM main.sqlite_master WHERE type = 'table'", tables, error))
        return Failure{HistoryCleanResult::Outcome::Damaged, error};
    for (const auto& table : tables) {
        std::vector<std::string> columns;
        if (!queryColumn(raw, "SELECT name FROM pragma_table_info('" + table + "')", columns, error))
            return Failure{HistoryCleanResult::Outcome::Damaged, error};
        schema[table].insert(columns.begin(), columns.end());
    }
    return std::nullopt;
}

bool hasColumns(const Schema& schema, const std::string& table, std::initializer_list<const char*> columns) {
    const auto found = schema.find(table);
    if (found == schema.end())
        return false;
    for (const char* column : columns) {
        if (found->second.count(column) == 0)
            return false;
    }
    return true;
}

// Runs the statements in one transaction, then rebuilds the file and empties its log.
std::optional<Failure> applyAndCompact(sqlite3* db, const std::vector<std::string>& statements) {
    if (auto error = exec(db, "PRAGMA temp_store = MEMORY; PRAGMA secure_delete = ON; PRAGMA foreign_keys = OFF;");
        !error.empty())
        return Failure{HistoryCleanResult::Outcome::Failed, error};
    if (auto error = exec(db, "BEGIN IMMEDIATE"); !error.empty())
        return Failure{HistoryCleanResult::Outcome::Failed, error};
    for (const auto& statement : statements) {
        if (auto error = exec(db, statement); !error.empty()) {
            exec(db, "ROLLBACK");
            return Failure{HistoryCleanResult::Outcome::Failed, error};
        }
    }
    if (auto error = exec(db, "COMMIT"); !error.empty()) {
        exec(db, "ROLLBACK");
        return Failure{HistoryCleanResult::Outcome::Failed, error};
    }
    // The rows are zeroed already; VACUUM drops the free pages, the checkpoint empties the log.
    if (auto error = exec(db, "VACUUM; PRAGMA wal_checkpoint(TRUNCATE);"); !error.empty())
        return Failure{HistoryCleanResult::Outcome::Failed, error};
    return std::nullopt;
}

// Visits, downloads, typed input and page metadata out of places.sqlite; the places that a
// bookmark or keyword points at stay, stripped of their visit data.
std::vector<std::string> placesStatements(const Schema& schema) {
    std::vector<std::string> sql;
    sql.push_back("CREATE TEMP TABLE keep_places AS SELECT fk AS id FROM moz_bookmarks WHERE fk IS NOT NULL "
                  "UNION SELECT place_id FROM moz_keywords");
    // Tables an older Firefox lacks are skipped.
    for (const char* table :
         {"moz_historyvisits", "moz_historyvisits_extra", "moz_inputhistory", "moz_places_metadata",
          "moz_places_metadata_search_queries", "moz_previews_tombstones", "moz_newtab_shortcuts_interaction",
          "moz_newtab_story_click", "moz_newtab_story_impression", "moz_annos"}) {
        if (schema.count(table) != 0)
            sql.push_back(std::string("DELETE FROM ") + table);
    }
    if (hasColumns(schema, "moz_places_extra", {"place_id"}))
        sql.push_back("DELETE FROM moz_places_extra WHERE place_id NOT IN (SELECT id FROM keep_places)");
    sql.push_back("DELETE FROM moz_places WHERE id NOT IN (SELECT id FROM keep_places)");

    const auto& places = schema.at("moz_places");
    std::string reset;
    const auto set = [&](const char* column, const char* value) {
        if (places.count(column) == 0)
            return;
        reset += reset.empty() ? "" : ", ";
        reset += std::string(column) + " = " + value;
    };
    set("visit_count", "0");
    set("last_visit_date", "NULL");
    set("typed", "0");
    set("hidden", "0");
    set("description", "NULL");
    set("preview_image_url", "NULL");
    set("site_name", "NULL");
    set("frecency", "CASE WHEN frecency > 0 THEN 1 ELSE frecency END");
    set("recalc_frecency", "1");
    set("alt_frecency", "NULL");
    set("recalc_alt_frecency", "1");
    if (!reset.empty())
        sql.push_back("UPDATE moz_places SET " + reset);

    if (hasColumns(schema, "moz_origins", {"id"}) && places.count("origin_id") != 0) {
        sql.push_back("DELETE FROM moz_origins WHERE id NOT IN "
                      "(SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL)");
        std::string origins;
        for (const auto& [column, value] :
             std::vector<std::pair<const char*, const char*>>{{"frecency", "-1"},
                                                              {"recalc_frecency", "1"},
                                                              {"alt_frecency", "NULL"},
                                                              {"recalc_alt_frecency", "1"},
                                                              {"block_until_ms", "NULL"},
                                                              {"block_pages_until_ms", "NULL"}}) {
            if (schema.at("moz_origins").count(column) != 0)
                origins += (origins.empty() ? "" : ", ") + std::string(column) + " = " + value;
        }
        if (!origins.empty())
            sql.push_back("UPDATE moz_origins SET " + origins);
    }
    if (hasColumns(schema, "moz_meta", {"key"}))
        sql.push_back("DELETE FROM moz_meta WHERE key LIKE 'origin_%'"); // frecency statistics, recomputed
    sql.push_back("DROP TABLE keep_places");
    return sql;
}

// Icons of pages that are no longer in places.sqlite (attached as "p").
std::vector<std::string> faviconStatements(const Schema& places) {
    std::vector<std::string> sql{
        "DELETE FROM moz_pages_w_icons WHERE page_url NOT IN (SELECT url FROM p.moz_places)",
        "DELETE FROM moz_icons_to_pages WHERE page_id NOT IN (SELECT id FROM moz_pages_w_icons)",
        "DELETE FROM moz_icons WHERE root = 0 AND id NOT IN (SELECT icon_id FROM moz_icons_to_pages)",
    };
    if (hasColumns(places, "moz_origins", {"prefix", "host"}))
        sql.push_back("DELETE FROM moz_icons WHERE root = 1 AND NOT EXISTS (SELECT 1 FROM p.moz_origins o WHERE "
                      "substr(moz_icons.icon_url, 1, length(o.prefix || o.host) + 1) = o.prefix || o.host || '/')");
    return sql;
}

HistoryCleanResult result(HistoryCleanResult::Outcome outcome, const std::string& database,
                          const std::string& detail = {}) {
    return {outcome, database, detail};
}

} // namespace

HistoryCleanResult CleanFirefoxHistory(const ProfileFolder& folder, const std::string& profile) {
    using Outcome = HistoryCleanResult::Outcome;
    const char* const placesName = "places.sqlite";
    const char* const iconsName = "favicons.sqlite";
    const std::string placesPath = profile + placesName;
    FileIdentity placesId;
    if (const auto error = folder.IdentityOf(placesName, placesId)) {
        if (error == std::errc::no_such_file_or_directory)
            return result(Outcome::NoDatabase, placesPath);
        const Failure failure = refusal(error);
        return result(failure.outcome, placesPath, failure.detail);
    }

    // Both databases are checked before either is changed.
    Db places;
    Schema placesSchema;
    if (auto failure = openChecked(folder, placesName, placesId, places, placesSchema))
        return result(failure->outcome, placesPath, failure->detail);
    if (!hasColumns(placesSchema, "moz_places", {"id", "url"}) || !hasColumns(placesSchema, "moz_bookmarks", {"fk"}) ||
        !hasColumns(placesSchema, "moz_keywords", {"place_id"}))
        return result(Outcome::Damaged, placesPath, "unknown layout");

    const std::string iconsPath = profile + iconsName;
    FileIdentity iconsId;
    Db icons;
    if (const auto error = folder.IdentityOf(iconsName, iconsId); error != std::errc::no_such_file_or_directory) {
        if (error) {
            const Failure failure = refusal(error);
            return result(failure.outcome, iconsPath, failure.detail);
        }
        Schema iconsSchema;
        if (auto failure = openChecked(folder, iconsName, iconsId, icons, iconsSchema))
            return result(failure->outcome, iconsPath, failure->detail);
        if (!hasColumns(iconsSchema, "moz_icons", {"id", "icon_url", "root"}) ||
            !hasColumns(iconsSchema, "moz_pages_w_icons", {"id", "page_url"}) ||
            !hasColumns(iconsSchema, "moz_icons_to_pages", {"page_id", "icon_id"}))
            return result(Outcome::Damaged, iconsPath, "unknown layout");
    }

    if (auto failure = applyAndCompact(places.get(), placesStatements(placesSchema)))
        return result(failure->outcome, placesPath, failure->detail);
    if (sqlite3_close(places.release()) != SQLITE_OK)
        return result(Outcome::Failed, placesPath, "cannot close");

    if (icons) {
        sqlite3_stmt* attach = nullptr;
        if (sqlite3_prepare_v2(icons.get(), "ATTACH DATABASE ?1 AS p", -1, &attach, nullptr) != SQLITE_OK)
            return result(Outcome::Failed, iconsPath, message(icons.get()));
        const std::string attached = folder.PathOf(placesName);
        sqlite3_bind_text(attach, 1, attached.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE)
            return result(Outcome::Failed, iconsPath, openMessage(icons.get()));
        if (auto failure = checkSameFile(icons.get(), "p", folder, placesName, placesId))
            return result(failure->outcome, placesPath, failure->detail);
        if (auto failure = applyAndCompact(icons.get(), faviconStatements(placesSchema)))
            return result(failure->outcome, iconsPath, failure->detail);
        exec(icons.get(), "DETACH DATABASE p");
    }
    return result(Outcome::Cleaned, placesPath);
}

namespace {

// One Chromium database `name` of the profile: checked by `known`, then changed by the
// statements `plan` makes from its schema.
HistoryCleanResult cleanOne(const ProfileFolder& folder, const std::string& profile, const char* name,
                            const std::function<bool(const Schema&)>& known,
                            const std::function<std::vector<std::string>(const Schema&)>& plan) {
    using Outcome = HistoryCleanResult::Outcome;
    const std::string path = profile + name;
    FileIdentity id;
    if (const auto error = folder.IdentityOf(name, id)) {
        if (error == std::errc::no_such_file_or_directory)
            return result(Outcome::NoDatabase, path);
        const Failure failure = refusal(error);
        return result(failure.outcome, path, failure.detail);
    }
    Db db;
    Schema schema;
    if (auto failure = openChecked(folder, name, id, db, schema))
        return result(failure->outcome, path, failure->detail);
    if (!known(schema))
        return result(Outcome::Damaged, path, "unknown layout");
    if (auto failure = applyAndCompact(db.get(), plan(schema)))
        return result(failure->outcome, path, failure->detail);
    if (sqlite3_close(db.release()) != SQLITE_OK)
        return result(Outcome::Failed, path, "cannot close");
    return result(Outcome::Cleaned, path);
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

} // namespace

HistoryCleanResult CleanChromiumHistory(const ProfileFolder& folder, const std::string& profile) {
    return cleanOne(
        folder, profile, "History",
        [](const Schema& schema) {
            return hasColumns(schema, "urls", {"id", "url", "title"}) &&
                   hasColumns(schema, "visits", {"id", "url", "visit_time"}) &&
                   hasColumns(schema, "meta", {"key", "value"});
        },
        [](const Schema& schema) {
            // Every table holds history but the version record; sqlite_sequence only numbers rows.
            std::vector<std::string> sql;
            for (const auto& entry : schema) {
                const std::string& table = entry.first;
                if (table != "meta" && !table.starts_with("sqlite_"))
                    sql.push_back("DELETE FROM \"" + table + "\"");
            }
            return sql;
        });
}

HistoryCleanResult CleanChromiumFavicons(const ProfileFolder& folder, const std::string& profile,
                                         const std::vector<std::string>& keptPages) {
    return cleanOne(
        folder, profile, "Favicons",
        [](const Schema& schema) {
            return hasColumns(schema, "favicons", {"id", "url"}) &&
                   hasColumns(schema, "favicon_bitmaps", {"id", "icon_id"}) &&
                   hasColumns(schema, "icon_mapping", {"page_url", "icon_id"});
        },
        [&keptPages](const Schema&) {
            std::vector<std::string> sql{"CREATE TEMP TABLE keep_pages (url TEXT PRIMARY KEY)"};
            for (const auto& page : keptPages)
                sql.push_back("INSERT OR IGNORE INTO keep_pages VALUES (" + quoted(page) + ")");
            sql.push_back("DELETE FROM icon_mapping WHERE page_url NOT IN (SELECT url FROM keep_pages)");
            sql.push_back("DELETE FROM favicons WHERE id NOT IN (SELECT icon_id FROM icon_mapping)");
            sql.push_back("DELETE FROM favicon_bitmaps WHERE icon_id NOT IN (SELECT id FROM favicons)");
            sql.push_back("DROP TABLE keep_pages");
            return sql;
        });
}

HistoryCleanResult CleanChromiumAutofill(const ProfileFolder& folder, const std::string& profile) {
    return cleanOne(
        folder, profile, "Web Data",
        [](const Schema& schema) {
            return hasColumns(schema, "autofill", {"name", "value"}) && hasColumns(schema, "meta", {"key", "value"});
        },
        [](const Schema&) { return std::vector<std::string>{"DELETE FROM autofill"}; });
}
