// SPDX-License-Identifier: GPL-3.0-or-later
// The Chromium-family browsers' profile locations and the sweep that removes their traces.
#include "browser/ChromiumTraces.h"

#include "browser/HistoryCleaner.h"
#include "platform/Directory.h"
#include "platform/FileTree.h"
#include "platform/ProcFs.h"
#include "platform/ProfileFolder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <leveldb/db.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace {

// An unset variable and one set to an empty value both come back as an empty string, so callers
// treat the two alike.
std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Trailing slashes are trimmed and exactly one is put back, because callers append names straight
// after the result (place.data + "Preferences"); for example "/home/u/.config/chromium//" becomes
// "/home/u/.config/chromium/".
std::string withSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path + "/";
}

// $XDG_CONFIG_HOME or $XDG_CACHE_HOME when absolute, otherwise `fallback` under the home.
std::string xdgFolder(const char* variable, const std::string& home, const char* fallback) {
    // A relative or empty variable is ignored. With an empty home the result is empty, which
    // resolve turns into an empty place that ChromiumUserDataFolders then drops.
    std::string folder = environmentValue(variable);
    if (!folder.starts_with('/'))
        folder = home.empty() ? std::string() : JoinPath(home, fallback);
    return folder;
}

// A profile folder's name as Chromium makes them: "Default", "Profile 3", also "Guest Profile".
bool isProfileFolderName(const std::string& name) {
    // Only "Default" or "Profile " followed by at least one digit and nothing but digits passes:
    // "Profile 3" and "Profile 12" pass, while "Profile " and "Profile 3a" do not.
    if (name == "Default")
        return true;
    const std::string prefix = "Profile ";
    return name.size() > prefix.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The names come from Local State and are appended to the user-data path in FindChromiumProfiles,
// so anything that could name the folder itself, its parent or a deeper path is refused.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Walks a bookmark tree depth first. Only nodes whose type is "url" give a URL; folders are
// entered through their "children" array, and anything that is not an object is ignored.
void collectUrls(const nlohmann::json& node, std::vector<std::string>& urls) {
    if (!node.is_object())
        return;
    if (const auto url = node.find("url"); url != node.end() && url->is_string() && node.value("type", "") == "url")
        urls.push_back(url->get<std::string>());
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children)
            collectUrls(child, urls);
    }
}

// readBuckets matches this as the prefix of a storage key, LevelDbHoldsExtensionKeys as a
// substring anywhere in a key.
const char* const kExtensionScheme = "chrome-extension://";

// Each bucket folder of WebStorage with whether an extension owns it, from its QuotaManager
// database (read only). False when that cannot be read.
bool readBuckets(const std::string& database, std::map<std::string, bool>& buckets, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(database.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The guard closes the handle on every return, including the failed open, where SQLite may
    // still have handed one back.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        // A null handle after a failed open means SQLite could not even allocate one.
        error = raw ? sqlite3_errmsg(raw) : "out of memory";
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT id, storage_key FROM buckets", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(raw);
        return false;
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = sqlite3_column_text(statement, 1);
        const std::string storageKey = key ? reinterpret_cast<const char*>(key) : "";
        // The key is the bucket id as decimal text, which is how the bucket folders under
        // WebStorage are named. A null storage key counts as not an extension's.
        buckets[std::to_string(sqlite3_column_int64(statement, 0))] = storageKey.starts_with(kExtensionScheme);
    }
    sqlite3_finalize(statement);
    // Any stop other than SQLITE_DONE is a failure. The rows read before it stay in the map, but
    // the caller removes nothing when false comes back.
    if (step != SQLITE_DONE) {
        error = sqlite3_errmsg(raw);
        return false;
    }
    return true;
}

} // namespace

