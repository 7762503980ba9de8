// Firefox on this platform: the names it runs under, where it keeps its profiles, and the
// shredding jobs that remove its traces from them.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The kinds of traces to remove; each one ticked adds jobs for every profile.
struct TraceTargets {
    bool siteHistory = false; // P + "history.dat"
    bool formInfo = false;    // P + "formhistory.dat"
    bool cookies = false;     // P + "cookies.txt"
    bool cache = false;       // every file directly in P + "Cache/"
};

// Appends one job to the queue: (title, level, keep-file flag 0 or 1, path).
using AddJobFunction = std::function<void(const std::string& title, int level, int keepFlag, const std::string& path)>;

// The executable file names Firefox runs under here, in lower case.
const std::vector<std::string>& FirefoxExecutableNames();

// The folders that may hold Firefox profiles, each ending in "/", in the order they are
// searched: ~/.mozilla/firefox/ (classic and firefox-esr), $XDG_CONFIG_HOME/mozilla/firefox/
// (newer installs), then the snap and flatpak homes. The home folder is $HOME, or the
// account's home when HOME is unset or empty; roots that need a home are left out when there
// is none. $XDG_CONFIG_HOME defaults to ~/.config when unset, empty or not absolute.
std::vector<std::string> FirefoxProfileRoots();

// Queues the ticked traces of every profile under every existing root through `addJob`, all
// with the title "Mozilla" and `level`: per profile history.dat, formhistory.dat and
// cookies.txt (keep flag 1, queued whether or not they exist), then the files of its Cache
// folder (keep flag 0). A profile is a subfolder of a root that the root's profiles.ini names
// as a relative Path, or that holds prefs.js or times.json; other subfolders ("Crash Reports",
// "Pending Pings") and plain files are skipped. Profiles of a root are taken in
// case-insensitive order. Folders that cannot be listed contribute nothing and are not
// reported. The current directory is left at the last folder listed (a root or a Cache
// folder), or unchanged when none exists.
void CollectFirefoxTraces(const TraceTargets& targets, int level, const AddJobFunction& addJob);
