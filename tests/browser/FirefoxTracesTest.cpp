// SPDX-License-Identifier: GPL-3.0-or-later
// Firefox profile roots and the jobs queued for each kind of trace.
#include "browser/FirefoxTraces.h"

#include "BrowserTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;
using browsertest::writeFile;

namespace {

struct Job {
    std::string title;
    int level;
    int keepFlag;
    std::string path;
    bool operator==(const Job&) const = default;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Job& job) {
    return out << "(" << job.title << ", " << job.level << ", " << job.keepFlag << ", " << job.path << ")";
}

// A temporary HOME and XDG_CONFIG_HOME; the current directory is restored afterwards.
class FirefoxTracesTest : public ::testing::Test {
protected:
    FirefoxTracesTest()
        : m_homeEnv("HOME", (m_tmp.Path() / "home").string()),
          m_configEnv("XDG_CONFIG_HOME", (m_tmp.Path() / "config").string()) {
        fs::create_directories(home());
        fs::create_directories(config());
        fs::create_directories(m_tmp.Path() / "elsewhere");
        fs::current_path(m_tmp.Path() / "elsewhere");
    }

    fs::path home() const { return m_tmp.Path() / "home"; }
    fs::path config() const { return m_tmp.Path() / "config"; }
    std::string classicRoot() const { return (home() / ".mozilla/firefox").string() + "/"; }
    std::string xdgRoot() const { return (config() / "mozilla/firefox").string() + "/"; }
    std::string snapRoot() const { return (home() / "snap/firefox/common/.mozilla/firefox").string() + "/"; }

    // Classic root: "abc.default-release" is a profile only through profiles.ini and has a
    // Cache with a hidden file, two files and a subfolder; "Beta" holds prefs.js and no
    // Cache; "Crash Reports", "Pending Pings", "oldstyle" (named with IsRelative=0) and a
    // plain file are not profiles.
    void makeClassicRoot() {
        const fs::path root = classicRoot();
        writeFile(root / "profiles.ini",
                  "[General]\r\nStartWithLastProfile=1\r\n\r\n"
                  "[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=abc.default-release\r\n\r\n"
                  "[Profile1]\r\nName=old\r\nIsRelative=0\r\nPath=oldstyle\r\n\r\n"
                  "[Profile2]\r\nName=gone\r\nIsRelative=1\r\nPath=missing.profile\r\n\r\n"
                  "[Install4F96D1932A9F858E]\r\nDefault=abc.default-release\r\nLocked=1\r\n");
        writeFile(root / "installs.ini");
        writeFile(root / "abc.default-release/places.sqlite");
        writeFile(root / "abc.default-release/Cache/b.bin");
        writeFile(root / "abc.default-release/Cache/A.bin");
        writeFile(root / "abc.default-release/Cache/.hidden");
        writeFile(root / "abc.default-release/Cache/sub/deep.bin");
        writeFile(root / "Beta/prefs.js");
        writeFile(root / "Beta/cookies.txt");
        writeFile(root / "Crash Reports/InstallTime20250101");
        fs::create_directories(root / "Pending Pings");
        writeFile(root / "oldstyle/places.sqlite");
    }

    // XDG root: one profile found by times.json, with a Cache holding one file.
    void makeXdgRoot() {
        writeFile(fs::path(xdgRoot()) / "p2.default/times.json");
        writeFile(fs::path(xdgRoot()) / "p2.default/Cache/x");
    }

    // Snap root: one profile found by prefs.js, without a Cache folder.
    void makeSnapRoot() { writeFile(fs::path(snapRoot()) / "s.profile/prefs.js"); }

    std::vector<Job> collect(const TraceTargets& targets, int level) {
        std::vector<Job> jobs;
        FirefoxSweep sweep;
        sweep.Collect(targets, static_cast<WipeLevel>(level),
                      [&](const std::string& title, WipeLevel lvl, bool keep, const std::string& path) {
                          jobs.push_back({title, static_cast<int>(lvl), keep ? 1 : 0, path});
                      });
        return jobs;
    }

