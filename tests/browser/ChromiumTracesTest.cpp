// SPDX-License-Identifier: GPL-3.0-or-later
// Chromium-family profiles: where they are found, the SingletonLock, and the site-data stores
// that extensions share with web sites.
#include "browser/ChromiumTraces.h"

#include "BrowserTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <leveldb/db.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using browsertest::writeFile;

namespace {

// Finds the kBrowsers entry whose word matches; the result is dereferenced directly, so the tests
// pass only words they expect in the table.
const BrowserRow& row(const std::string& word) {
    return *std::find_if(std::begin(kBrowsers), std::end(kBrowsers),
                         [&](const BrowserRow& browser) { return word == browser.word; });
}

std::string hostName() {
    // The buffer starts zeroed and gethostname gets one byte less than its size, so the name stays
    // NUL-terminated even when it is cut short.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// A process ID that named a process of this host which is gone now.
pid_t goneProcess() {
    // The child exits at once and the parent reaps it, so the returned ID belonged to a process of
    // this host and now names none.
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

// Opens or creates a LevelDB at `folder` holding a "VERSION" entry plus each given key with the
// value "value"; a failed ASSERT_TRUE returns from this void helper early.
void makeLevelDb(const fs::path& folder, const std::vector<std::string>& keys) {
    fs::create_directories(folder);
    leveldb::Options options;
    options.create_if_missing = true;
    leveldb::DB* raw = nullptr;
    ASSERT_TRUE(leveldb::DB::Open(options, folder.string(), &raw).ok());
    // The unique_ptr closes the database when the helper returns, releasing LevelDB's lock before
    // the sweep opens the same store.
    const std::unique_ptr<leveldb::DB> db(raw);
    ASSERT_TRUE(db->Put(leveldb::WriteOptions(), "VERSION", "1").ok());
    for (const auto& key : keys)
        ASSERT_TRUE(db->Put(leveldb::WriteOptions(), key, "value").ok());
}

class ChromiumTracesTest : public ::testing::Test {
protected:
    // HOME points into the temporary folder and XDG_CONFIG_HOME and XDG_CACHE_HOME are given
    // nullopt, so the expected paths below all sit under the temporary home's .config and .cache.
    ChromiumTracesTest()
        : m_homeEnv("HOME", (m_tmp.Path() / "home").string()), m_configEnv("XDG_CONFIG_HOME", std::nullopt),
          m_cacheEnv("XDG_CACHE_HOME", std::nullopt) {
        fs::create_directories(home());
    }
    fs::path home() const { return m_tmp.Path() / "home"; }
    std::string path(const std::string& relative) const { return (home() / relative).string(); }

    // The paths queued by a sweep over `browser`'s profiles.
    std::vector<std::string> sweep(ChromiumSweep& sweep, const std::string& browser, const TraceTargets& targets) {
        // The callback keeps only the file argument; the browser, level and flag it also gets are
        // ignored.
        std::vector<std::string> paths;
        sweep.Collect({&row(browser)}, targets, WipeLevel::Fast,
                      [&](const std::string&, WipeLevel, bool, const std::string& file) { paths.push_back(file); });
        return paths;
    }

    // Declared before the guards, so it is constructed first and m_tmp.Path() is usable in their
    // initialisers; it is also destroyed after them.
    TempDir m_tmp;
    EnvGuard m_homeEnv;
    EnvGuard m_configEnv;
    EnvGuard m_cacheEnv;
};

// A plain string prefix test, not a path-component one: "Session Storage" would also match a
// sibling named "Session Storage 2".
bool queuedBelow(const std::vector<std::string>& paths, const std::string& folder) {
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.starts_with(folder); });
}

} // namespace

