// SPDX-License-Identifier: GPL-3.0-or-later
// Why a job did not end well, as each watcher tells it: the desktop's status text and error-log
// line (the engine's report) and vanexa-shred's output; and faults that must not end a run.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/ShredProcess.h"
#include "engine/PatternTable.h"
#include "engine/ShredWorkers.h"
#include "support/FileBytes.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

// vanexa-shred run as user `uid` (root only), storage warnings on.
ShredRun runShredAs(uid_t uid, const TempDir& io, const std::vector<std::string>& args) {
    return RunShred(io, args, true, {}, nullptr, uid);
}

// A folder every user may enter and write, for runs as another user.
void OpenToAll(const TempDir& dir) {
    fs::permissions(dir.Path(), fs::perms::all);
}

struct Refusal {
    const char* name;
    std::function<void(const std::string& path, std::vector<int>& held)> make;
    const char* status; // the desktop's status text, and vanexa-shred's after the path
    const char* log;    // the error-log line after "PREFIX - PATH" (prefix given here)
    const char* prefix;
    const char* line; // vanexa-shred's stderr line after "vanexa-shred: PATH"
};

const std::vector<Refusal>& Refusals() {
    static const std::vector<Refusal> cases = {
        {"missing", [](const std::string&, std::vector<int>&) {},
         "Error: File does not exist or is in use by another program!", " - No such file or directory",
         "File does not exist or is in use - ", ": cannot shred: No such file or directory"},
        {"read-only",
         [](const std::string& p, std::vector<int>&) {
             WriteFile(p, "mine");
             chmod(p.c_str(), 0444);
         },
         "Error: File is read-only!", "", "File is read-only - ", ": cannot shred: the file is read-only"},
        {"link", [](const std::string& p, std::vector<int>&) { fs::create_symlink("/etc/passwd", p); },
         "Error: Not a regular file (link, folder or device)!", " - a symbolic link", "Not a regular file - ",
         ": cannot shred: not a regular file but a symbolic link"},
        {"folder", [](const std::string& p, std::vector<int>&) { fs::create_directory(p); },
         "Error: Not a regular file (link, folder or device)!", " - a folder", "Not a regular file - ",
         ": is a folder (use -r to shred the whole tree)"},
        {"fifo", [](const std::string& p, std::vector<int>&) { mkfifo(p.c_str(), 0600); },
         "Error: Not a regular file (link, folder or device)!", " - a device, FIFO or socket", "Not a regular file - ",
         ": cannot shred: not a regular file but a device, FIFO or socket"},
        {"held open",
         [](const std::string& p, std::vector<int>& held) {
             WriteFile(p, "open elsewhere");
             held.push_back(open(p.c_str(), O_RDONLY | O_CLOEXEC));
         },
         "Error: File does not exist or is in use by another program!", " - held open by another program",
         "File does not exist or is in use - ", ": cannot shred: held open by another program"},
    };
    return cases;
}

} // namespace

// The same reason reaches all three places: the desktop's status, its error log and the command line.
TEST(JobReasons, EachRefusalNamesItsRealReasonEverywhere) {
    PatternTable table;
    BuildPatternTable(table, 1);
    for (const auto& c : Refusals()) {
        SCOPED_TRACE(c.name);
        TempDir data, io;
        const std::string path = data.File(std::string("case-") + c.name);
        std::vector<int> held;
        c.make(path, held);
        const bool existed = fs::exists(fs::symlink_status(path));

        ShredStatus status;
        EXPECT_EQ(QueueShredWorker(DefaultFileOps(), table, status, {"T", path, WipeLevel::Professional, false}),
                  ShredOutcome::OpenFailed);
        EXPECT_EQ(status.GetStatusText(), c.status);
        EXPECT_EQ(status.GetErrorLog(), c.prefix + path + c.log + "\r\n");

        // One stderr line as Unix tools write it, nothing on stdout; a folder without -r is refused
        // before the engine sees it.
        const ShredRun run = RunShred(io, {path}, false);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vanexa-shred: " + path + c.line + "\n");
        EXPECT_EQ(fs::exists(fs::symlink_status(path)), existed) << "a refused file is left";
        for (int fd : held)
            close(fd);
    }
}