// HOME is tried first, then the account's home. For example, with XDG_CONFIG_HOME unset and
// HOME=/home/u, config("chromium") resolves to "/home/u/.config/chromium/". A place whose data
// folder cannot be resolved is left out, while an empty cache folder is kept as it is.
std::vector<UserDataFolders> ChromiumUserDataFolders(const BrowserRow& browser) {
    std::string home = environmentValue("HOME");
    if (home.empty())
        home = AccountHomeDirectory();
    const std::string configHome = xdgFolder("XDG_CONFIG_HOME", home, ".config");
    const std::string cacheHome = xdgFolder("XDG_CACHE_HOME", home, ".cache");
    const auto resolve = [&](const Place& place) -> std::string {
        const std::string& base = place.base == PlaceBase::ConfigHome  ? configHome
                                  : place.base == PlaceBase::CacheHome ? cacheHome
                                                                       : home;
        return base.empty() ? std::string() : withSlash(JoinPath(base, place.path));
    };
    std::vector<UserDataFolders> folders;
    for (const UserDataPlace& place : browser.places) {
        std::string data = resolve(place.data);
        if (!data.empty())
            folders.push_back({std::move(data), resolve(place.cache)});
    }
    return folders;
}

std::vector<std::string> ParseLocalStateProfiles(const std::string& text) {
    std::vector<std::string> names;
    // With exceptions off, bad JSON parses to a discarded value that is not an object, so the
    // function returns an empty list instead of throwing.
    const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    if (!state.is_object())
        return names;
    const auto profile = state.find("profile");
    if (profile == state.end() || !profile->is_object())
        return names;
    const auto cache = profile->find("info_cache");
    if (cache == profile->end() || !cache->is_object())
        return names;
    // The keys of profile.info_cache are the profile folder names; unsafe ones are dropped.
    for (const auto& item : cache->items()) {
        if (isPlainName(item.key()))
            names.push_back(item.key());
    }
    return names;
}

// Every root of the file is walked (bookmark bar and the others). collectProfile passes the result
// to CleanChromiumFavicons as the URLs to keep.
std::vector<std::string> ParseBookmarkUrls(const std::string& text) {
    std::vector<std::string> urls;
    const nlohmann::json bookmarks = nlohmann::json::parse(text, nullptr, false);
    if (!bookmarks.is_object())
        return urls;
    if (const auto roots = bookmarks.find("roots"); roots != bookmarks.end() && roots->is_object()) {
        for (const auto& root : roots->items())
            collectUrls(root.value(), urls);
    }
    return urls;
}

// False with an empty error means no extension key was found. False with an error set means the
// answer is unknown; collectSiteData then keeps the store.
bool LevelDbHoldsExtensionKeys(const std::string& folder, std::string& error) {
    // A browser stopped before it first wrote the store leaves the folder without a database:
    // nothing in it can belong to an extension.
    if (KindOfPath(folder + "/CURRENT") == PathKind::Missing)
        return false;
    leveldb::Options options;
    // Opening must never create a store in the browser's profile.
    options.create_if_missing = false;
    leveldb::DB* raw = nullptr;
    const leveldb::Status status = leveldb::DB::Open(options, folder, &raw);
    if (!status.ok()) {
        error = status.ToString();
        return false;
    }
    const std::unique_ptr<leveldb::DB> db(raw);
    const std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
    // Every key is scanned, and a match anywhere inside a key counts.
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
        if (it->key().ToString().find(kExtensionScheme) != std::string::npos)
            return true;
    }
    // A scan broken off by an error still returns false, but with the error set, so the store is
    // not removed.
    if (!it->status().ok())
        error = it->status().ToString();
    return false;
}

