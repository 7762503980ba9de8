// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --free-space on real file systems made for the test.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/statvfs.h>

#include "cli/ShredProcess.h"
#include "support/MountedImage.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// f_bfree counts free blocks including root's reserve, times the fragment size for bytes; a failed
// statvfs fails the test but still returns a value.
std::uint64_t freeBytes(const std::string& folder) {
    struct statvfs st {};
    EXPECT_EQ(statvfs(folder.c_str(), &st), 0);
    return static_cast<std::uint64_t>(st.f_bfree) * st.f_frsize;
}

// A set, so comparing two listings ignores the order the folder returns names in.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Reads the whole image into memory and searches it once.
bool imageHolds(const std::string& image, const std::string& marker) {
    return ReadFile(image).find(marker) != std::string::npos;
}

// Flushes every write to the image file, so raw reads of it see them.
void syncAll() {
    ASSERT_EQ(std::system("sync"), 0);
}

// Slack for the file system's own bookkeeping (journal, block-group descriptors).
constexpr std::uint64_t kSlack = 64 * 1024;

// Runs vanexa-shred with `args` as `user` (dropped with setpriv), or as this process's user.
ShredRun runShredAs(const TempDir& io, const passwd* user, const std::vector<std::string>& args) {
    // With no user the run goes through the ordinary RunShred.
    if (!user)
        return RunShred(io, args);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child sends its output to files in `io`, which the parent reads back after waitpid.
        const int out = open(io.File("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(io.File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // Removes VANEXA_STORAGE_WARNINGS from the environment the tool inherits.
        unsetenv("VANEXA_STORAGE_WARNINGS");
        // setpriv sets the real and effective uid and gid and drops supplementary groups before it
        // runs the tool.
        std::vector<std::string> command{"setpriv",
                                         "--reuid=" + std::to_string(user->pw_uid),
                                         "--regid=" + std::to_string(user->pw_gid),
                                         "--clear-groups",
                                         "--",
                                         VANEXA_SHRED_PATH};
        command.insert(command.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // 127 when exec fails, the shell's status for a command that cannot run.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 when the child ended by a signal rather than an exit.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io.File("stdout")), ReadFile(io.File("stderr"))};
}

// The size named by the note on what stayed reserved, in bytes; nullopt without such a note.
std::optional<double> reservedNoteBytes(const std::string& err, const std::string& folder) {
    // Captures the number and the unit; e.g. "4.0 MiB" gives 4 * 1048576 = 4194304 bytes, "512
    // KiB" gives 524288.
    const std::regex note("vanexa-shred: " + folder +
                          ": ([0-9.]+) (KiB|MiB) reserved for the administrator were not reached \\(run as root to "
                          "wipe them\\)\n");
    std::smatch match;
    if (!std::regex_search(err, match, note))
        return std::nullopt;
    return std::stod(match[1]) * (match[2] == "MiB" ? 1024.0 * 1024.0 : 1024.0);
}

} // namespace

// Deletes a file of markers, checks they stay in the free blocks, wipes the free space, and checks
// the markers are gone while files and free space stay as they were.
TEST(VanexaShredFreeSpace, DeletedDataIsGoneFromTheImageAndTheSpaceIsBack) {
    TempDir io;
    MountedImage ext4("ext4", 16);
    SKIP_UNLESS_MOUNTED(ext4);
    const std::string marker = "VANEXA-DELETED-SECRET-7f3a9c";
    std::string secret;
    // The marker plus the running size, repeated until at least 600 KiB, so the secret spans many
    // blocks.
    while (secret.size() < 600 * 1024)
        secret += marker + std::to_string(secret.size()) + "\n";
    WriteFile(ext4.File("keep.txt"), "stays\n");
    WriteFile(ext4.File("secret.txt"), secret);
    syncAll();
    fs::remove(ext4.File("secret.txt"));
    syncAll();
    // Precondition: without the deleted data on the image the final check would prove nothing.
    ASSERT_TRUE(imageHolds(ext4.Image(), marker)) << "a deleted file's data stays in the free blocks";
    const auto names = namesIn(ext4.MountPoint());
    const auto before = freeBytes(ext4.MountPoint());

    const auto run = RunShred(io, {"--free-space", ext4.MountPoint()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("wiping the free space of " + ext4.MountPoint() + " (ext4): "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("1 pass, about "), std::string::npos) << run.err;
    // rfind(prefix, 0) == 0 means stdout starts with the prefix.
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
            // Counts as filling once free space drops more than 8 MiB (8 << 20) below the start,
            // polled every 10 ms for up to 3000 tries, about 30 s.
            filling = freeBytes(ext4.MountPoint()) + (8 << 20) < before;
        }
        const auto start = std::chrono::steady_clock::now();
        kill(pid, SIGINT);
        // Reaped by RunShred; here only wait until the child has gone.
        siginfo_t info{};
        // WNOWAIT leaves the child for RunShred to reap; the loop only retries when a signal cuts
        // the wait short.
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        stopTook = std::chrono::steady_clock::now() - start;
    });
    ASSERT_TRUE(filling) << "the fill never began: " << run.err;
    // 130 is 128 plus SIGINT's number 2.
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
    // Remounts read-only, so the wipe must be refused with that reason.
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

    // Status 2 when --free-space comes with another path.
    run = RunShred(io, {"--free-space", tmpfs.MountPoint(), tmpfs.File("x")});
    EXPECT_EQ(run.status, 2) << "it runs on its own";
}

// As another user than root the wipe fills what that user may use. The root reserve (made large
// here) stays unwritten, and the note at the end names it with its size; before it starts, the
// wipe warns that the full disk makes other programs' writes fail. -q says neither; root reaches
// the reserve and gets no such note.
TEST(VanexaShredFreeSpace, AsAnotherUserTheReserveLeftIsNamedAndTheFullDiskWarnedOf) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user \"nobody\" to run as";
    TempDir io;
    // "-m 25" gives root a quarter of the image, so the reserve is large enough to measure.
    MountedImage ext4("ext4", 16, "-m 25");
    SKIP_UNLESS_MOUNTED(ext4);
    // nobody reaches a folder of its own on the image, through the test's private folder.
    fs::permissions(fs::path(ext4.MountPoint()).parent_path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string folder = ext4.File("open");
    fs::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    struct statvfs st {};
    ASSERT_EQ(statvfs(folder.c_str(), &st), 0);
    // f_bfree minus f_bavail is the blocks only root may use; about 4 MiB here.
    const auto reserve = static_cast<double>(st.f_bfree - st.f_bavail) * static_cast<double>(st.f_frsize);
    ASSERT_GE(reserve, 4.0 * 1024 * 1024) << "a quarter of 16 MiB is kept back for root";
    const std::string warning = "vanexa-shred: warning: " + folder +
                                ": the file system will be full until the wipe ends; other programs writing to it "
                                "may fail until then";

    const struct {
        const char* name;
        const passwd* user;
        bool quiet;
    } cases[] = {{"as nobody", nobody, false}, {"as nobody, quiet", nobody, true}, {"as root", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"--free-space", folder};
        if (c.quiet)
            args.push_back("-q");
        const ShredRun run = runShredAs(io, c.user, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind(folder + ": free space wiped (", 0), 0u) << run.out;
        // The folder is empty again, so no fill file is left.
        EXPECT_EQ(namesIn(folder), std::set<std::string>{});
        const auto warned = run.err.find(warning);
        // The warning appears exactly when the run is not quiet.
        EXPECT_EQ(warned != std::string::npos, !c.quiet) << run.err;
        const std::optional<double> named = reservedNoteBytes(run.err, folder);
        // Only nobody without -q gets the note; root reaches the reserve and -q prints neither
        // message.
        if (c.user && !c.quiet) {
            ASSERT_TRUE(named) << run.err;
            // The note is measured when the disk was full; ext4 may lend a few reserved blocks to
            // its own metadata by then.
            EXPECT_NEAR(*named, reserve, reserve * 0.05) << run.err;
            // The warning's offset must come before the note's, since it is given before the wipe
            // starts.
            EXPECT_LT(warned, run.err.find("reserved for the administrator")) << "warned before it started";
        } else {
            EXPECT_FALSE(named) << run.err;
        }
    }
}
