// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred -r: whole trees, links pointing out of them, other file systems inside them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "cli/ShredProcess.h"
#include "support/MountedImage.h"

namespace fs = std::filesystem;

TEST(VanexaShredRecursive, ShredsTheWholeTreeAndRemovesItsFolders) {
    TempDir io, data;
    const std::string root = data.File("tree");
    fs::create_directories(root + "/sub/deeper");
    fs::create_directories(root + "/empty");
    for (const char* name : {"a.txt", ".hidden", "sub/B.bin", "sub/deeper/c"})
        WriteFile(root + "/" + name, Content(1500));

    const auto run = RunShred(io, {"-r", root + "/"}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, root + "/.hidden: Successfully Removed!\n" + root + "/a.txt: Successfully Removed!\n" + root +
                           "/sub/B.bin: Successfully Removed!\n" + root + "/sub/deeper/c: Successfully Removed!\n");
    EXPECT_FALSE(fs::exists(root)) << "every emptied folder is gone, the tree's own last";
    EXPECT_TRUE(fs::exists(data.Path()));
}

TEST(VanexaShredRecursive, LinksOutOfTheTreeAreRefusedAndLeft) {
    TempDir io, data;
    const std::string root = data.File("tree"), outside = data.File("outside");
    fs::create_directories(root + "/sub");
    fs::create_directories(outside + "/dir");
    WriteFile(outside + "/target.txt", Content(2000, 'o'));
    WriteFile(outside + "/dir/keep.txt", Content(2000, 'p'));
    WriteFile(root + "/sub/mine", Content(2000));
    fs::create_symlink(outside + "/target.txt", root + "/link-out");
    fs::create_symlink(outside + "/dir", root + "/sub/dirlink");
    fs::create_symlink(outside + "/dir", data.File("tree-link"));

    auto run = RunShred(io, {"-r", root, data.File("tree-link")}, false);
    EXPECT_EQ(run.status, 1) << "the links were refused";
    EXPECT_FALSE(fs::exists(root + "/sub/mine"));
    EXPECT_TRUE(fs::is_symlink(root + "/link-out"));
    EXPECT_TRUE(fs::is_symlink(root + "/sub/dirlink"));
    EXPECT_TRUE(fs::is_symlink(data.File("tree-link")));
    EXPECT_EQ(ReadFile(outside + "/target.txt"), Content(2000, 'o'));
    EXPECT_EQ(ReadFile(outside + "/dir/keep.txt"), Content(2000, 'p'));
    EXPECT_NE(run.err.find("Not a regular file - " + root + "/link-out - a symbolic link\r\n"), std::string::npos);
    EXPECT_NE(run.err.find("Not a regular file - " + root + "/sub/dirlink - a symbolic link\r\n"), std::string::npos);
    EXPECT_NE(run.err.find("Not a regular file - " + data.File("tree-link") + " - a symbolic link\r\n"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(root + "/sub")) << "a folder that still holds a link stays";
}

TEST(VanexaShredRecursive, OtherFileSystemsAreEnteredOnlyWhenAsked) {
    TempDir io, data;
    const std::string root = data.File("tree");
    fs::create_directories(root + "/mnt");
    WriteFile(root + "/own", Content(100));
    MountedImage inner("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(inner);
    ASSERT_EQ(std::system(("mount --bind " + inner.MountPoint() + " " + root + "/mnt").c_str()), 0);
    WriteFile(root + "/mnt/theirs", Content(100));

    auto run = RunShred(io, {"-r", root}, false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: " + root +
                           "/mnt: on another file system, not entered (--cross-file-systems "
                           "enters it)\n");
    EXPECT_FALSE(fs::exists(root + "/own"));
    EXPECT_EQ(ReadFile(root + "/mnt/theirs"), Content(100));

    run = RunShred(io, {"-r", "--cross-file-systems", root}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(root + "/mnt/theirs"));
    EXPECT_EQ(std::system(("umount " + root + "/mnt").c_str()), 0);
}

TEST(VanexaShredRecursive, TheRootFolderIsRefusedBeforeAnythingRuns) {
    TempDir io, data;
    WriteFile(data.File("f"), Content(100));
    for (const char* root : {"/", "//", "/.", "/tmp/.."}) {
        const auto run = RunShred(io, {"-r", data.File("f"), root}, false);
        EXPECT_EQ(run.status, 2) << root;
        EXPECT_EQ(run.err,
                  "vanexa-shred: " + std::string(root) + ": refusing to shred the whole tree of the root folder\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(data.File("f")), Content(100));
    }
}