// Local State's profiles and the Default/"Profile N" folders, in the classic, snap and flatpak
// places; a place that is a link to one already seen adds nothing; Opera's profile is its
// user-data folder; each cache below the cache place by profile name.
TEST_F(ChromiumTracesTest, ProfilesOfEveryPlaceFoundOnce) {
    // "../outside" is not a plain name and "Gone" has no folder, so neither may appear in the
    // result even though both are listed.
    writeFile(home() / ".config/chromium/Local State",
              R"({"profile":{"info_cache":{"Default":{},"Work":{},"../outside":{},"Gone":{}}}})");
    // "Profile 2" is expected by its folder name alone; "Crash Reports", "Profile x" and "System
    // Profile" must not count as profiles.
    for (const char* folder : {"Default", "Work", "Profile 2", "Crash Reports", "Profile x", "System Profile"})
        fs::create_directories(home() / ".config/chromium" / folder);
    fs::create_directories(home() / "outside");
    fs::create_directories(home() / "snap/chromium/common/chromium/Default");
    // The flatpak config folder links back to .config/chromium, so its Default and Work must not
    // be reported a second time.
    fs::create_directories(home() / ".var/app/org.chromium.Chromium/config");
    fs::create_directory_symlink(home() / ".config/chromium",
                                 home() / ".var/app/org.chromium.Chromium/config/chromium");
    // A Preferences file directly in .config/opera is what makes that folder Opera's single
    // profile.
    writeFile(home() / ".config/opera/Preferences", "{}");

    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& profile : FindChromiumProfiles(row("chromium")))
        found.emplace_back(profile.folder, profile.cache);
    const std::vector<std::pair<std::string, std::string>> expected{
        {path(".config/chromium/Default/"), path(".cache/chromium/Default/")},
        {path(".config/chromium/Profile 2/"), path(".cache/chromium/Profile 2/")},
        {path(".config/chromium/Work/"), path(".cache/chromium/Work/")},
        {path("snap/chromium/common/chromium/Default/"), path("snap/chromium/common/.cache/chromium/Default/")},
    };
    EXPECT_EQ(found, expected);

    const auto opera = FindChromiumProfiles(row("opera"));
    ASSERT_EQ(opera.size(), 1u);
    EXPECT_EQ(opera[0].folder, path(".config/opera/"));
    EXPECT_EQ(opera[0].cache, path(".cache/opera/"));
    // Nothing was created for brave, so it has no profiles.
    EXPECT_TRUE(FindChromiumProfiles(row("brave")).empty());
}

TEST(ChromiumLocalState, OnlyPlainNamesOfItsProfileList) {
    // Names with a slash, ".", ".." and "" are dropped; an array info_cache, a non-object profile,
    // broken JSON and empty text all give no names.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {R"({"profile":{"info_cache":{"Default":{},"Profile 1":{}}}})", {"Default", "Profile 1"}},
        {R"({"profile":{"info_cache":{"a/b":{},"..":{},".":{},"":{},"ok":{}}}})", {"ok"}},
        {R"({"profile":{"info_cache":["Default"]}})", {}},
        {R"({"profile":3})", {}},
        {"not json {", {}},
        {"", {}},
    };
    for (const auto& [text, names] : cases)
        EXPECT_EQ(ParseLocalStateProfiles(text), names) << text;
}

TEST(ChromiumBookmarks, UrlsOfEveryFolder) {
    // The nested folder under bookmark_bar must be searched too, while the folder node carrying a
    // "url" adds nothing because its type is not "url".
    const std::string text = R"({"roots":{"bookmark_bar":{"type":"folder","children":[
        {"type":"url","url":"http://a/"},{"type":"folder","children":[{"type":"url","url":"http://b/"}]}]},
        "other":{"type":"folder","children":[{"type":"url","url":"http://c/"},{"type":"folder","url":"http://no/"}]}}})";
    EXPECT_EQ(ParseBookmarkUrls(text), (std::vector<std::string>{"http://a/", "http://b/", "http://c/"}));
    EXPECT_TRUE(ParseBookmarkUrls("[1,2]").empty());
}