// Folders are told apart by FolderId, so a user-data folder or profile reached through two places
// (a link, say) is listed once.
std::vector<ChromiumProfile> FindChromiumProfiles(const BrowserRow& browser) {
    std::set<FolderId> seenRoots;
    std::set<FolderId> seenProfiles;
    std::vector<ChromiumProfile> profiles;
    for (const UserDataFolders& place : ChromiumUserDataFolders(browser)) {
        FolderId rootId;
        if (!GetFolderId(place.data, rootId) || !seenRoots.insert(rootId).second)
            continue; // missing, or a folder already visited through another place
        const auto add = [&](const std::string& name) {
            // An empty name stands for the user-data folder itself, which is a profile when it
            // holds Preferences, as with Opera.
            const std::string folder = name.empty() ? place.data : place.data + name + "/";
            FolderId id;
            if (!GetFolderId(folder, id) || !seenProfiles.insert(id).second)
                return;
            // Without a cache place the cache is the profile folder itself, which lets
            // collectProfile skip its second cache pass.
            const std::string cache = place.cache.empty() ? folder
                                      : name.empty()      ? place.cache
                                                          : place.cache + name + "/";
            // All profiles of one user-data folder are pushed one after another, and Collect
            // relies on that to lock each folder once.
            profiles.push_back({&browser, place.data, folder, id, cache});
        };
        if (KindOfPath(place.data + "Preferences") == PathKind::File)
            add({});
        // Names from Local State and from the folder listing merge here, so each is added once and
        // in sorted order.
        std::set<std::string> names;
        std::string localState;
        if (ReadSmallFile(place.data + "Local State", localState)) {
            for (const auto& name : ParseLocalStateProfiles(localState))
                names.insert(name);
        }
        std::vector<std::string> folders;
        ListDirectory(place.data, ListKind::Folders, folders);
        for (const auto& name : folders) {
            if (isProfileFolderName(name))
                names.insert(name);
        }
        for (const auto& name : names)
            add(name);
    }
    return profiles;
}

ChromiumSweep::~ChromiumSweep() {
    // Leaving the sweep by any path still removes the queued folders and drops the held locks.
    Finish();
}

void ChromiumSweep::Finish() {
    for (const auto& folder : m_emptiedFolders)
        RemoveEmptyFolder(folder);
    m_emptiedFolders.clear();
    // The locks are dropped only after the folder pass.
    m_locks.clear();
}

void ChromiumSweep::Collect(const std::vector<const BrowserRow*>& browsers, const TraceTargets& targets,
                            WipeLevel level, const AddJobFunction& queueJob) {
    // A new Collect first ends the previous run, dropping its locks and pending folders.
    Finish();
    // Two boxes may name the same file (session restore holds history and form values): one job.
    std::set<std::string> queued;
    // The de-duplication spans every browser and box of this call.
    const AddJobFunction addJob = [&](const std::string& title, WipeLevel jobLevel, bool keepFlag,
                                      const std::string& path) {
        if (queued.insert(path).second)
            queueJob(title, jobLevel, keepFlag, path);
    };
    m_skipped.clear();
    m_strErrorLog.clear();
    m_notes.clear();
    for (const BrowserRow* browser : browsers) {
        // Only Chromium-family rows with a trace map are swept here; Firefox's ParentLock row is
        // skipped.
        if (browser->lock != LockRule::SingletonLink || browser->traces == nullptr)
            continue;
        std::string lockedData;              // the user-data folder whose lock is held now
        std::optional<SweepProblem> refusal; // why that folder is skipped, none when it is not
        std::string reason;                  // and the system's words for it
        for (const ChromiumProfile& profile : FindChromiumProfiles(*browser)) {
            // The lock is taken once per user-data folder. Its outcome (held, or the refusal with
            // its reason) then applies to every following profile of that folder.
            if (profile.userData != lockedData) {
                lockedData = profile.userData;
                SingletonLock lock;
                std::error_code error;
                refusal.reset();
                reason.clear();
                switch (lock.Acquire(profile.userData, error)) {
                case SingletonLock::Result::Held:
                    // A held lock is kept in m_locks until Finish.
                    m_locks.push_back(std::move(lock));
                    if (targets.siteHistory)
                        queueNames(browser->title, browser->traces->sharedHistory, profile.userData, level, addJob);
                    break;
                case SingletonLock::Result::InUse:
                    refusal = SweepProblem::BrowserProfileInUse;
                    break;
                case SingletonLock::Result::Error:
                    refusal = SweepProblem::BrowserProfileLockFailed;
                    reason = error.message();
                    break;
                }
            }
            if (refusal) {
                // For a profile in use the reason stays empty; only a failed lock carries the
                // system's message.
                m_skipped.push_back(profile.folder);
                note(*refusal, profile.folder, reason);
                continue;
            }
            collectProfile(profile, targets, level, addJob);
        }
    }
}

