// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --free-space on real file systems made for the test.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include "cli/ShredProcess.h"
#include "support/MountedImage.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::uint64_t freeBytes(const std::string& folder) {
    struct statvfs st {};
    EXPECT_EQ(statvfs(folder.c_str(), &st), 0);
    return static_cast<std::uint64_t>(st.f_bfree) * st.f_frsize;
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool imageHolds(const std::string& image, const std::string& marker) {
    return ReadFile(image).find(marker) != std::string::npos;
}

void syncAll() {
    ASSERT_EQ(std::system("sync"), 0);
}

// Slack for the file system's own bookkeeping (journal, block-group descriptors).
constexpr std::uint64_t kSlack = 64 * 1024;

} // namespace

TEST(VanexaShredFreeSpace, DeletedDataIsGoneFromTheImageAndTheSpaceIsBack) {
    TempDir io;
    MountedImage ext4("ext4", 16);
    SKIP_UNLESS_MOUNTED(ext4);
    const std::string marker = "VANEXA-DELETED-SECRET-7f3a9c";
    std::string secret;
    while (secret.size() < 600 * 1024)
        secret += marker + std::to_string(secret.size()) + "\n";
    WriteFile(ext4.File("keep.txt"), "stays\n");
    WriteFile(ext4.File("secret.txt"), secret);
    syncAll();
    fs::remove(ext4.File("secret.txt"));
    syncAll();
    ASSERT_TRUE(imageHolds(ext4.Image(), marker)) << "a deleted file's data stays in the free blocks";
    const auto names = namesIn(ext4.MountPoint());
    const auto before = freeBytes(ext4.MountPoint());

    const auto run = RunShred(io, {"--free-space", ext4.MountPoint()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("wiping the free space of " + ext4.MountPoint() + " (ext4): "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("1 pass, about "), std::string::npos) << run.err;
    EXPECT_EQ(run.out.rfind(ext4.MountPoint() + ": free space wiped (", 0), 0u) << run.out;
    EXPECT_EQ(namesIn(ext4.MountPoint()), names) << "no fill file is left";
    EXPECT_GE(freeBytes(ext4.MountPoint()) + kSlack, before) << "the free space is back";
    EXPECT_EQ(ReadFile(ext4.File("keep.txt")), "stays\n");

    ASSERT_TRUE(ext4.Unmount());
    EXPECT_FALSE(imageHolds(ext4.Image(), marker));
}

TEST(VanexaShredFreeSpace, StopSignalGivesTheSpaceBackAtOnce) {
    TempDir io;
    MountedImage ext4("ext4", 96);
    SKIP_UNLESS_MOUNTED(ext4);
    const auto names = namesIn(ext4.MountPoint());
    const auto before = freeBytes(ext4.MountPoint());
    std::chrono::steady_clock::duration stopTook{};
    bool filling = false;
    // 89 passes over the free space: far longer than the test waits.
    const auto run = RunShred(io, {"--free-space", ext4.MountPoint(), "-l", "government"}, true, [&](pid_t pid) {
        for (int i = 0; i < 3000 && !filling; ++i) {
            std::this_thread::sleep_for(10ms);
            filling = freeBytes(ext4.MountPoint()) + (8 << 20) < before;
        }
        const auto start = std::chrono::steady_clock::now();
        kill(pid, SIGINT);
        // Reaped by RunShred; here only wait until the child has gone.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        stopTook = std::chrono::steady_clock::now() - start;
    });
    ASSERT_TRUE(filling) << "the fill never began: " << run.err;
    EXPECT_EQ(run.status, 130) << run.err;
    EXPECT_NE(run.out.find("free-space wipe aborted"), std::string::npos) << run.out;
    EXPECT_LT(stopTook, 20s);
    EXPECT_EQ(namesIn(ext4.MountPoint()), names);
    EXPECT_GE(freeBytes(ext4.MountPoint()) + kSlack, before);
}

TEST(VanexaShredFreeSpace, RefusedWhereItCannotOrNeedNotWrite) {
    TempDir io;
    MountedImage ext4("ext4", 16);
    SKIP_UNLESS_MOUNTED(ext4);
    ASSERT_EQ(std::system(("mount -o remount,ro " + ext4.MountPoint()).c_str()), 0);
    auto run = RunShred(io, {"--free-space", ext4.MountPoint()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: " + ext4.MountPoint() + ": cannot write there: Read-only file system\n");

    run = RunShred(io, {"--free-space", ext4.File("missing")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "vanexa-shred: " + ext4.File("missing") + ": cannot open the folder: No such file or directory\n");

    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    run = RunShred(io, {"--free-space", tmpfs.MountPoint()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("its free space is memory"), std::string::npos) << run.err;

    run = RunShred(io, {"--free-space", tmpfs.MountPoint(), tmpfs.File("x")});
    EXPECT_EQ(run.status, 2) << "it runs on its own";
}
