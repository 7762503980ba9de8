// profiles.ini reader: any bytes give profiles that are folders inside the root, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "browser/FirefoxTraces.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string root = [] {
        const std::string home = ScratchFolder();
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        const std::string firefox = home + "/.mozilla/firefox/";
        // One profile the file may name, and one folder that is no profile unless it does.
        std::filesystem::create_directories(firefox + "abcd.default");
        std::filesystem::create_directories(firefox + "Crash Reports");
        return firefox;
    }();
    WriteWhole(root + "profiles.ini", std::string(reinterpret_cast<const char*>(data), size));
    TraceTargets all;
    all.siteHistory = all.formInfo = all.cookies = all.cache = true;
    // The collector leaves the current directory in a folder it listed; libFuzzer's corpus paths
    // are relative to where it started.
    const auto start = std::filesystem::current_path();
    CollectFirefoxTraces(all, 2, [&](const std::string&, int, int, const std::string& path) {
        if (path.rfind(root, 0) != 0 || path.find("/../") != std::string::npos)
            PropertyBroken("a job outside the profile root");
    });
    std::filesystem::current_path(start);
    return 0;
}
