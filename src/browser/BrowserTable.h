// SPDX-License-Identifier: GPL-3.0-or-later
// The browsers TraceSweep cleans, one row each: the word naming it on the command line, its
// product name, where it keeps its user data and caches, how it guards a profile in use, and
// which of its files each kind of trace is. A new Chromium-family browser is one row here.
#pragma once

#include <span>

// Where a place lies: below $XDG_CONFIG_HOME, $XDG_CACHE_HOME or the home folder.
enum class PlaceBase { ConfigHome, CacheHome, Home };

struct Place {
    PlaceBase base;
    const char* path;
};

// One user-data folder and the folder its profiles' caches go to (per profile name below it).
struct UserDataPlace {
    Place data;
    Place cache;
};

enum class LockRule {
    ParentLock,    // Firefox: a write lock over the profile's .parentlock
    SingletonLink, // Chromium family: the user-data folder's SingletonLock link "<host>-<pid>"
};

// The names in a profile that make up one kind of trace.
struct TraceNames {
    std::span<const char* const> files;   // removed, with their -journal and -wal beside them
    std::span<const char* const> folders; // every file of the tree removed
};

// What each box removes in a Chromium-family profile, beyond the databases cleaned in place
// (History and Favicons for Site History, Web Data's autofill for Form Info) and the stores
// shared with extensions (Cookies), which the sweep handles itself.
struct ChromiumTraceMap {
    TraceNames siteHistory;
    TraceNames sharedHistory; // in the user-data folder, shared by its profiles
    TraceNames formInfo;
    TraceNames cookies;
    TraceNames cache; // in the profile and in its cache folder
};

struct BrowserRow {
    const char* word;  // on the command line
    const char* title; // the product name the wizard lists
    LockRule lock;
    std::span<const UserDataPlace> places; // Chromium family only; Firefox finds its own
    std::span<const char* const> executables;
    const ChromiumTraceMap* traces; // Chromium family only
};

