// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listings: hidden names included, sorted without regard to case, kinds kept apart.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Directory.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

TEST(Directory, ListsFilesOrFoldersSortedWithoutRegardToCase) {
    TempDir dir;
    for (const char* name : {"b.txt", "A.txt", ".hidden", "C"})
        WriteFile(dir.File(name), "x");
    std::filesystem::create_directory(dir.File("sub"));
    std::filesystem::create_directory(dir.File("Alpha"));
    std::filesystem::create_symlink(dir.File("b.txt"), dir.File("link"));
    std::vector<std::string> names;
    ASSERT_FALSE(ListDirectory(dir.Path().string(), ListKind::Files, names));
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "b.txt", "C"}));
    ASSERT_FALSE(ListDirectory(dir.Path().string(), ListKind::Folders, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "sub"}));
    EXPECT_TRUE(ListDirectory(dir.File("missing"), ListKind::Files, names));
    EXPECT_TRUE(names.empty());
}

TEST(Directory, PathHelpers) {
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(FileNameOf("/x/y.txt"), "y.txt");
    EXPECT_EQ(FileNameOf("plain"), "plain");
}
