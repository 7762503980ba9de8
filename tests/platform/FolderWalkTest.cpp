// SPDX-License-Identifier: GPL-3.0-or-later
// Folder walks: any depth with a handful of descriptors, folders moved while the walk is below
// them, and mounts inside the tree.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderWalk.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A chain of folders "d" `depth` deep under `root`, made by descriptors (its paths are longer than
// PATH_MAX), with a 10-byte file "f" in the folders at the depths in `withFile`.
void MakeChain(const std::string& root, int depth, const std::vector<int>& withFile) {
    ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 0;; ++level) {
        if (std::find(withFile.begin(), withFile.end(), level) != withFile.end()) {
            const int file = openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_EQ(write(file, "0123456789", 10), 10);
            close(file);
        }
        if (level == depth)
            break;
        ASSERT_EQ(mkdirat(fd, "d", 0700), 0);
        const int child = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = child;
        ASSERT_GE(fd, 0) << std::strerror(errno);
    }
    close(fd);
}

// How deep the chain under `root` goes now.
int ChainDepth(const std::string& root) {
    int depth = 0;
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int child; fd >= 0; fd = child, ++depth) {
        child = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
    }
    return depth - 1;
}

// Gone again when the folder is removed by a tool that goes this deep.
void RemoveChain(const std::string& root) {
    if (fs::exists(root)) {
        ASSERT_EQ(std::system(("rm -rf " + root).c_str()), 0);
    }
}

} // namespace

TEST(FolderWalk, AnyDepthWithAHandfulOfDescriptors) {
    TempDir dir;
    const std::string root = dir.File("chain");
    MakeChain(root, 1000, {0, 300, 600});

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64; // far fewer than the levels of the tree
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::uint64_t count = 0, bytes = 0;
    const std::error_code counted = CountTree(root, false, count, bytes);
    std::shared_ptr<const HeldFolder> held;
    const std::error_code opened = HeldFolder::Open(root, held);
    if (!opened)
        RemoveEmptyFoldersBelow(held, false);
    held.reset();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_FALSE(counted) << counted.message();
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(bytes, 30u);
    ASSERT_FALSE(opened) << opened.message();
    EXPECT_EQ(ChainDepth(root), 600) << "the empty folders below the last file are gone, and no others";
    RemoveChain(root);
}

// The walk is below a folder when that folder is moved out of the tree: it finds its way back from
// the tree's own folder and goes on with the siblings; when the way back is gone too, it says which
// folder was lost and goes on with the rest of the tree.
TEST(FolderWalk, AFolderMovedAwayUnderTheWalk) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> moves; // renames made while the walk is in a/deep
        std::vector<std::string> visited;
        std::vector<std::string> missed;
    };
    const std::vector<Case> cases{
        {"the folder the walk is in", {{"t/a/deep", "outside/deep"}}, {"", "a", "a/deep", "a/more", "b"}, {}},
        {"and the one above it",
         {{"t/a/deep", "outside/deep"}, {"t/a", "t/a2"}},
         {"", "a", "a/deep", "b"},
         {"a: lost"}},
        {"only the one above it", {{"t/a", "t/a2"}}, {"", "a", "a/deep", "a/more", "b"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string root = dir.File("t");
        for (const char* folder : {"t/a/deep", "t/a/more", "t/b", "outside"})
            fs::create_directories(dir.File(folder));
        std::shared_ptr<const HeldFolder> held;
        ASSERT_FALSE(HeldFolder::Open(root, held));
        FolderWalk walk(held, root, false);
        std::vector<std::string> visited, missed;
        const auto missedHandler = [&](const std::string& path, FolderWalk::Miss miss, std::error_code) {
            missed.push_back(path.substr(root.size() + 1) + (miss == FolderWalk::Miss::Lost ? ": lost" : ": other"));
        };
        do {
            const std::string here = walk.Path().substr(root.size());
            visited.push_back(here.empty() ? here : here.substr(1));
            std::vector<std::string> names;
            ASSERT_FALSE(walk.Folder()->List(ListKind::Folders, names));
            walk.SetSubfolders(std::move(names));
            if (visited.back() == "a/deep")
                for (const auto& [from, to] : c.moves)
                    fs::rename(dir.File(from), dir.File(to));
        } while (walk.Next(missedHandler));
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(missed, c.missed);
    }
}

// A bind mount inside the tree, even of the same file system, is another mount: the count does
// not go into it and the removal of emptied folders leaves its empty folders alone. Where mounts
// are entered, one that leads back to a folder above it is not.
TEST(FolderWalk, ABindMountInsideTheTreeIsNotEntered) {
    TempDir dir;
    const std::string root = dir.File("t"), outside = dir.File("outside");
    fs::create_directories(root + "/bind");
    fs::create_directories(root + "/own/empty");
    fs::create_directories(root + "/own/loop");
    fs::create_directories(outside + "/empty");
    WriteFile(root + "/own/file", "12345");
    WriteFile(outside + "/precious", "1234567890");
    if (geteuid() != 0)
        GTEST_SKIP() << "a bind mount needs root";
    struct Mounts {
        std::vector<std::string> points;
        ~Mounts() {
            for (auto it = points.rbegin(); it != points.rend(); ++it)
                umount2(it->c_str(), MNT_DETACH);
        }
    } mounts;
    for (const auto& [from, to] : {std::pair{outside, root + "/bind"}, std::pair{root, root + "/own/loop"}}) {
        if (mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "bind mounts are not permitted here: " << std::strerror(errno);
        mounts.points.push_back(to);
    }

    std::uint64_t count = 0, bytes = 0;
    ASSERT_FALSE(CountTree(root, false, count, bytes));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(bytes, 5u);
    ASSERT_FALSE(CountTree(root, true, count, bytes));
    EXPECT_EQ(count, 2u) << "the other mount entered when asked, the one back to the tree's top not";
    EXPECT_EQ(bytes, 15u);

    std::shared_ptr<const HeldFolder> held;
    ASSERT_FALSE(HeldFolder::Open(root, held));
    std::vector<std::string> missed;
    FolderWalk walk(held, root, true);
    do {
        std::vector<std::string> names;
        ASSERT_FALSE(walk.Folder()->List(ListKind::Folders, names));
        walk.SetSubfolders(std::move(names));
    } while (walk.Next([&](const std::string& path, FolderWalk::Miss miss, std::error_code) {
        missed.push_back(path.substr(root.size() + 1) + (miss == FolderWalk::Miss::Loop ? ": loop" : ": other"));
    }));
    EXPECT_EQ(missed, std::vector<std::string>{"own/loop: loop"});

    RemoveEmptyFoldersBelow(held, false);
    EXPECT_FALSE(fs::exists(root + "/own/empty"));
    EXPECT_TRUE(fs::exists(root + "/own/file"));
    EXPECT_TRUE(fs::is_directory(outside + "/empty")) << "nothing under the mount is removed";
}
