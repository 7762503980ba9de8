// SPDX-License-Identifier: GPL-3.0-or-later
// The Chromium-family browsers (rows of the browser table): where their profiles are, and the
// sweep that removes their traces from the profiles not in use.
#pragma once

#include "browser/BrowserTable.h"
#include "browser/FirefoxTraces.h"
#include "platform/FileTree.h"
#include "platform/SingletonLock.h"

#include <string>
#include <vector>

struct ChromiumProfile {
    const BrowserRow* browser = nullptr;
    std::string userData; // the user-data folder holding it and its SingletonLock, ending in "/"
    std::string folder;   // the profile folder, ending in "/"
    FolderId id;          // the folder it led to when it was found
    std::string cache;    // its cache folder, ending in "/"
};

// One user-data folder and the folder its profiles' caches go to, each ending in "/".
struct UserDataFolders {
    std::string data;
    std::string cache;
};

// The user-data folders `browser` may keep, in the order of its row. Home is $HOME, or the
// account's home when HOME is unset or empty (places below it are left out when there is
// none); $XDG_CONFIG_HOME and $XDG_CACHE_HOME default below it when unset, empty or not
// absolute.
std::vector<UserDataFolders> ChromiumUserDataFolders(const BrowserRow& browser);

// Every profile of `browser`, each once however many places or links lead to it: per existing
// user-data folder (one reached again through a link is skipped), the profiles its Local State
// lists and the folders named Default or "Profile N" in it (the folder itself when it holds
// Preferences, as Opera's does), in name order. A profile's cache is <cache place>/<its name>.
std::vector<ChromiumProfile> FindChromiumProfiles(const BrowserRow& browser);

// The profile names a Local State's text lists (profile.info_cache), empty when it is not
// JSON of that form. Names that are not one plain folder name are dropped.
std::vector<std::string> ParseLocalStateProfiles(const std::string& text);

// The URLs of the bookmarks a Bookmarks file's text holds, in any folder; empty when it is not
// JSON of that form.
std::vector<std::string> ParseBookmarkUrls(const std::string& text);

// Whether the LevelDB database in `folder` holds keys of an extension's origin
// (chrome-extension://…). False when it holds none; `error` is set when it cannot be read.
bool LevelDbHoldsExtensionKeys(const std::string& folder, std::string& error);

// One sweep over the profiles of some Chromium-family browsers. Collect takes each user-data
// folder's SingletonLock and keeps it until Finish, so the browser cannot start into a
// half-cleaned profile; a folder whose lock a live browser holds is left alone, all its
// profiles skipped.
class ChromiumSweep {
public:
    // For every profile of `browsers` not in use and every ticked kind: cleans History,
    // Favicons and Web Data in place and queues through `addJob` (titled with the browser's
    // name, at `level`, removed after shredding) the files of the browser's trace map. Stores
    // that extensions share with web sites are removed whole when they hold no extension data,
    // and kept (and said so) otherwise; per-origin folders of extensions always stay.
    void Collect(const std::vector<const BrowserRow*>& browsers, const TraceTargets& targets, WipeLevel level,
                 const AddJobFunction& addJob);

    // The error-log lines of the last Collect ("prefix - path", " - " and the reason, CR LF
    // each), empty when all went well.
    const std::string& ErrorLog() const { return m_strErrorLog; }
    // The same as values, in the same order.
    const std::vector<SweepNote>& Notes() const { return m_notes; }
    const std::vector<std::string>& SkippedProfiles() const { return m_skipped; }

    // After the queue has run: removes the folders the shredded trees leave empty and lets the
    // locks go. Also done by the destructor.
    void Finish();
    ~ChromiumSweep();

private:
    void collectProfile(const ChromiumProfile& profile, const TraceTargets& targets, WipeLevel level,
                        const AddJobFunction& addJob);
    void collectSiteData(const ChromiumProfile& profile, WipeLevel level, const AddJobFunction& addJob);
    void queueTree(const std::string& title, const std::string& folder, WipeLevel level, const AddJobFunction& addJob);
    void queueNames(const std::string& title, const TraceNames& names, const std::string& base, WipeLevel level,
                    const AddJobFunction& addJob);
    void reportDatabase(const struct HistoryCleanResult& cleaned);
    void note(SweepProblem problem, const std::string& path, const std::string& detail = {});

    std::vector<SingletonLock> m_locks;
    std::vector<std::string> m_emptiedFolders; // deepest first within each tree
    std::vector<std::string> m_skipped;
    std::string m_strErrorLog;
    std::vector<SweepNote> m_notes;
};

inline constexpr const char* kBrowserInUsePrefix = "Browser profile in use, skipped - ";
inline constexpr const char* kBrowserLockFailedPrefix = "Browser profile cannot be locked, skipped - ";
inline constexpr const char* kDatabaseDamagedPrefix = "Database damaged or unknown, left untouched - ";
inline constexpr const char* kDatabaseFailedPrefix = "Failed to clean database - ";
inline constexpr const char* kExtensionStoreKeptPrefix = "Site data shared with extensions, kept - ";
