// SPDX-License-Identifier: GPL-3.0-or-later
// The profile lock and the profile folder it holds open: reached through links, checked against
// the folder that was found, and its own lock file gone with it.
#include "platform/ProfileLock.h"
#include "platform/FileTree.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

FolderId idOf(const fs::path& folder) {
    FolderId id;
    EXPECT_TRUE(GetFolderId(folder.string(), id)) << folder;
    return id;
}

// A profile folder that is a link to another folder is held as that folder: names made through
// PathOf land there, and IdentityOf looks at the entries themselves.
TEST(ProfileLock, HoldsTheFolderALinkLeadsTo) {
    TempDir tmp;
    const fs::path real = tmp.Path() / "disk2/p";
    fs::create_directories(real / "sub");
    WriteFile((real / "db").string(), "data");
    fs::create_symlink(real / "db", real / "linked-db");
    fs::create_directory_symlink(real, tmp.Path() / "p");

    ProfileLock lock;
    std::error_code error;
    ASSERT_EQ(lock.Acquire((tmp.Path() / "p").string(), idOf(real), error), ProfileLock::Result::Held) << error;
    EXPECT_TRUE(ProfileLock::IsLockedByOther(real.string()));

    const ProfileFolder& folder = lock.Folder();
    WriteFile(folder.PathOf("made"), "here");
    EXPECT_EQ(ReadFile((real / "made").string()), "here");
    FileIdentity db;
    EXPECT_FALSE(folder.IdentityOf("db", db));
    struct stat st {};
    ASSERT_EQ(::stat((real / "db").c_str(), &st), 0);
    EXPECT_EQ(db, (FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}));
    FileIdentity other;
    EXPECT_EQ(folder.IdentityOf("linked-db", other), std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(folder.IdentityOf("sub", other), std::errc::invalid_argument);
    EXPECT_EQ(folder.IdentityOf("missing", other), std::errc::no_such_file_or_directory);
}

// A path that leads to another folder than the one found is refused before anything is made.
TEST(ProfileLock, RefusesAFolderOtherThanTheOneFound) {
    TempDir tmp;
    fs::create_directories(tmp.Path() / "found");
    fs::create_directories(tmp.Path() / "now");

    ProfileLock lock;
    std::error_code error;
    EXPECT_EQ(lock.Acquire((tmp.Path() / "now").string(), idOf(tmp.Path() / "found"), error),
              ProfileLock::Result::Changed);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_FALSE(lock.Folder().IsOpen());
    EXPECT_EQ(Names(tmp.Path() / "now"), std::vector<std::string>{});
}

// The lock file made for a profile without one goes with the last owner of the lock, and only
// then; a lock file the profile had stays.
TEST(ProfileLock, RemovesOnlyTheLockFileItMade) {
    TempDir tmp;
    const fs::path fresh = tmp.Path() / "fresh";
    const fs::path kept = tmp.Path() / "kept";
    fs::create_directories(fresh);
    fs::create_directories(kept);
    WriteFile((kept / ".parentlock").string(), "");
    std::error_code error;

    ProfileLock first;
    ASSERT_EQ(first.Acquire(fresh.string(), idOf(fresh), error), ProfileLock::Result::Held) << error;
    ProfileLock second;
    ASSERT_EQ(second.Acquire(kept.string(), idOf(kept), error), ProfileLock::Result::Held) << error;
    ProfileLock moved = std::move(first);
    first.Release(); // the moved-from lock owns nothing
    EXPECT_TRUE(fs::exists(fresh / ".parentlock"));
    EXPECT_TRUE(ProfileLock::IsLockedByOther(fresh.string()));

    moved = std::move(second); // lets the fresh profile's lock go
    EXPECT_EQ(Names(fresh), std::vector<std::string>{});
    moved.Release();
    EXPECT_EQ(Names(kept), std::vector<std::string>{".parentlock"});
    EXPECT_FALSE(ProfileLock::IsLockedByOther(kept.string()));
}

} // namespace
