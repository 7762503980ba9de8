// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred -r: whole trees, links pointing out of them, mounts inside them, busy and very deep
// trees.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

    const auto run = RunShred(io, {"-v", "-r", root + "/"}, false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, root + "/.hidden: removed (fast, 1 pass)\n" + root + "/a.txt: removed (fast, 1 pass)\n" + root +
                           "/sub/B.bin: removed (fast, 1 pass)\n" + root + "/sub/deeper/c: removed (fast, 1 pass)\n");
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
    const std::string refused = ": cannot shred: not a regular file but a symbolic link\n";
    EXPECT_EQ(run.err, "vanexa-shred: " + root + "/link-out" + refused + "vanexa-shred: " + root + "/sub/dirlink" +
                           refused + "vanexa-shred: " + data.File("tree-link") + refused);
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
    EXPECT_EQ(run.err, "vanexa-shred: " + root + "/mnt: a mount point, not entered (--cross-file-systems enters it)\n");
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

namespace {

// `folders` folders of 50 files each, and in each a subfolder "sub" holding one file: while the
// last files of a folder are still being renamed and removed, the run moves on to its subfolder.
void MakeBusyTree(const std::string& root, int folders) {
    for (int d = 0; d < folders; ++d) {
        char name[16];
        std::snprintf(name, sizeof name, "/d%03d", d);
        const std::string folder = root + name;
        fs::create_directories(folder + "/sub");
        for (int f = 0; f < 50; ++f)
            WriteFile(folder + "/f" + std::to_string(f), "secret " + std::to_string(f));
        WriteFile(folder + "/sub/x", "secret x");
    }
}

// The files still in `root`'s tree.
std::vector<std::string> FilesLeft(const std::string& root) {
    std::vector<std::string> left;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            left.push_back(it->path().string());
    return left;
}

void ShredBusyTreeRepeatedly(int runs, int folders, const std::vector<std::string>& options) {
    TempDir io, data;
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string root = data.File("tree" + std::to_string(run));
        MakeBusyTree(root, folders);
        std::vector<std::string> args = options;
        args.insert(args.end(), {"-q", "-r", root});
        const auto result = RunShred(io, args, false);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(FilesLeft(root), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(root)) << "every emptied folder is gone";
    }
}

} // namespace

// The run moves on to a folder's subfolders while that folder's last jobs still rename and remove
// their files; none of that may cost a subfolder.
TEST(VanexaShredRecursive, EveryFileOfABusyTreeIsReachedEveryTime) {
    ShredBusyTreeRepeatedly(10, 100, {});
}

TEST(VanexaShredRecursive, EveryFileOfABusyTreeIsReachedWithOneJob) {
    ShredBusyTreeRepeatedly(1, 20, {"-j", "1"});
}

// A bind mount of the same file system inside the tree is another mount: reported, not entered,
// and nothing under it is shredded or removed, empty folders included.
TEST(VanexaShredRecursive, ABindMountInsideTheTreeIsReportedAndNotEntered) {
    TempDir io, data;
    const std::string root = data.File("tree"), outside = data.File("outside");
    fs::create_directories(root + "/bind");
    fs::create_directories(root + "/own/deeper");
    fs::create_directories(outside + "/empty");
    WriteFile(root + "/own/deeper/mine", Content(100));
    WriteFile(outside + "/precious.txt", Content(3000, 'p'));
    if (geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    if (mount(outside.c_str(), (root + "/bind").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "bind mounts are not permitted here: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{root + "/bind"};

    const auto run = RunShred(io, {"-v", "-r", root}, false);
    EXPECT_EQ(run.status, 1) << "a folder of the tree was not entered";
    EXPECT_EQ(run.err,
              "vanexa-shred: " + root + "/bind: a mount point, not entered (--cross-file-systems enters it)\n");
    EXPECT_EQ(run.out, root + "/own/deeper/mine: removed (fast, 1 pass)\n");
    EXPECT_EQ(ReadFile(outside + "/precious.txt"), Content(3000, 'p'));
    EXPECT_TRUE(fs::is_directory(outside + "/empty")) << "an empty folder under the mount is not removed";
    EXPECT_FALSE(fs::exists(root + "/own"));
    EXPECT_TRUE(fs::is_directory(root + "/bind")) << "the mount point stays, and the tree's folder with it";
}

// A tree deeper than any stack or descriptor table would allow one frame or one open folder per level.
TEST(VanexaShredRecursive, ATreeTwentyThousandFoldersDeepIsShreddedWhole) {
    constexpr int kDepth = 20000;
    // As many descriptors as the hard limit allows, so a shortage is the walk's own.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

    // On a tmpfs of its own where one can be mounted: removing 20 000 folders from a busy disk can
    // take minutes, and the walk is the same on either.
    MountedImage memory("tmpfs", 64);
    TempDir io, data;
    const std::string root = memory.Mounted() ? memory.File("deep") : data.File("deep");
    // Built by descriptors: the paths are far longer than PATH_MAX.
    ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int files = 0;
    for (int depth = 1; depth <= kDepth && fd >= 0; ++depth) {
        if (depth % 1000 == 0 || depth == kDepth) {
            const int file = openat(fd, "f", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            files += file >= 0 && write(file, "secret", 6) == 6;
            close(file);
        }
        const int child = mkdirat(fd, "d", 0700) == 0 ? openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        close(fd);
        fd = child;
    }
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_EQ(files, kDepth / 1000);

    const auto run = RunShred(io, {"-q", "-r", root}, false);
    EXPECT_EQ(run.status, 0) << run.err.substr(0, 2000);
    EXPECT_EQ(run.err.substr(0, 2000), "");
    EXPECT_FALSE(fs::exists(root)) << "every file and folder of the tree is gone";
    if (fs::exists(root)) { // the library's remove_all cannot go this deep
        EXPECT_EQ(std::system(("rm -rf " + root).c_str()), 0);
    }
}
