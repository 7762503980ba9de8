// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --firefox on a real Firefox profile: each kind of trace gone from every byte of
// the profile and its cache, what must stay kept, a profile in use left alone.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "cli/ShredProcess.h"
#include "support/FileBytes.h"
#include "support/FirefoxFixture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace firefoxtest;

namespace {

// Runs vanexa-shred with `args` and HOME set to `home` (XDG folders at their defaults); the storage
// warnings are left as the test's environment sets them.
ShredRun runShred(const TempDir& io, const fs::path& home, const std::vector<std::string>& args) {
    return RunShred(io, args, false, {}, nullptr, std::nullopt, [&home] {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_CACHE_HOME");
    });
}

struct TraceCase {
    std::vector<std::string> args;
    std::vector<const char*> gone; // markers no file may hold afterwards
};

} // namespace

// Each box alone, then all of them: the markers of the ticked kinds are gone from the raw
// bytes (UTF-16 and mozLz4 content included) of every file under HOME, the others are still
// there, and bookmarks, keyword and login are kept with sound databases.
TEST(VanexaShredFirefox, EachKindOfTraceIsGoneAndTheRestKept) {
    const std::vector<TraceCase> cases{
        {{"--firefox", "--traces", "history"}, {kHistoryMarker}},
        {{"--firefox", "--traces", "forms"}, {kFormMarker}},
        {{"--firefox", "--traces", "cookies"}, {kCookieMarker, kSiteDataMarker}},
        {{"--firefox", "--traces", "cache", "-l", "professional"}, {kCacheMarker}},
        {{"--firefox", "-q"}, {kHistoryMarker, kFormMarker, kCookieMarker, kSiteDataMarker, kCacheMarker}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 1]);
        TempDir io;
        const fs::path home = fs::path(io.File("home"));
        copyFixture(home);
        const std::string logins = readBytes(profileOf(home) / "logins.json");
        const std::string keys = readBytes(profileOf(home) / "key4.db");
        for (const char* marker : kAllMarkers)
            ASSERT_FALSE(filesHolding(home, marker).empty()) << marker;

        const ShredRun run = runShred(io, home, c.args);

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const char* marker : kAllMarkers) {
            const bool ticked = std::find(c.gone.begin(), c.gone.end(), marker) != c.gone.end();
            const auto holding = filesHolding(home, marker);
            if (ticked)
                EXPECT_TRUE(holding.empty()) << marker << " still in " << holding.front();
            else
                EXPECT_FALSE(holding.empty()) << marker << " removed without its box";
        }
        EXPECT_EQ(keptDataProblems(profileOf(home), logins, keys), std::vector<std::string>{});
    }
}

// The cache tree goes with its folders; extension and permanent storage stay.
TEST(VanexaShredFirefox, CacheFoldersGoAndPermanentStorageStays) {
    TempDir io;
    const fs::path home = fs::path(io.File("home"));
    copyFixture(home);
    const auto permanent = snapshot(profileOf(home) / "storage/permanent");

    const ShredRun run = runShred(io, home, {"--firefox", "--traces", "cache,cookies"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(cacheOf(home) / "cache2"));
    EXPECT_TRUE(fs::exists(cacheOf(home)));
    EXPECT_FALSE(fs::exists(profileOf(home) / "storage/default/http+++127.0.0.1+40449"));
    EXPECT_TRUE(snapshot(profileOf(home) / "storage/permanent") == permanent);
}

// A profile in use (its lock held by another process, as the browser holds it) is skipped
// with a line naming it and exit status 1; not one of its bytes changes.
TEST(VanexaShredFirefox, ProfileInUseIsSkippedAndNamed) {
    TempDir io;
    const fs::path home = fs::path(io.File("home"));
    copyFixture(home);
    const fs::path profile = profileOf(home);
    // Taken before the lock: closing any descriptor of the lock file would drop a POSIX lock.
    const auto before = snapshot(home);
    const int fd = open((profile / ".parentlock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(fd, F_SETLK, &lock), 0); // a plain POSIX lock, as Firefox takes it

    const ShredRun run = runShred(io, home, {"--firefox"});
    close(fd);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: Firefox profile in use, skipped - " + profile.string() + "/\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(snapshot(home) == before);
}

// A home reached through a link (Fedora Silverblue's /home -> /var/home): the history goes from
// the real files, bookmarks stay, and the run ends with status 0.
TEST(VanexaShredFirefox, HomeBehindALinkIsCleaned) {
    TempDir io;
    const fs::path realHome = fs::path(io.File("var/home/user"));
    fs::create_directories(realHome.parent_path());
    copyFixture(realHome);
    fs::create_directory_symlink("var/home", io.File("home"));
    const fs::path profile = profileOf(realHome);
    const std::string logins = readBytes(profile / "logins.json");
    const std::string keys = readBytes(profile / "key4.db");

    const ShredRun run = runShred(io, fs::path(io.File("home/user")), {"--firefox", "--traces", "history"});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(filesHolding(realHome, kHistoryMarker), std::vector<std::string>{});
    EXPECT_EQ(keptDataProblems(profile, logins, keys), std::vector<std::string>{});
}

TEST(VanexaShredFirefox, UnknownTraceIsAUsageError) {
    TempDir io;
    const fs::path home = fs::path(io.File("home"));
    copyFixture(home);
    const auto before = snapshot(home);

    const ShredRun run = runShred(io, home, {"--firefox", "--traces", "history,passwords"});

    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("passwords"), std::string::npos);
    EXPECT_TRUE(snapshot(home) == before);
}
