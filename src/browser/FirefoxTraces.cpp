// Firefox's executables and profile locations, and the jobs that remove its traces.
#include "browser/FirefoxTraces.h"

#include "platform/Directory.h"
#include "platform/ProcFs.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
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

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The relative Path= values of the profile sections of `root`'s profiles.ini; empty when
// the file is missing or unreadable.
std::set<std::string> relativeProfilePaths(const std::string& root) {
    std::set<std::string> paths;
    std::ifstream ini(root + "profiles.ini");
    std::string path;
    bool relative = false;
    const auto endSection = [&] {
        if (relative && !path.empty())
            paths.insert(path);
        path.clear();
        relative = false;
    };
    std::string line;
    while (std::getline(ini, line)) {
        line = trim(line);
        if (line.starts_with('[')) {
            endSection();
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, equals));
        const std::string value = trim(line.substr(equals + 1));
        if (key == "Path")
            path = value;
        else if (key == "IsRelative")
            relative = value == "1";
    }
    endSection();
    return paths;
}

bool holdsFile(const std::string& folder, const std::string& name) {
    std::vector<std::string> files;
    if (ListDirectory(folder, ListKind::Files, files))
        return false;
    return std::find(files.begin(), files.end(), name) != files.end();
}

// The profile folder names directly in `root`, in case-insensitive order. Makes `root` the
// current directory when it exists.
std::vector<std::string> listProfiles(const std::string& root) {
    if (ChangeDirectory(root))
        return {}; // no such root
    std::vector<std::string> folders;
    if (ListDirectory(root, ListKind::Folders, folders))
        return {};
    const auto named = relativeProfilePaths(root);
    std::vector<std::string> profiles;
    for (const auto& folder : folders) {
        const std::string path = root + folder;
        if (named.count(folder) != 0 || holdsFile(path, "prefs.js") || holdsFile(path, "times.json"))
            profiles.push_back(folder);
    }
    return profiles;
}

void collectProfile(const std::string& profile, const TraceTargets& targets, int level, const AddJobFunction& addJob) {
    if (targets.siteHistory)
        addJob(kTitle, level, 1, profile + "history.dat");
    if (targets.formInfo)
        addJob(kTitle, level, 1, profile + "formhistory.dat");
    if (targets.cookies)
        addJob(kTitle, level, 1, profile + "cookies.txt");
    if (!targets.cache)
        return;
    const std::string cache = profile + "Cache/";
    if (ChangeDirectory(cache))
        return; // no Cache folder, no cache jobs
    std::vector<std::string> files;
    if (ListDirectory(cache, ListKind::Files, files))
        return;
    for (const auto& file : files)
        addJob(kTitle, level, 0, cache + file);
}

} // namespace

const std::vector<std::string>& FirefoxExecutableNames() {
    static const std::vector<std::string> names{"firefox", "firefox-esr", "firefox-bin"};
    return names;
}

std::vector<std::string> FirefoxProfileRoots() {
    const std::string home = homeDirectory();
    std::string configHome = environmentValue("XDG_CONFIG_HOME");
    if (!configHome.starts_with('/'))
        configHome = home.empty() ? std::string() : JoinPath(home, ".config");

    std::vector<std::string> roots;
    if (!home.empty())
        roots.push_back(folderPath(home, ".mozilla/firefox"));
    if (!configHome.empty())
        roots.push_back(folderPath(configHome, "mozilla/firefox"));
    if (!home.empty()) {
        roots.push_back(folderPath(home, "snap/firefox/common/.mozilla/firefox"));
        roots.push_back(folderPath(home, ".var/app/org.mozilla.firefox/.mozilla/firefox"));
    }
    return roots;
}

void CollectFirefoxTraces(const TraceTargets& targets, int level, const AddJobFunction& addJob) {
    for (const auto& root : FirefoxProfileRoots()) {
        for (const auto& profile : listProfiles(root))
            collectProfile(root + profile + "/", targets, level, addJob);
    }
}
