// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox's executables, profile and cache locations, and the sweep that removes its traces.
#include "browser/FirefoxTraces.h"

#include "browser/ChromiumTraces.h"

#include "browser/HistoryCleaner.h"
#include "browser/ProfilesIni.h"
#include "platform/Directory.h"
#include "platform/FileTree.h"
#include "platform/ProcFs.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

const char* const kTitle = "Mozilla";

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeDirectory() {
    std::string home = environmentValue("HOME");
    return home.empty() ? AccountHomeDirectory() : home;
}

std::string folderPath(const std::string& base, const std::string& relative) {
    return JoinPath(base, relative) + "/";
}

std::string withSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path + "/";
}

// $XDG_CONFIG_HOME or $XDG_CACHE_HOME when absolute, otherwise `fallback` under the home.
std::string xdgFolder(const char* variable, const std::string& home, const char* fallback) {
    std::string folder = environmentValue(variable);
    if (!folder.starts_with('/'))
        folder = home.empty() ? std::string() : JoinPath(home, fallback);
    return folder;
}

// Each profile root with the folder its relative profiles keep their caches under.
struct Root {
    std::string profiles;
    std::string caches;
};

std::vector<Root> profileRoots() {
    const std::string home = homeDirectory();
    const std::string configHome = xdgFolder("XDG_CONFIG_HOME", home, ".config");
    const std::string cacheHome = xdgFolder("XDG_CACHE_HOME", home, ".cache");
    const std::string cache = cacheHome.empty() ? std::string() : folderPath(cacheHome, "mozilla/firefox");
    std::vector<Root> roots;
    if (!home.empty())
        roots.push_back({folderPath(home, ".mozilla/firefox"), cache});
    if (!configHome.empty())
        roots.push_back({folderPath(configHome, "mozilla/firefox"), cache});
    if (!home.empty()) {
        roots.push_back({folderPath(home, "snap/firefox/common/.mozilla/firefox"),
                         folderPath(home, "snap/firefox/common/.cache/mozilla/firefox")});
        const std::string flatpakCache = folderPath(home, ".var/app/org.mozilla.firefox/cache/mozilla/firefox");
        roots.push_back({folderPath(home, ".var/app/org.mozilla.firefox/.mozilla/firefox"), flatpakCache});
        roots.push_back({folderPath(home, ".var/app/org.mozilla.firefox/config/mozilla/firefox"), flatpakCache});
    }
    return roots;
}

bool holdsFile(const std::string& folder, const char* name) {
    return KindOfPath(folder + name) == PathKind::File;
}

// The profiles of one root, in order; `seen` keeps every profile to one visit.
void profilesOfRoot(const Root& root, std::set<FolderId>& seen, std::vector<FirefoxProfile>& profiles) {
    const auto add = [&](const std::string& folder, const std::string& cache) {
        FolderId id;
        if (GetFolderId(folder, id) && seen.insert(id).second)
            profiles.push_back({withSlash(folder), id, withSlash(cache)});
    };
    const auto relativeCache = [&](const std::string& relative) {
        return root.caches.empty() ? root.profiles + relative : root.caches + relative;
    };

    std::string iniText;
    const bool haveIni = ReadSmallFile(root.profiles + "profiles.ini", iniText);
    const auto named = haveIni ? ParseProfilesIni(iniText) : std::vector<ProfilesIniEntry>{};
    std::set<std::string> namedHere;
    for (const auto& entry : named) {
        if (entry.isRelative)
            namedHere.insert(entry.path);
    }

    std::vector<std::string> folders;
    ListDirectory(root.profiles, ListKind::Folders, folders);
    for (const auto& name : folders) {
        const std::string folder = root.profiles + name + "/";
        if (namedHere.count(name) != 0 || holdsFile(folder, "prefs.js") || holdsFile(folder, "times.json"))
            add(folder, relativeCache(name));
    }
    for (const auto& entry : named) {
        if (entry.isRelative)
            add(root.profiles + entry.path, relativeCache(entry.path));
        else if (entry.path.starts_with('/'))
            add(entry.path, entry.path); // a profile elsewhere keeps its cache inside
    }
}

