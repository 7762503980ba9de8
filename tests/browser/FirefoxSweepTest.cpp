// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep over real and made-up Firefox profiles: where profiles and caches are found, the
// profile lock, the history cleaning of the databases and the jobs each kind of trace queues.
#include "browser/FirefoxTraces.h"
#include "browser/HistoryCleaner.h"
#include "browser/ProfilesIni.h"

#include "BrowserTestSupport.h"
#include "support/FileBytes.h"
#include "support/FirefoxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using browsertest::writeFile;
using namespace firefoxtest;

namespace {

// Holds a profile's lock the way the running browser does (a write lock over the whole
// .parentlock), through a descriptor of its own so that it conflicts with the sweep's lock.
class BrowserLock {
public:
    explicit BrowserLock(const fs::path& profile) {
        m_fd = ::open((profile / ".parentlock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        m_locked = m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    }
    ~BrowserLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

// CleanFirefoxHistory on the profile folder, held open as a sweep holds it.
HistoryCleanResult cleanHistory(const fs::path& profile) {
    ProfileFolder folder;
    if (const auto error = folder.Open(profile.string()))
        return {HistoryCleanResult::Outcome::Failed, profile.string(), error.message()};
    return CleanFirefoxHistory(folder, profile.string() + "/");
}

struct Job {
    int keepFlag;
    std::string path;
    bool operator<(const Job& other) const { return path < other.path; }
    bool operator==(const Job&) const = default;
};

class FirefoxSweepTest : public ::testing::Test {
protected:
    FirefoxSweepTest()
        : m_home("HOME", home().string()), m_config("XDG_CONFIG_HOME", std::nullopt),
          m_cache("XDG_CACHE_HOME", std::nullopt) {
        fs::create_directories(home());
    }

    fs::path home() const { return m_tmp.Path() / "home"; }

    // The jobs of one sweep, with every path relative to the home folder.
    std::vector<Job> collect(FirefoxSweep& sweep, const TraceTargets& targets) {
        std::vector<Job> jobs;
        sweep.Collect(targets, WipeLevel::Professional,
                      [&](const std::string& title, WipeLevel level, bool keep, const std::string& path) {
                          EXPECT_EQ(title, "Mozilla");
                          EXPECT_EQ(level, WipeLevel::Professional);
                          jobs.push_back({keep ? 1 : 0, fs::relative(path, home()).string()});
                      });
        return jobs;
    }

    TempDir m_tmp;
    CwdGuard m_cwd;
    EnvGuard m_home;
    EnvGuard m_config;
    EnvGuard m_cache;
};

TEST(ProfilesIniTest, ReadsProfileSectionsOnly) {
    const auto entries = ParseProfilesIni("[General]\r\nPath=not-a-profile\r\n"
                                          "[Profile1]\r\nIsRelative=1\r\nPath = Profiles/abc.default \r\n\r\n"
                                          "[Profile0]\nPath=/srv/custom\nIsRelative=0\n"
                                          "[Profile2]\nName=no path\nIsRelative=1\n"
                                          "[Install4F96D1932A9F858E]\nDefault=abc\n"
                                          "[Profile3]\nPath=bare\n"
                                          "garbage line\n[Profile4");
    const std::vector<ProfilesIniEntry> expected{
        {"Profiles/abc.default", true}, {"/srv/custom", false}, {"bare", false}};
    EXPECT_EQ(entries, expected);
    EXPECT_TRUE(ParseProfilesIni(std::string("\0\xff[", 3)).empty());
}

// Every root, profiles named by absolute paths, caches beside and inside profiles, and a root
// or profile reached twice through links visited once.
TEST_F(FirefoxSweepTest, FindsEveryProfileOnceWithItsCache) {
    const fs::path classic = home() / ".mozilla/firefox";
    const fs::path xdg = home() / ".config/mozilla/firefox";
    const fs::path snap = home() / "snap/firefox/common/.mozilla/firefox";
    const fs::path flatpak = home() / ".var/app/org.mozilla.firefox/config/mozilla/firefox";
    const fs::path custom = m_tmp.Path() / "elsewhere/My Profile";
    writeFile(classic / "profiles.ini", "[Profile0]\nIsRelative=1\nPath=b.default\n"
                                        "[Profile1]\nIsRelative=0\nPath=" +
                                            custom.string() +
                                            "\n"
                                            "[Profile2]\nIsRelative=1\nPath=a.linked\n");
    writeFile(classic / "b.default/places.sqlite");
    writeFile(classic / "A.old/prefs.js");
    writeFile(custom / "prefs.js");
    fs::create_directory_symlink(classic / "b.default", classic / "a.linked"); // the same profile again
    writeFile(xdg / "x.default/times.json");
    fs::create_directories(home() / ".mozilla/alias");
    fs::remove(home() / ".mozilla/alias");
    fs::create_directory_symlink(xdg, home() / ".mozilla/alias");
    writeFile(snap / "s.default/prefs.js");
    writeFile(flatpak / "f.default/prefs.js");
    writeFile(flatpak / "../../../.mozilla/firefox/profiles.ini",
              "[Profile0]\nIsRelative=1\nPath=../../config/mozilla/firefox/f.default\n"); // flatpak root linking in

    const std::string tmp = m_tmp.PathString() + "/";
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& profile : FindFirefoxProfiles()) {
        EXPECT_TRUE(profile.folder.starts_with(tmp) && profile.folder.ends_with("/")) << profile.folder;
        EXPECT_TRUE(profile.cache.starts_with(tmp) && profile.cache.ends_with("/")) << profile.cache;
        found.emplace_back(profile.folder.substr(tmp.size()), profile.cache.substr(tmp.size()));
    }

    const std::vector<std::pair<std::string, std::string>> expected{
        {"home/.mozilla/firefox/A.old/", "home/.cache/mozilla/firefox/A.old/"},
        {"home/.mozilla/firefox/b.default/", "home/.cache/mozilla/firefox/b.default/"},
        {"elsewhere/My Profile/", "elsewhere/My Profile/"},
        {"home/.config/mozilla/firefox/x.default/", "home/.cache/mozilla/firefox/x.default/"},
        {"home/snap/firefox/common/.mozilla/firefox/s.default/",
         "home/snap/firefox/common/.cache/mozilla/firefox/s.default/"},
        {"home/.var/app/org.mozilla.firefox/.mozilla/firefox/../../config/mozilla/firefox/f.default/",
         "home/.var/app/org.mozilla.firefox/cache/mozilla/firefox/../../config/mozilla/firefox/f.default/"},
    };
    EXPECT_EQ(found, expected);

    // A root that is a link to another root is visited once.
    fs::remove_all(classic);
    fs::create_directory_symlink(xdg, classic);
    // x.default, s.default, f.default; the custom profile was named by the removed profiles.ini.
    EXPECT_EQ(FindFirefoxProfiles().size(), 3u);
}

// The real profile, every box ticked: what is queued, what is not, and the lock held until
// Finish.
TEST_F(FirefoxSweepTest, RealProfileQueuesTheTraceFilesAndKeepsTheRest) {
    copyFixture(home());
    const fs::path profile = profileOf(home());
    FirefoxSweep sweep;

    auto jobs = collect(sweep, {true, true, true, true});

    EXPECT_EQ(sweep.ErrorLog(), "");
    EXPECT_TRUE(ProfileLock::IsLockedByOther(profile.string()));
    std::set<std::string> queued;
    for (const auto& job : jobs) {
        EXPECT_EQ(job.keepFlag, 0) << job.path;
        queued.insert(job.path);
    }
    const std::string p = ".config/mozilla/firefox/vnx.default/";
    const std::string c = ".cache/mozilla/firefox/vnx.default/";
    for (const std::string& expected : {p + "sessionstore.jsonlz4", p + "formhistory.sqlite", p + "cookies.sqlite",
                                        p + "cookies.sqlite-wal", p + "storage.sqlite", p + "storage/ls-archive.sqlite",
                                        p + "storage/default/http+++127.0.0.1+40449/ls/data.sqlite",
                                        p + "storage/default/http+++127.0.0.1+40449/idb/3545305031vbndx.sqlite",
                                        c + "cache2/entries/B1C75C2AED5914087C5C5BD36FB36579EF9DFE5D"})
        EXPECT_EQ(queued.count(expected), 1u) << expected;
    for (const auto& path : queued) {
        for (const char* kept : {"places.sqlite", "favicons.sqlite", "logins.json", "key4.db", "cert9.db", "prefs.js",
                                 "storage/permanent/", "bookmarkbackups", "history.dat", "cookies.txt"})
            EXPECT_EQ(path.find(kept), std::string::npos) << path;
    }
    // Site History already ran on the databases, with the lock held.
    EXPECT_TRUE(filesHolding(profile, kHistoryMarker) == std::vector<std::string>{"sessionstore.jsonlz4"});

    sweep.Finish();
    EXPECT_FALSE(ProfileLock::IsLockedByOther(profile.string()));
}

// Site History on the real databases: no history byte left in places.sqlite or
// favicons.sqlite, bookmarks and keyword kept, and the databases sound.
TEST_F(FirefoxSweepTest, HistoryCleaningOfTheRealDatabases) {
    copyFixture(home());
    const fs::path profile = profileOf(home());
    const std::string logins = readBytes(profile / "logins.json");
    const std::string keys = readBytes(profile / "key4.db");
    ASSERT_FALSE(filesHolding(profile, kHistoryMarker).empty());

    const auto result = cleanHistory(profile);

    EXPECT_EQ(result.outcome, HistoryCleanResult::Outcome::Cleaned) << result.detail;
    for (const char* db : {"places.sqlite", "favicons.sqlite"}) {
        EXPECT_EQ(contentOf(profile / db).find(kHistoryMarker), std::string::npos) << db;
        EXPECT_EQ(contentOf(profile / db).find("vnxhist"), std::string::npos) << db;
        EXPECT_FALSE(fs::exists(profile / (std::string(db) + "-wal")) &&
                     fs::file_size(profile / (std::string(db) + "-wal")) != 0);
    }
    EXPECT_EQ(query(profile / "places.sqlite", "SELECT count(*) FROM moz_historyvisits"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(query(profile / "places.sqlite", "SELECT sum(visit_count) FROM moz_places"),
              std::vector<std::string>{"0"});
    EXPECT_TRUE(keptDataProblems(profile, logins, keys).empty());
}

// The layout of an older Firefox (tables and columns that came later are missing) is cleaned
// all the same.
TEST_F(FirefoxSweepTest, OlderLayoutWithoutNewerTablesIsCleaned) {
    copyFixture(home());
    const fs::path places = profileOf(home()) / "places.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(places.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TABLE moz_historyvisits_extra; DROP TABLE moz_places_extra; "
                           "DROP TABLE moz_newtab_story_click; DROP TABLE moz_newtab_story_impression; "
                           "DROP TABLE moz_newtab_shortcuts_interaction; DROP TABLE moz_previews_tombstones; "
                           "DROP TABLE moz_places_metadata_search_queries; DROP TABLE moz_meta;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    const auto result = cleanHistory(profileOf(home()));

    EXPECT_EQ(result.outcome, HistoryCleanResult::Outcome::Cleaned) << result.detail;
    EXPECT_EQ(contentOf(places).find(kHistoryMarker), std::string::npos);
}

// A damaged database, or one of a layout not known here, is left exactly as it was and the
// sweep reports it naming the file and what is wrong; the other history files are still queued.
TEST_F(FirefoxSweepTest, DamagedOrUnknownPlacesIsLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"garbage header",
         [](const fs::path& file) {
             std::string bytes = readBytes(file);
             bytes.replace(0, 16, "not a database!!");
             writeFile(file, bytes);
         },
         "file is not a database"},
        {"page torn out",
         [](const fs::path& file) {
             std::string bytes = readBytes(file);
             std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x55'); // the first page's tree
             writeFile(file, bytes);
         },
         "database disk image is malformed"},
        {"unknown layout",
         [](const fs::path& file) {
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             sqlite3_exec(db, "DROP TABLE moz_keywords", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "unknown layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home());
        copyFixture(home());
        const fs::path profile = profileOf(home());
        c.damage(profile / "places.sqlite");
        const auto before = snapshot(profile);
        const std::string placesBefore = readBytes(profile / "places.sqlite");

        FirefoxSweep sweep;
        const auto jobs = collect(sweep, {true, false, false, false});

        EXPECT_EQ(readBytes(profile / "places.sqlite"), placesBefore);
        EXPECT_EQ(readBytes(profile / "favicons.sqlite"), before.at("favicons.sqlite"));
        EXPECT_EQ(sweep.ErrorLog(),
                  std::string(kHistoryDamagedPrefix) + profile.string() + "/places.sqlite - " + c.reason + "\r\n");
        EXPECT_TRUE(std::count(jobs.begin(), jobs.end(),
                               Job{0, ".config/mozilla/firefox/vnx.default/sessionstore.jsonlz4"}) == 1);
    }
}

// A profile whose lock another process holds is skipped whole: nothing read into the queue,
// nothing changed, one error-log line naming it; the other profile is swept.
TEST_F(FirefoxSweepTest, LockedProfileIsNotTouched) {
    copyFixture(home());
    const fs::path busy = profileOf(home());
    const fs::path other = home() / ".mozilla/firefox/other.default";
    writeFile(other / "prefs.js");
    writeFile(other / "formhistory.sqlite", "form data");
    BrowserLock browser(busy);
    ASSERT_TRUE(browser.locked());
    const auto before = snapshot(busy);

    FirefoxSweep sweep;
    const auto jobs = collect(sweep, {true, true, true, true});
    sweep.Finish();

    EXPECT_EQ(jobs, (std::vector<Job>{{0, ".mozilla/firefox/other.default/formhistory.sqlite"}}));
    EXPECT_EQ(sweep.ErrorLog(), std::string(kProfileInUsePrefix) + busy.string() + "/\r\n");
    ASSERT_EQ(sweep.Notes().size(), 1u);
    EXPECT_EQ(sweep.Notes()[0].problem, SweepProblem::FirefoxProfileInUse);
    EXPECT_EQ(sweep.Notes()[0].path, busy.string() + "/");
    EXPECT_EQ(sweep.SkippedProfiles(), std::vector<std::string>{busy.string() + "/"});
    EXPECT_TRUE(snapshot(busy) == before);
    EXPECT_TRUE(snapshot(cacheOf(home())).size() > 3);
}

// The files of Firefox 1.0 are queued (kept, emptied) only where they exist.
TEST_F(FirefoxSweepTest, FirefoxOneFilesOnlyWhereTheyExist) {
    const fs::path old = home() / ".mozilla/firefox/old.default";
    writeFile(old / "prefs.js");
    writeFile(old / "history.dat");
    writeFile(old / "cookies.txt");
    writeFile(old / "Cache/_CACHE_MAP_");
    FirefoxSweep sweep;

    const auto jobs = collect(sweep, {true, true, true, true});

    const std::vector<Job> expected{{1, ".mozilla/firefox/old.default/history.dat"},
                                    {1, ".mozilla/firefox/old.default/cookies.txt"},
                                    {0, ".mozilla/firefox/old.default/Cache/_CACHE_MAP_"}};
    EXPECT_EQ(jobs, expected);
    EXPECT_EQ(sweep.ErrorLog(), "");
}

// A profile reached through symbolic links has its history cleaned in the real files, bookmarks
// kept: a home behind a link (Fedora Silverblue's /home -> /var/home), ~/.mozilla linked to
// ~/.config/mozilla, and a profile folder that is a link to a folder on another disk. SQLite's
// side files are made in the real folder and emptied there.
TEST_F(FirefoxSweepTest, HistoryIsCleanedThroughLinkedFolders) {
    struct Layout {
        fs::path home;    // HOME as the user has it
        fs::path profile; // the real profile folder
    };
    struct Case {
        const char* name;
        std::function<Layout(const fs::path& base)> arrange;
    };
    const std::vector<Case> cases{
        {"home behind a link",
         [](const fs::path& base) {
             fs::create_directories(base / "var/home");
             copyFixture(base / "var/home/user");
             fs::create_directory_symlink("var/home", base / "home");
             return Layout{base / "home/user", profileOf(base / "var/home/user")};
         }},
        {"~/.mozilla linked to ~/.config/mozilla",
         [](const fs::path& base) {
             fs::create_directories(base);
             copyFixture(base / "home");
             fs::create_directory_symlink(".config/mozilla", base / "home/.mozilla");
             return Layout{base / "home", profileOf(base / "home")};
         }},
        {"profile folder linked to another disk",
         [](const fs::path& base) {
             fs::create_directories(base);
             copyFixture(base / "home");
             const fs::path real = base / "disk2/profiles" / kProfileName;
             fs::create_directories(real.parent_path());
             fs::rename(profileOf(base / "home"), real);
             fs::create_directory_symlink(real, profileOf(base / "home"));
             return Layout{base / "home", real};
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Layout layout = cases[i].arrange(m_tmp.Path() / ("linked" + std::to_string(i)));
        const EnvGuard home("HOME", layout.home.string());
        const std::string logins = readBytes(layout.profile / "logins.json");
        const std::string keys = readBytes(layout.profile / "key4.db");
        ASSERT_FALSE(filesHolding(layout.profile, kHistoryMarker).empty());

        FirefoxSweep sweep;
        sweep.Collect({true, false, false, false}, WipeLevel::Fast,
                      [](const std::string&, WipeLevel, bool, const std::string&) {});

        EXPECT_EQ(sweep.ErrorLog(), "");
        EXPECT_EQ(filesHolding(layout.profile, kHistoryMarker), std::vector<std::string>{"sessionstore.jsonlz4"});
        EXPECT_EQ(query(layout.profile / "places.sqlite", "SELECT count(*) FROM moz_historyvisits"),
                  std::vector<std::string>{"0"});
        EXPECT_EQ(keptDataProblems(layout.profile, logins, keys), std::vector<std::string>{});
        for (const char* db : {"places.sqlite", "favicons.sqlite"}) {
            const fs::path wal = layout.profile / (std::string(db) + "-wal");
            EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << db;
        }
        sweep.Finish();
    }
}

// places.sqlite or favicons.sqlite as a link is never followed: the file it points at and the
// other database stay as they were, the link stays, and the error-log line says why.
TEST_F(FirefoxSweepTest, LinkedDatabaseFileIsRefusedAndItsTargetUntouched) {
    for (const std::string db : {"places.sqlite", "favicons.sqlite"}) {
        SCOPED_TRACE(db);
        fs::remove_all(home());
        fs::remove_all(m_tmp.Path() / "elsewhere");
        copyFixture(home());
        const fs::path profile = profileOf(home());
        const fs::path target = m_tmp.Path() / "elsewhere" / db;
        const std::string other = db == "places.sqlite" ? "favicons.sqlite" : "places.sqlite";
        fs::create_directories(target.parent_path());
        fs::rename(profile / db, target);
        fs::create_symlink(target, profile / db);
        const std::string targetBefore = readBytes(target);
        const std::string otherBefore = readBytes(profile / other);

        FirefoxSweep sweep;
        sweep.Collect({true, false, false, false}, WipeLevel::Fast,
                      [](const std::string&, WipeLevel, bool, const std::string&) {});
        sweep.Finish();

        EXPECT_EQ(sweep.ErrorLog(), std::string(kHistoryDamagedPrefix) + profile.string() + "/" + db +
                                        " - the name is a symbolic link, which is not followed\r\n");
        EXPECT_EQ(readBytes(target), targetBefore);
        EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{db});
        EXPECT_EQ(fs::read_symlink(profile / db), target);
        EXPECT_EQ(readBytes(profile / other), otherBefore);
    }
}

// A history step that fails says why: here another program keeps places.sqlite locked for
// writing, so nothing is changed and the line carries SQLite's reason.
TEST_F(FirefoxSweepTest, FailedHistoryStepSaysWhy) {
    copyFixture(home());
    const fs::path profile = profileOf(home());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((profile / "places.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);

    FirefoxSweep sweep;
    sweep.Collect({true, false, false, false}, WipeLevel::Fast,
                  [](const std::string&, WipeLevel, bool, const std::string&) {});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(sweep.ErrorLog(),
              std::string(kHistoryFailedPrefix) + profile.string() + "/places.sqlite - database is locked\r\n");
    EXPECT_FALSE(filesHolding(profile, kHistoryMarker).empty());
}

// The lock file the sweep makes in a profile that had none is gone when the sweep ends; a lock
// file the profile had is used as it is and stays.
TEST_F(FirefoxSweepTest, LockFileMadeForTheSweepGoesWithIt) {
    copyFixture(home());
    const fs::path kept = profileOf(home());
    const fs::path fresh = home() / ".mozilla/firefox/fresh.default";
    writeFile(fresh / "prefs.js");
    struct stat keptBefore {};
    ASSERT_EQ(::stat((kept / ".parentlock").c_str(), &keptBefore), 0);

    {
        FirefoxSweep sweep;
        sweep.Collect({true, true, true, true}, WipeLevel::Fast,
                      [](const std::string&, WipeLevel, bool, const std::string&) {});
        EXPECT_EQ(sweep.ErrorLog(), "");
        EXPECT_TRUE(ProfileLock::IsLockedByOther(fresh.string()));
        EXPECT_TRUE(ProfileLock::IsLockedByOther(kept.string()));
        sweep.Finish();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(fresh / ".parentlock")));
    EXPECT_EQ(Names(fresh), std::vector<std::string>{"prefs.js"});
    struct stat keptAfter {};
    ASSERT_EQ(::stat((kept / ".parentlock").c_str(), &keptAfter), 0);
    EXPECT_EQ(keptAfter.st_ino, keptBefore.st_ino);

    // The destructor lets go the same way when Finish is never called.
    {
        FirefoxSweep sweep;
        sweep.Collect({false, true, false, false}, WipeLevel::Fast,
                      [](const std::string&, WipeLevel, bool, const std::string&) {});
        EXPECT_TRUE(fs::exists(fresh / ".parentlock"));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(fresh / ".parentlock")));
}

} // namespace
