// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox on this platform: the names it runs under, where it keeps its profiles and caches,
// and the sweep that removes its traces from them.
#pragma once

#include "engine/WipeLevel.h"
#include "platform/FileTree.h"
#include "platform/ProfileLock.h"

#include <functional>
#include <string>
#include <vector>

// The kinds of traces to remove.
struct TraceTargets {
    bool siteHistory = false; // visits and downloads (bookmarks kept), icons of removed pages,
                              // session restore, thumbnails
    bool formInfo = false;    // form history
    bool cookies = false;     // cookies and the web sites' stored data
    bool cache = false;       // the disk cache
};

// What a sweep could not do, or kept on purpose. The sweep hands over the value; the words are
// made where they are shown (SweepNoteLine in English for vanexa-shred, the desktop's own texts).
enum class SweepProblem {
    FirefoxProfileInUse,      // skipped: Firefox (or another holder) has the profile locked
    FirefoxProfileLockFailed, // skipped: its lock could not be taken; `detail` says why
    FirefoxProfileReplaced,   // skipped: the folder was replaced after it was found
    HistoryDamaged,           // the history database is damaged or of an unknown kind: untouched
    HistoryFailed,            // cleaning the history database failed
    BrowserProfileInUse,      // the same for a Chromium-family profile
    BrowserProfileLockFailed,
    BrowserProfileReplaced,
    DatabaseDamaged,    // one of its databases is damaged or unknown: untouched
    DatabaseFailed,     // cleaning one of its databases failed
    ExtensionStoreKept, // site data shared with extensions: kept
};

struct SweepNote {
    SweepProblem problem;
    std::string path;   // the profile, database or store it is about
    std::string detail; // why, in the system's or SQLite's words; empty when the problem says it
};

// The English error-log line of `note`, without line end: "prefix - path", and " - detail".
std::string SweepNoteLine(const SweepNote& note);

// Appends one job to the queue: (title, level, keep-file flag 0 or 1, path).
using AddJobFunction =
    std::function<void(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path)>;

// The executable file names Firefox runs under here, in lower case.
const std::vector<std::string>& FirefoxExecutableNames();

// The folders that may hold Firefox profiles, each ending in "/", in the order they are
// searched: ~/.mozilla/firefox/ (classic and firefox-esr), $XDG_CONFIG_HOME/mozilla/firefox/
// (where newer versions create profiles), the snap home, and the flatpak homes (classic and
// XDG layout). The home folder is $HOME, or the account's home when HOME is unset or empty;
// roots that need a home are left out when there is none. $XDG_CONFIG_HOME defaults to
// ~/.config when unset, empty or not absolute.
std::vector<std::string> FirefoxProfileRoots();

struct FirefoxProfile {
    std::string folder; // the profile folder, ending in "/"
    FolderId id;        // the folder it led to when it was found
    std::string cache;  // where its disk cache and thumbnails live, ending in "/"; the profile
                        // folder itself for a profile outside its root
};

// Every profile of the user, each once however many roots or links lead to it: per existing
// root (a root reached again through a link is skipped), the profiles its profiles.ini names
// (relative and absolute paths) and the folders directly in it holding prefs.js or times.json,
// the folders directly in the root first in case-insensitive order, then the others in
// profiles.ini order. A relative profile's cache is under the root's cache folder
// ($XDG_CACHE_HOME/mozilla/firefox/, default ~/.cache; the snap and flatpak caches for theirs).
// The current directory is left at the last root listed.
std::vector<FirefoxProfile> FindFirefoxProfiles();

// One sweep over the user's Firefox profiles. Collect takes each profile's lock and keeps it
// until Finish, so the browser cannot start on a profile while its files are being cleaned
// and shredded; a profile whose lock another process holds is left completely alone.
class FirefoxSweep {
public:
    // For every profile not in use and every ticked kind: cleans the history databases in
    // place (Site History) and queues through `addJob` the files to shred, all titled
    // "Mozilla" at `level` and removed after shredding. The Firefox 1.0 files (history.dat,
    // formhistory.dat, cookies.txt: kept emptied; the files of Cache/) are queued only where
    // they exist. Profile by profile, within one: Site History, Form Info, Cookies, Cache.
    // Skipped profiles and failed cleanings are recorded as error-log lines.
    void Collect(const TraceTargets& targets, WipeLevel level, const AddJobFunction& addJob);

    // The error-log lines of the last Collect ("prefix - path", " - " and the reason where there
    // is one, and CR LF each), empty when all went well.
    const std::string& ErrorLog() const { return m_strErrorLog; }
    // The same as values, in the same order.
    const std::vector<SweepNote>& Notes() const { return m_notes; }
    // The profile folders skipped because the browser (or another holder) has them locked.
    const std::vector<std::string>& SkippedProfiles() const { return m_skipped; }

    // After the queue has run: removes the folders the shredded trees leave empty and lets the
    // profile locks go. Also done by the destructor.
    void Finish();
    ~FirefoxSweep();

private:
    void collectProfile(const FirefoxProfile& profile, const ProfileFolder& held, const TraceTargets& targets,
                        WipeLevel level, const AddJobFunction& addJob);
    void queueTree(const std::string& folder, WipeLevel level, const AddJobFunction& addJob);
    void note(SweepProblem problem, const std::string& path, const std::string& detail = {});

    std::vector<ProfileLock> m_locks;
    std::vector<std::string> m_emptiedFolders; // deepest first within each tree
    std::vector<std::string> m_skipped;
    std::string m_strErrorLog;
    std::vector<SweepNote> m_notes;
};

// Error-log prefixes of a sweep.
inline constexpr const char* kProfileInUsePrefix = "Firefox profile in use, skipped - ";
inline constexpr const char* kProfileLockFailedPrefix = "Firefox profile cannot be locked, skipped - ";
inline constexpr const char* kHistoryDamagedPrefix = "History database damaged or unknown, left untouched - ";
inline constexpr const char* kHistoryFailedPrefix = "Failed to clean history - ";