bool isWebOrigin(const std::string& name) {
    return name.starts_with("http") || name.starts_with("file+++");
}

} // namespace

const std::vector<std::string>& FirefoxExecutableNames() {
    static const std::vector<std::string> names{"firefox", "firefox-esr", "firefox-bin"};
    return names;
}

std::vector<std::string> FirefoxProfileRoots() {
    std::vector<std::string> roots;
    for (const auto& root : profileRoots())
        roots.push_back(root.profiles);
    return roots;
}

std::vector<FirefoxProfile> FindFirefoxProfiles() {
    std::set<FolderId> seenRoots;
    std::set<FolderId> seenProfiles;
    std::vector<FirefoxProfile> profiles;
    for (const auto& root : profileRoots()) {
        FolderId id;
        if (!GetFolderId(root.profiles, id) || !seenRoots.insert(id).second)
            continue; // missing, or the same folder as a root already visited
        ChangeDirectory(root.profiles);
        profilesOfRoot(root, seenProfiles, profiles);
    }
    return profiles;
}

FirefoxSweep::~FirefoxSweep() {
    Finish();
}

std::string SweepNoteLine(const SweepNote& note) {
    const char* prefix = "";
    std::string detail = note.detail;
    switch (note.problem) {
    case SweepProblem::FirefoxProfileInUse:
        prefix = kProfileInUsePrefix;
        break;
    case SweepProblem::FirefoxProfileLockFailed:
        prefix = kProfileLockFailedPrefix;
        break;
    case SweepProblem::FirefoxProfileReplaced:
        prefix = kProfileLockFailedPrefix;
        detail = "the folder was replaced after it was found";
        break;
    case SweepProblem::HistoryDamaged:
        prefix = kHistoryDamagedPrefix;
        break;
    case SweepProblem::HistoryFailed:
        prefix = kHistoryFailedPrefix;
        break;
    case SweepProblem::BrowserProfileInUse:
        prefix = kBrowserInUsePrefix;
        break;
    case SweepProblem::BrowserProfileLockFailed:
        prefix = kBrowserLockFailedPrefix;
        break;
    case SweepProblem::BrowserProfileReplaced:
        prefix = kBrowserLockFailedPrefix;
        detail = "the folder was replaced after it was found";
        break;
    case SweepProblem::DatabaseDamaged:
        prefix = kDatabaseDamagedPrefix;
        break;
    case SweepProblem::DatabaseFailed:
        prefix = kDatabaseFailedPrefix;
        break;
    case SweepProblem::ExtensionStoreKept:
        prefix = kExtensionStoreKeptPrefix;
        break;
    }
    // Only a skipped profile in use and a kept store say all in their prefix.
    const bool withDetail = note.problem != SweepProblem::FirefoxProfileInUse &&
                            note.problem != SweepProblem::BrowserProfileInUse &&
                            note.problem != SweepProblem::ExtensionStoreKept;
    return prefix + note.path + (withDetail ? " - " + detail : std::string());
}

void FirefoxSweep::Collect(const TraceTargets& targets, WipeLevel level, const AddJobFunction& addJob) {
    Finish();
    m_skipped.clear();
    m_strErrorLog.clear();
    m_notes.clear();
    for (const auto& profile : FindFirefoxProfiles()) {
        ProfileLock lock;
        std::error_code error;
        switch (lock.Acquire(profile.folder, profile.id, error)) {
        case ProfileLock::Result::Held:
            collectProfile(profile, lock.Folder(), targets, level, addJob);
            m_locks.push_back(std::move(lock));
            break;
        case ProfileLock::Result::InUse:
            m_skipped.push_back(profile.folder);
            note(SweepProblem::FirefoxProfileInUse, profile.folder);
            break;
        case ProfileLock::Result::Changed:
            m_skipped.push_back(profile.folder);
            note(SweepProblem::FirefoxProfileReplaced, profile.folder);
            break;
        case ProfileLock::Result::Error:
            m_skipped.push_back(profile.folder);
            note(SweepProblem::FirefoxProfileLockFailed, profile.folder, error.message());
            break;
        }
    }
}