    TempDir m_tmp;
    CwdGuard m_cwd;
    EnvGuard m_homeEnv;
    EnvGuard m_configEnv;
};

TEST_F(FirefoxTracesTest, AllTargetsAcrossThreeRootsInOrder) {
    makeClassicRoot();
    makeXdgRoot();
    makeSnapRoot();

    const auto jobs = collect({true, true, true, true}, 2);

    const std::string abc = classicRoot() + "abc.default-release/";
    const std::string beta = classicRoot() + "Beta/";
    const std::string p2 = xdgRoot() + "p2.default/";
    const std::string snap = snapRoot() + "s.profile/";
    // Only files that exist are queued: here the Firefox 1.0 cache files and one cookies.txt.
    const std::vector<Job> expected{
        {"Mozilla", 2, 0, abc + "Cache/.hidden"}, {"Mozilla", 2, 0, abc + "Cache/A.bin"},
        {"Mozilla", 2, 0, abc + "Cache/b.bin"},   {"Mozilla", 2, 1, beta + "cookies.txt"},
        {"Mozilla", 2, 0, p2 + "Cache/x"},
    };
    EXPECT_EQ(jobs, expected);
    EXPECT_TRUE(snap.ends_with("s.profile/"));
    // The last folder listed is the snap root.
    EXPECT_EQ(fs::current_path().string() + "/", snapRoot());
    // Collecting only reads: the fake files queued as jobs are all still there.
    EXPECT_TRUE(fs::exists(abc + "Cache/sub/deep.bin"));
}

TEST_F(FirefoxTracesTest, OnlyCookiesQueuesOnlyTheCookieFilesThatExist) {
    makeClassicRoot();
    makeXdgRoot();

    const auto jobs = collect({false, false, true, false}, 0);

    const std::vector<Job> expected{
        {"Mozilla", 0, 1, classicRoot() + "Beta/cookies.txt"},
    };
    EXPECT_EQ(jobs, expected);
    // Cache unticked: no Cache folder is entered, the last root stays current.
    EXPECT_EQ(fs::current_path().string() + "/", xdgRoot());
}

TEST_F(FirefoxTracesTest, FirefoxOneCacheFilesWithoutDescending) {
    makeClassicRoot();

    const auto jobs = collect({false, false, false, true}, 1);

    const std::string cache = classicRoot() + "abc.default-release/Cache/";
    const std::vector<Job> expected{
        {"Mozilla", 1, 0, cache + ".hidden"},
        {"Mozilla", 1, 0, cache + "A.bin"},
        {"Mozilla", 1, 0, cache + "b.bin"},
    };
    EXPECT_EQ(jobs, expected);
}

TEST_F(FirefoxTracesTest, NoProfileRootQueuesNothingAndKeepsCurrentDirectory) {
    writeFile(home() / ".mozilla/other/prefs.js"); // a Mozilla folder, but no Firefox root

    EXPECT_TRUE(collect({true, true, true, true}, 0).empty());
    EXPECT_EQ(fs::current_path(), m_tmp.Path() / "elsewhere");
}

TEST_F(FirefoxTracesTest, RootWithoutProfilesQueuesNothing) {
    const fs::path root = classicRoot();
    writeFile(root / "profiles.ini", "[General]\nStartWithLastProfile=1\n");
    writeFile(root / "Crash Reports/events/abc");
    writeFile(root / "prefs.js"); // a plain file in the root is not a profile

    EXPECT_TRUE(collect({true, true, true, true}, 0).empty());
    EXPECT_EQ(fs::current_path().string() + "/", classicRoot());
}

struct RootsCase {
    const char* name;
    std::optional<std::string> home;   // relative to the temporary folder; nullopt = unset
    std::optional<std::string> config; // as given (may be relative on purpose); nullopt = unset
    std::vector<std::string> expected; // "~" stands for the home used, "T" for the temporary folder
};

TEST_F(FirefoxTracesTest, ProfileRootsFollowHomeAndXdgConfigHome) {
    const std::string tmp = m_tmp.PathString();
    const std::vector<RootsCase> cases{
        {"both set",
         "h",
         tmp + "/cfg",
         {"~/.mozilla/firefox/", "T/cfg/mozilla/firefox/", "~/snap/firefox/common/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/config/mozilla/firefox/"}},
        {"config unset",
         "h",
         std::nullopt,
         {"~/.mozilla/firefox/", "~/.config/mozilla/firefox/", "~/snap/firefox/common/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/config/mozilla/firefox/"}},
        {"config relative is ignored",
         "h",
         "relative/cfg",
         {"~/.mozilla/firefox/", "~/.config/mozilla/firefox/", "~/snap/firefox/common/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/config/mozilla/firefox/"}},
        {"trailing slash on home",
         "h/",
         "",
         {"~/.mozilla/firefox/", "~/.config/mozilla/firefox/", "~/snap/firefox/common/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/.mozilla/firefox/",
          "~/.var/app/org.mozilla.firefox/config/mozilla/firefox/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvGuard homeEnv("HOME", tmp + "/" + *c.home);
        EnvGuard configEnv("XDG_CONFIG_HOME", c.config);
        std::vector<std::string> expected;
        for (auto root : c.expected) {
            if (root.starts_with("~"))
                root = tmp + "/h" + root.substr(1);
            else if (root.starts_with("T"))
                root = tmp + root.substr(1);
            expected.push_back(root);
        }
        EXPECT_EQ(FirefoxProfileRoots(), expected);
    }
}

TEST_F(FirefoxTracesTest, UnsetHomeFallsBackToTheAccountHome) {
    EnvGuard homeEnv("HOME", std::nullopt);
    EnvGuard configEnv("XDG_CONFIG_HOME", std::nullopt);
    const std::string accountHome = getpwuid(getuid())->pw_dir;
    ASSERT_FALSE(accountHome.empty());

    const auto roots = FirefoxProfileRoots();

    ASSERT_EQ(roots.size(), 5u);
    EXPECT_EQ(fs::path(roots[0]), fs::path(accountHome) / ".mozilla/firefox/");
    EXPECT_EQ(fs::path(roots[1]), fs::path(accountHome) / ".config/mozilla/firefox/");
}

} // namespace
