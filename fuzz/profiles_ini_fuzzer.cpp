// SPDX-License-Identifier: GPL-3.0-or-later
// profiles.ini reader: any bytes give well-formed entries and profiles, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "browser/FirefoxTraces.h"
#include "browser/ProfilesIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = [] {
        const std::string home = ScratchFolder();
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        const std::string firefox = home + "/.mozilla/firefox/";
        // One profile the file may name, and one folder that is no profile unless it does.
        std::filesystem::create_directories(firefox + "abcd.default");
        std::filesystem::create_directories(firefox + "Crash Reports");
        return firefox;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& entry : ParseProfilesIni(text))
        if (entry.path.empty())
            PropertyBroken("an entry without a path");
    WriteWhole(root + "profiles.ini", text);
    // The search leaves the current directory in a root it listed; libFuzzer's corpus paths are
    // relative to where it started.
    const auto start = std::filesystem::current_path();
    for (const auto& profile : FindFirefoxProfiles())
        if (profile.folder.empty() || profile.folder.back() != '/' || profile.cache.empty() ||
            profile.cache.back() != '/')
            PropertyBroken("a profile or cache folder not ending in /");
    std::filesystem::current_path(start);
    return 0;
}