namespace browsertable {

inline constexpr const char* kHistoryFiles[] = {
    "Top Sites",    "Shortcuts", "Network Action Predictor", "Visited Links", "Current Session", "Last Session",
    "Current Tabs", "Last Tabs", "History Provider Cache",   "Media History"};
inline constexpr const char* kHistoryFolders[] = {"Sessions", "Sessions_Encrypted", "shared_proto_db"};
// Session restore keeps each page's typed form values too.
inline constexpr const char* kFormFiles[] = {"Current Session", "Last Session", "Current Tabs", "Last Tabs"};
inline constexpr const char* kFormFolders[] = {"Sessions", "Sessions_Encrypted"};
// Kept for all profiles of the user-data folder together.
inline constexpr const char* kSharedHistoryFiles[] = {"segmentation_platform/ukm_db"};
inline constexpr const char* kCookieFiles[] = {"Cookies",
                                               "Network/Cookies",
                                               "Trust Tokens",
                                               "Network/Trust Tokens",
                                               "Network/Reporting and NEL",
                                               "Reporting and NEL",
                                               "DIPS",
                                               "Shared Storage",
                                               "Attribution Reporting",
                                               "Interest Groups",
                                               "Private Aggregation",
                                               "Network/Device Bound Sessions"};
inline constexpr const char* kCookieFolders[] = {"Shared Dictionary", "databases", "blob_storage",
                                                 "Network/Shared Dictionary"};
inline constexpr const char* kCacheFolders[] = {"Cache",     "Code Cache",        "GPUCache",
                                                "DawnCache", "DawnGraphiteCache", "DawnWebGPUCache"};

inline constexpr ChromiumTraceMap kChromiumTraces{{kHistoryFiles, kHistoryFolders},
                                                  {kSharedHistoryFiles, {}},
                                                  {kFormFiles, kFormFolders},
                                                  {kCookieFiles, kCookieFolders},
                                                  {{}, kCacheFolders}};

constexpr Place config(const char* path) {
    return {PlaceBase::ConfigHome, path};
}
constexpr Place cache(const char* path) {
    return {PlaceBase::CacheHome, path};
}
constexpr Place home(const char* path) {
    return {PlaceBase::Home, path};
}

inline constexpr UserDataPlace kChromium[] = {
    {config("chromium"), cache("chromium")},
    {home("snap/chromium/common/chromium"), home("snap/chromium/common/.cache/chromium")},
    {home(".var/app/org.chromium.Chromium/config/chromium"), home(".var/app/org.chromium.Chromium/cache/chromium")},
};
inline constexpr UserDataPlace kChrome[] = {
    {config("google-chrome"), cache("google-chrome")},
    {config("google-chrome-beta"), cache("google-chrome-beta")},
    {config("google-chrome-unstable"), cache("google-chrome-unstable")},
    {home(".var/app/com.google.Chrome/config/google-chrome"), home(".var/app/com.google.Chrome/cache/google-chrome")},
};
inline constexpr UserDataPlace kBrave[] = {
    {config("BraveSoftware/Brave-Browser"), cache("BraveSoftware/Brave-Browser")},
    {config("BraveSoftware/Brave-Browser-Beta"), cache("BraveSoftware/Brave-Browser-Beta")},
    {config("BraveSoftware/Brave-Browser-Nightly"), cache("BraveSoftware/Brave-Browser-Nightly")},
    {home("snap/brave/current/.config/BraveSoftware/Brave-Browser"),
     home("snap/brave/current/.cache/BraveSoftware/Brave-Browser")},
    {home(".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"),
     home(".var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser")},
};
inline constexpr UserDataPlace kVivaldi[] = {
    {config("vivaldi"), cache("vivaldi")},
    {config("vivaldi-snapshot"), cache("vivaldi-snapshot")},
    {home(".var/app/com.vivaldi.Vivaldi/config/vivaldi"), home(".var/app/com.vivaldi.Vivaldi/cache/vivaldi")},
};
inline constexpr UserDataPlace kEdge[] = {
    {config("microsoft-edge"), cache("microsoft-edge")},
    {config("microsoft-edge-beta"), cache("microsoft-edge-beta")},
    {config("microsoft-edge-dev"), cache("microsoft-edge-dev")},
    {home(".var/app/com.microsoft.Edge/config/microsoft-edge"),
     home(".var/app/com.microsoft.Edge/cache/microsoft-edge")},
};
// Opera keeps its one profile in the user-data folder itself.
inline constexpr UserDataPlace kOpera[] = {
    {config("opera"), cache("opera")},
    {config("opera-beta"), cache("opera-beta")},
    {config("opera-developer"), cache("opera-developer")},
    {home("snap/opera/current/.config/opera"), home("snap/opera/current/.cache/opera")},
    {home(".var/app/com.opera.Opera/config/opera"), home(".var/app/com.opera.Opera/cache/opera")},
};

inline constexpr const char* kFirefoxExe[] = {"firefox", "firefox-esr", "firefox-bin"};
inline constexpr const char* kChromiumExe[] = {"chromium", "chromium-browser"};
inline constexpr const char* kChromeExe[] = {"chrome", "google-chrome"};
inline constexpr const char* kBraveExe[] = {"brave", "brave-browser"};
inline constexpr const char* kVivaldiExe[] = {"vivaldi-bin", "vivaldi"};
inline constexpr const char* kEdgeExe[] = {"msedge", "microsoft-edge"};
inline constexpr const char* kOperaExe[] = {"opera"};

} // namespace browsertable

inline constexpr BrowserRow kBrowsers[] = {
    {"firefox", "Mozilla Firefox", LockRule::ParentLock, {}, browsertable::kFirefoxExe, nullptr},
    {"chromium", "Chromium", LockRule::SingletonLink, browsertable::kChromium, browsertable::kChromiumExe,
     &browsertable::kChromiumTraces},
    {"chrome", "Google Chrome", LockRule::SingletonLink, browsertable::kChrome, browsertable::kChromeExe,
     &browsertable::kChromiumTraces},
    {"brave", "Brave", LockRule::SingletonLink, browsertable::kBrave, browsertable::kBraveExe,
     &browsertable::kChromiumTraces},
    {"vivaldi", "Vivaldi", LockRule::SingletonLink, browsertable::kVivaldi, browsertable::kVivaldiExe,
     &browsertable::kChromiumTraces},
    {"edge", "Microsoft Edge", LockRule::SingletonLink, browsertable::kEdge, browsertable::kEdgeExe,
     &browsertable::kChromiumTraces},
    {"opera", "Opera", LockRule::SingletonLink, browsertable::kOpera, browsertable::kOperaExe,
     &browsertable::kChromiumTraces},
};