// Held by a live process of this host (a browser or another sweep) or by another host: in use,
// left as it was. Left by a process of this host that is gone: taken over. Ours is removed on release, but not a link
// that replaced it.
TEST_F(ChromiumTracesTest, SingletonLockOfTheBrowser) {
    const fs::path data = home() / "data";
    fs::create_directories(data);
    const fs::path link = data / "SingletonLock";
    // The link text our own lock is expected to write: a marked host name, a dash, then this
    // process's ID.
    const std::string mine = "vanexa-sweep." + hostName() + "-" + std::to_string(getpid());
    const struct {
        std::string target;
        SingletonLock::Result result;
    } cases[] = {
        {hostName() + "-" + std::to_string(getppid()), SingletonLock::Result::InUse},
        {"another-host.example-" + std::to_string(goneProcess()), SingletonLock::Result::InUse},
        {"no-dash", SingletonLock::Result::InUse},
        {"vanexa-sweep." + hostName() + "-" + std::to_string(getppid()), SingletonLock::Result::InUse},
        {hostName() + "-" + std::to_string(goneProcess()), SingletonLock::Result::Held},
        {"vanexa-sweep." + hostName() + "-" + std::to_string(goneProcess()), SingletonLock::Result::Held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // create_symlink fails if the link exists, so each case starts by removing it.
        fs::remove(link);
        fs::create_symlink(c.target, link);
        SingletonLock lock;
        std::error_code error;
        EXPECT_EQ(lock.Acquire(data.string(), error), c.result);
        EXPECT_EQ(fs::read_symlink(link).string(), c.result == SingletonLock::Result::Held ? mine : c.target);
        EXPECT_EQ(SingletonLock::Holder(data.string()), c.result == SingletonLock::Result::Held ? mine : c.target);
        lock.Release();
        // Release removes only the link it wrote; a lock it never held stays in place.
        EXPECT_EQ(fs::is_symlink(link), c.result != SingletonLock::Result::Held);
    }

    fs::remove(link);
    SingletonLock lock;
    std::error_code error;
    ASSERT_EQ(lock.Acquire(data.string(), error), SingletonLock::Result::Held);
    SingletonLock second;
    // The link now names this live process, so a second lock in the same process finds it in use.
    EXPECT_EQ(second.Acquire(data.string(), error), SingletonLock::Result::InUse) << "this process holds it";
    fs::remove(link);
    // Release must leave alone a link that no longer says `mine`.
    fs::create_symlink("another-host.example-1", link); // a browser elsewhere took the folder over
    lock.Release();
    EXPECT_EQ(fs::read_symlink(link).string(), "another-host.example-1");

    fs::remove(link);
    // A regular file where the link belongs gives Error, and the file is left untouched.
    writeFile(link, "a file");
    EXPECT_EQ(lock.Acquire(data.string(), error), SingletonLock::Result::Error);
    EXPECT_TRUE(fs::is_regular_file(link));
}

// A store that one LevelDB keeps for all origins goes whole without extension keys and stays
// (named) with one; per-origin folders of extensions stay, web origins' go.
TEST_F(ChromiumTracesTest, SiteDataSharedWithExtensionsStays) {
    const fs::path profile = home() / ".config/chromium/Default";
    makeLevelDb(profile / "Local Storage/leveldb",
                {"META:http://site.example", std::string("_http://site.example\0\1key", 25)});
    makeLevelDb(profile / "Session Storage",
                {"namespace-1-http://site.example/", "namespace-2-chrome-extension://abcdefghijklmnop/"});
    writeFile(profile / "IndexedDB/http_site.example_0.indexeddb.leveldb/000003.log");
    writeFile(profile / "IndexedDB/chrome-extension_abcdefghijklmnop_0.indexeddb.leveldb/000003.log");
    writeFile(profile / "Network/Cookies");
    writeFile(profile / "Extension Cookies");

    TraceTargets cookies;
    cookies.cookies = true;
    ChromiumSweep sweeper;
    const auto paths = sweep(sweeper, "chromium", cookies);

    const std::string p = profile.string() + "/";
    EXPECT_TRUE(queuedBelow(paths, p + "Local Storage/leveldb/"));
    EXPECT_FALSE(queuedBelow(paths, p + "Session Storage"));
    EXPECT_TRUE(queuedBelow(paths, p + "IndexedDB/http_site.example_0.indexeddb.leveldb/"));
    EXPECT_FALSE(queuedBelow(paths, p + "IndexedDB/chrome-extension_"));
    // The cookie file must be queued exactly once, not once per matching rule.
    EXPECT_TRUE(std::count(paths.begin(), paths.end(), p + "Network/Cookies") == 1);
    EXPECT_FALSE(queuedBelow(paths, p + "Extension Cookies"));
    // The kept Session Storage store is reported as one CRLF-terminated line after
    // kExtensionStoreKeptPrefix.
    EXPECT_EQ(sweeper.ErrorLog(), std::string(kExtensionStoreKeptPrefix) + p + "Session Storage\r\n");
    // The same line as a value, for the desktop to put into words.
    ASSERT_EQ(sweeper.Notes().size(), 1u);
    EXPECT_EQ(sweeper.Notes()[0].problem, SweepProblem::ExtensionStoreKept);
    EXPECT_EQ(sweeper.Notes()[0].path, p + "Session Storage");
    // The sweep keeps the user-data folder's SingletonLock from Collect until Finish, so a browser
    // cannot start on the folder meanwhile.
    EXPECT_TRUE(fs::is_symlink(home() / ".config/chromium/SingletonLock")) << "held until Finish";
    sweeper.Finish();
    EXPECT_FALSE(fs::is_symlink(home() / ".config/chromium/SingletonLock"));
}