// Another program removes or grows the file while its passes run: the job says so.
TEST(JobReasons, ChangesByAnotherProgramMidShredAreNamed) {
    PatternTable table;
    BuildPatternTable(table, 1);
    const struct {
        const char* name;
        std::function<void(const std::string&)> meddle; // run once, after the first write
        ShredOutcome outcome;
        const char* status;
        const char* logPrefix;
    } cases[] = {
        {"removed", [](const std::string& p) { fs::remove(p); }, ShredOutcome::Failed,
         "Error: The file was removed by another program during the shred!",
         "Removed by another program during the shred - "},
        {"grown",
         [](const std::string& p) {
             const int fd = open(p.c_str(), O_WRONLY | O_APPEND);
             (void)!write(fd, "more", 4);
             close(fd);
         },
         ShredOutcome::Changed, "Error: The file changed while it was being shredded!",
         "File changed while being shredded - "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        const std::string path = data.File("doc");
        WriteFile(path, Content(5000));
        ShredStatus status;
        RecordingFileOps ops(&status);
        bool done = false;
        ops.beforeOp = [&](const OpRecord& r) {
            if (!done && r.op == "write") {
                done = true;
                c.meddle(path);
            }
        };
        EXPECT_EQ(QueueShredWorker(ops, table, status, {"T", path, WipeLevel::Professional, false}), c.outcome);
        EXPECT_TRUE(done);
        EXPECT_EQ(status.GetStatusText(), c.status);
        EXPECT_EQ(status.GetErrorLog(), c.logPrefix + path + "\r\n");
        EXPECT_EQ(status.completedJobs, 0);
    }
}

// Root may not be refused access to a file; another user may.
TEST(JobReasons, PermissionDeniedIsNotCalledMissing) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run vanexa-shred as another user";
    TempDir data, io;
    OpenToAll(data);
    OpenToAll(io);
    const std::string path = data.File("roots");
    WriteFile(path, "root's secret");
    chmod(path.c_str(), 0600);
    const ShredRun run = runShredAs(kNobody, io, {path});
    ASSERT_NE(run.status, 126) << "could not become nobody";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vanexa-shred: " + path + ": cannot shred: Permission denied\n");
    EXPECT_EQ(ReadFile(path), "root's secret");
}

// A user without a lease on another user's file: a process of the user's own that holds it open is
// found all the same, and where others' processes cannot be looked at the run says so.
TEST(JobReasons, AFileOfAnotherUserHeldOpenIsRefusedOrSaidUnchecked) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run vanexa-shred as another user";
    TempDir data, io;
    OpenToAll(data);
    OpenToAll(io);
    const std::string path = data.File("shared");
    WriteFile(path, Content(3000));
    chmod(path.c_str(), 0666); // root's, writable by all: no lease for nobody

    // Held by a process of nobody's own.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(1);
        // As an indexer started by the user would be: its descriptors visible to that user.
        prctl(PR_SET_DUMPABLE, 1);
        const int fd = open(path.c_str(), O_RDONLY);
        (void)!write(ready[1], "x", 1);
        pause();
        close(fd);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ShredRun run = runShredAs(kNobody, io, {"-k", path});
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vanexa-shred: " + path + ": cannot shred: held open by another program\n");
    EXPECT_EQ(ReadFile(path), Content(3000));

    // Held by root, whose descriptors nobody cannot see: shredded, and the run says it could not check.
    const int rootFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    run = runShredAs(kNobody, io, {"-k", path});
    close(rootFd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("whether another program holds this file open could not be checked"), std::string::npos)
        << run.err;
}

// Another process opening the file while the in-use check holds its lease breaks the lease: that
// is "in use" or a normal run, never a dead process.
TEST(JobReasons, AnOpenerDuringTheInUseCheckNeverKillsTheRun) {
    TempDir data, io;
    const std::string path = data.File("indexed");
    std::atomic<bool> stop{false};
    std::thread opener([&] {
        while (!stop) {
            const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        }
    });
    std::map<int, int> statuses;
    for (int i = 0; i < 200; ++i) {
        WriteFile(path, Content(4096));
        // The same file twice: the second lane's open breaks the first lane's lease too.
        const ShredRun run = RunShred(io, {"-q", "-k", "-j", "2", path, path}, false);
        ++statuses[run.status];
    }
    stop = true;
    opener.join();
    EXPECT_EQ(statuses.count(-1), 0u) << "killed by a signal " << statuses[-1] << " times";
    for (const auto& [status, count] : statuses)
        EXPECT_TRUE(status == 0 || status == 1) << "status " << status << " x" << count;
}

// The random blocks are drawn once per run: two lanes write the same ones.
TEST(JobReasons, ParallelLanesWriteTheSameRandomBlocks) {
    if (system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    TempDir data, io;
    // Each file ends inside its first block: its passes are single writes of its whole length.
    WriteFile(data.File("a"), Content(600));
    WriteFile(data.File("b"), Content(600));
    const std::string trace = io.File("trace");
    // LeakSanitizer cannot run under ptrace: a sanitizer build turns it off for the traced run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' ";
    const std::string command =
        sanitizer + std::string("strace -f -qq -s 4096 -xx -e trace=pwrite64,pwritev,pwritev2 -o ") + trace + " " +
        VANEXA_SHRED_PATH + " -q -k -j 2 -l professional " + data.File("a") + " " + data.File("b") + " >/dev/null 2>&1";
    ASSERT_EQ(system(command.c_str()), 0);
    // Every written buffer, by the thread that wrote it.
    const std::regex call(R"(^(\d+)\s+pwrite\w*\((\d+), (?:\[\{iov_base=)?"([^"]*)\")");
    std::map<std::string, std::vector<std::string>> byThread;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, call))
            byThread[m[1]].push_back(m[3]);
    }
    ASSERT_EQ(byThread.size(), 2u) << "one lane per file";
    const auto& first = byThread.begin()->second;
    const auto& second = byThread.rbegin()->second;
    ASSERT_EQ(first.size(), 8u);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(first, second) << "all eight passes, random ones included, are the same bytes";
    // Passes 3 to 6 are the random ones: not one constant byte repeated.
    EXPECT_NE(first[2], std::string(first[2].size() / 4, 'x')) << "sanity";
    std::set<std::string> distinct(first.begin() + 2, first.begin() + 6);
    EXPECT_EQ(distinct.size(), 4u);
}