void ChromiumSweep::queueTree(const std::string& title, const std::string& folder, WipeLevel level,
                              const AddJobFunction& addJob) {
    // A missing path, or one that is not a folder, queues nothing.
    if (KindOfPath(folder) != PathKind::Folder)
        return;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    // A true result from ListTree means the tree could not be listed, and then nothing of it is
    // queued.
    if (ListTree(folder, files, folders))
        return;
    for (const auto& file : files)
        addJob(title, level, false, file);
    m_emptiedFolders.insert(m_emptiedFolders.end(), folders.begin(), folders.end());
    // The tree's root is added after its subfolders, and Finish handles the folders in this order.
    m_emptiedFolders.push_back(folder);
}

// `base` must end with '/'. For example, "Network/Cookies" under ".../Default/" checks
// ".../Default/Network/Cookies" plus its -journal, -wal and -shm siblings, and queues only those
// that are regular files.
void ChromiumSweep::queueNames(const std::string& title, const TraceNames& names, const std::string& base,
                               WipeLevel level, const AddJobFunction& addJob) {
    for (const char* name : names.files) {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            const std::string file = base + name + suffix;
            if (KindOfPath(file) == PathKind::File)
                addJob(title, level, false, file);
        }
    }
    for (const char* name : names.folders)
        queueTree(title, base + name, level, addJob);
}

void ChromiumSweep::note(SweepProblem problem, const std::string& path, const std::string& detail) {
    m_notes.push_back({problem, path, detail});
    // Each note also becomes one CRLF-terminated line of the text error log.
    m_strErrorLog += SweepNoteLine(m_notes.back()) + "\r\n";
}

void ChromiumSweep::reportDatabase(const HistoryCleanResult& cleaned) {
    // Only damaged and failed databases are noted; every other outcome passes silently.
    if (cleaned.outcome == HistoryCleanResult::Outcome::Damaged)
        note(SweepProblem::DatabaseDamaged, cleaned.database, cleaned.detail);
    else if (cleaned.outcome == HistoryCleanResult::Outcome::Failed)
        note(SweepProblem::DatabaseFailed, cleaned.database, cleaned.detail);
}

void ChromiumSweep::collectProfile(const ChromiumProfile& profile, const TraceTargets& targets, WipeLevel level,
                                   const AddJobFunction& addJob) {
    const std::string& p = profile.folder;
    const std::string title = profile.browser->title;
    ProfileFolder held;
    // The profile is opened and its identity compared with the one FindChromiumProfiles recorded.
    // A folder swapped in between is skipped, and the databases are cleaned through this held
    // handle.
    if (const auto error = held.Open(p)) {
        m_skipped.push_back(p);
        note(SweepProblem::BrowserProfileLockFailed, p, error.message());
        return;
    }
    if (const FolderId now = held.Identity(); now.device != profile.id.device || now.inode != profile.id.inode) {
        m_skipped.push_back(p);
        note(SweepProblem::BrowserProfileReplaced, p);
        return;
    }
    const auto queueNames = [&](const TraceNames& names, const std::string& base) {
        this->queueNames(title, names, base, level, addJob);
    };
    const ChromiumTraceMap& traces = *profile.browser->traces;

    if (targets.siteHistory) {
        // The databases are cleaned in place now, while the files and folders are only queued as
        // jobs.
        reportDatabase(CleanChromiumHistory(held, p));
        std::string bookmarks;
        std::vector<std::string> kept;
        // A missing or unreadable Bookmarks file leaves the kept list empty.
        if (ReadSmallFile(p + "Bookmarks", bookmarks))
            kept = ParseBookmarkUrls(bookmarks);
        reportDatabase(CleanChromiumFavicons(held, p, kept));
        queueNames(traces.siteHistory, p);
    }
    if (targets.formInfo) {
        reportDatabase(CleanChromiumAutofill(held, p));
        queueNames(traces.formInfo, p);
    }
    if (targets.cookies) {
        queueNames(traces.cookies, p);
        collectSiteData(profile, level, addJob);
    }
    if (targets.cache) {
        queueNames(traces.cache, p);
        // A separate cache folder gets the same names a second time; a path queued in both passes
        // still becomes one job.
        if (profile.cache != p)
            queueNames(traces.cache, profile.cache);
    }
}