void FirefoxSweep::note(SweepProblem problem, const std::string& path, const std::string& detail) {
    m_notes.push_back({problem, path, detail});
    m_strErrorLog += SweepNoteLine(m_notes.back()) + "\r\n";
}

void FirefoxSweep::Finish() {
    for (const auto& folder : m_emptiedFolders)
        RemoveEmptyFolder(folder); // a folder something was left in stays
    m_emptiedFolders.clear();
    m_locks.clear();
}

// Every file of `folder`'s tree becomes a job; the folders are removed by Finish once empty.
void FirefoxSweep::queueTree(const std::string& folder, WipeLevel level, const AddJobFunction& addJob) {
    if (KindOfPath(folder) != PathKind::Folder)
        return;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    if (ListTree(folder, files, folders))
        return;
    for (const auto& file : files)
        addJob(kTitle, level, false, file);
    m_emptiedFolders.insert(m_emptiedFolders.end(), folders.begin(), folders.end());
    m_emptiedFolders.push_back(folder);
}

void FirefoxSweep::collectProfile(const FirefoxProfile& profile, const ProfileFolder& held, const TraceTargets& targets,
                                  WipeLevel level, const AddJobFunction& addJob) {
    const std::string& p = profile.folder;
    const auto queueFile = [&](const std::string& path, bool keepFlag) {
        if (KindOfPath(path) == PathKind::File)
            addJob(kTitle, level, keepFlag, path);
    };
    const auto queueDatabase = [&](const std::string& path) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            queueFile(path + suffix, false);
    };
    // The cache folder of a profile in its root, and the profile folder itself, which holds
    // the cache of a profile elsewhere.
    std::vector<std::string> local{profile.cache};
    if (profile.cache != p)
        local.push_back(p);

    if (targets.siteHistory) {
        queueFile(p + "history.dat", true);
        const HistoryCleanResult cleaned = CleanFirefoxHistory(held, p);
        if (cleaned.outcome == HistoryCleanResult::Outcome::Damaged)
            note(SweepProblem::HistoryDamaged, cleaned.database, cleaned.detail);
        else if (cleaned.outcome == HistoryCleanResult::Outcome::Failed)
            note(SweepProblem::HistoryFailed, cleaned.database, cleaned.detail);
        for (const char* name : {"sessionstore.jsonlz4", "sessionstore.js", "sessionstore.bak"})
            queueFile(p + name, false);
        queueTree(p + "sessionstore-backups", level, addJob);
        for (const auto& folder : local)
            queueTree(folder + "thumbnails", level, addJob);
    }
    if (targets.formInfo) {
        queueFile(p + "formhistory.dat", true);
        queueDatabase(p + "formhistory.sqlite");
    }
    if (targets.cookies) {
        queueFile(p + "cookies.txt", true);
        queueDatabase(p + "cookies.sqlite");
        std::vector<std::string> origins;
        if (!ListDirectory(p + "storage/default", ListKind::Folders, origins)) {
            for (const auto& name : origins) {
                if (isWebOrigin(name)) // extension storage (moz-extension+++) stays
                    queueTree(p + "storage/default/" + name, level, addJob);
            }
        }
        queueDatabase(p + "storage.sqlite");
        queueDatabase(p + "storage/ls-archive.sqlite");
        queueDatabase(p + "webappsstore.sqlite");
    }
    if (targets.cache) {
        std::vector<std::string> files;
        if (!ListDirectory(p + "Cache/", ListKind::Files, files)) {
            for (const auto& file : files)
                addJob(kTitle, level, false, p + "Cache/" + file);
        }
        for (const auto& folder : local)
            queueTree(folder + "cache2", level, addJob);
    }
}