// The web sites' stores that extensions may share: one LevelDB for all origins goes whole when
// no extension has a key in it and stays (said so) when one has; per-origin folders go one by
// one, an extension's staying.
void ChromiumSweep::collectSiteData(const ChromiumProfile& profile, WipeLevel level, const AddJobFunction& addJob) {
    const std::string& p = profile.folder;
    const std::string title = profile.browser->title;
    struct SharedStore {
        const char* folder;   // removed whole
        const char* database; // the LevelDB that tells which origins it holds
    };
    // For Session Storage the folder is itself the LevelDB.
    static constexpr SharedStore kShared[] = {
        {"Local Storage", "Local Storage/leveldb"},
        {"Session Storage", "Session Storage"},
        {"Service Worker", "Service Worker/Database"},
        {"File System", "File System/Origins"},
    };
    for (const SharedStore& store : kShared) {
        const std::string folder = p + store.folder;
        if (KindOfPath(folder) != PathKind::Folder)
            continue;
        std::string error;
        // A store without its database folder is removed whole, with no check for extension keys.
        const bool shared =
            KindOfPath(p + store.database) == PathKind::Folder && LevelDbHoldsExtensionKeys(p + store.database, error);
        if (shared)
            note(SweepProblem::ExtensionStoreKept, folder);
        else if (!error.empty())
            note(SweepProblem::DatabaseFailed, p + store.database, error);
        else
            queueTree(title, folder, level, addJob);
    }

    std::vector<std::string> origins;
    // Folders of extension origins ("chrome-extension_" prefix) stay without a note. A listing
    // that fails skips IndexedDB entirely.
    if (!ListDirectory(p + "IndexedDB", ListKind::Folders, origins)) {
        for (const auto& name : origins) {
            if (!name.starts_with("chrome-extension_"))
                queueTree(title, p + "IndexedDB/" + name, level, addJob);
        }
    }

    // Storage buckets: each folder is one bucket of one origin, named by its row in QuotaManager.
    const std::string webStorage = p + "WebStorage/";
    if (KindOfPath(webStorage) != PathKind::Folder)
        return;
    std::map<std::string, bool> buckets;
    std::string error;
    // Without QuotaManager nothing can name a bucket's owner, so the whole WebStorage folder goes.
    if (KindOfPath(webStorage + "QuotaManager") != PathKind::File) {
        queueTree(title, webStorage, level, addJob);
        return;
    }
    // An unreadable QuotaManager removes no bucket at all.
    if (!readBuckets(webStorage + "QuotaManager", buckets, error)) {
        note(SweepProblem::DatabaseFailed, webStorage + "QuotaManager", error);
        return;
    }
    // With no extension bucket the whole folder goes, QuotaManager included.
    if (std::none_of(buckets.begin(), buckets.end(), [](const auto& bucket) { return bucket.second; })) {
        queueTree(title, webStorage, level, addJob);
        return;
    }
    note(SweepProblem::ExtensionStoreKept, webStorage + "QuotaManager");
    // Otherwise QuotaManager and the extensions' buckets stay, and only the other bucket folders
    // are queued; a listed bucket with no folder on disk queues nothing.
    for (const auto& [id, extension] : buckets) {
        if (!extension)
            queueTree(title, webStorage + id, level, addJob);
    }
}
