// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred run as a subprocess: jobs, folders, task files, exit statuses and stop signals.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/ShredProcess.h"
#include "engine/ShredJob.h"
#include "engine/WipeLevel.h"
#include "queue/TaskFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using ProcessResult = ShredRun;

// Runs vanexa-shred with `args`; `whileRunning` (if any) is called with the child's pid. Standard
// output goes to `stdoutTo` when given. Storage warnings stay off here: these tests compare stderr
// exactly.
ProcessResult runShred(const TempDir& io, const std::vector<std::string>& args,
                       const std::function<void(pid_t)>& whileRunning = {}, const char* stdoutTo = nullptr) {
    return RunShred(io, args, false, whileRunning, stdoutTo);
}

// Whether a file the test stamped with an old modification time (1000) has been written to since.
bool writtenSinceOldStamp(const struct stat& st) {
    return st.st_mtim.tv_sec > 1000000000;
}

// Waits until the file's modification time moves past the old stamp the test gave it, i.e. the
// first pass has begun. Only stat is used: an open descriptor would make the file "in use".
void waitForFirstWrite(const std::string& path) {
    for (int i = 0; i < 20000; ++i) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && writtenSinceOldStamp(st))
            return;
        std::this_thread::sleep_for(1ms);
    }
}

// The state letter of the thread in /proc/.../stat at `statPath` (T stopped, Z ended), or 0.
char threadState(const fs::path& statPath) {
    std::ifstream stat(statPath);
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 ? line[close + 2] : '\0';
}

// Stops process `pid` and waits until every thread of it has stopped (one in a system call stops
// when the call returns). False when the process has ended instead.
bool stopProcess(pid_t pid) {
    kill(pid, SIGSTOP);
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (;;) {
        bool allStopped = true;
        std::error_code error;
        for (const auto& task : fs::directory_iterator(tasks, error)) {
            const char state = threadState(task.path() / "stat");
            if (state == 'Z' || state == '\0')
                return false;
            allStopped = allStopped && state == 'T';
        }
        if (error)
            return false;
        if (allStopped)
            return true;
        std::this_thread::sleep_for(100us);
    }
}

// What the big files of a run are doing, looked at while the process is stopped so that no job moves
// on meanwhile: all being overwritten (written to, still whole under their names), one already
// gone or emptied, or not all begun yet.
enum class BigFiles { BeingOverwritten, OneEnded, NotAllBegun };

BigFiles lookAtBigFiles(const std::vector<std::string>& paths, off_t size) {
    BigFiles seen = BigFiles::BeingOverwritten;
    for (const auto& path : paths) {
        struct stat st {};
        if (stat(path.c_str(), &st) != 0 || st.st_size != size)
            return BigFiles::OneEnded;
        if (!writtenSinceOldStamp(st))
            seen = BigFiles::NotAllBegun;
    }
    return seen;
}

// The -v line of a file shredded at `level`.
std::string doneLine(const std::string& path, WipeLevel level, const char* what = "removed") {
    static const char* const names[] = {"fast", "professional", "government"};
    const int passes = PassCount(level);
    return path + ": " + what + " (" + names[static_cast<int>(level)] + ", " + std::to_string(passes) +
           (passes == 1 ? " pass" : " passes") + ")\n";
}

} // namespace

TEST(VanexaShred, ShredsFilesAndTheFilesOfFoldersInOrder) {
    TempDir io, data;
    WriteFile(data.File("single.txt"), Content(3000));
    fs::create_directory(data.File("folder"));
    for (const char* name : {"b", ".hidden", "A"})
        WriteFile(data.File(std::string("folder/") + name), Content(100));
    fs::create_directory(data.File("folder/sub"));
    WriteFile(data.File("folder/sub/deep"), "stays");

    // As rm does, a folder without -r is refused whole and untouched; the other paths still run.
    const ProcessResult refused =
        runShred(io, {"-v", "-l", "professional", data.File("single.txt"), data.File("folder")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, doneLine(data.File("single.txt"), WipeLevel::Professional));
    EXPECT_EQ(refused.err, "vanexa-shred: " + data.File("folder") + ": is a folder (use -r to shred the whole tree)\n");
    EXPECT_EQ(Names(data.File("folder")), (std::vector<std::string>{".hidden", "A", "b", "sub"}));
    EXPECT_EQ(ReadFile(data.File("folder/sub/deep")), "stays");

    const ProcessResult run = runShred(io, {"-v", "-r", "-l", "professional", data.File("folder")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, doneLine(data.File("folder") + "/.hidden", WipeLevel::Professional) +
                           doneLine(data.File("folder") + "/A", WipeLevel::Professional) +
                           doneLine(data.File("folder") + "/b", WipeLevel::Professional) +
                           doneLine(data.File("folder") + "/sub/deep", WipeLevel::Professional));
    EXPECT_EQ(run.err, "") << "no progress line when stderr is not a terminal";
    EXPECT_TRUE(Names(data.Path()).empty());
}

TEST(VanexaShred, KeepEmptiesFilesAndAFailedJobGivesStatusOne) {
    TempDir io, data;
    WriteFile(data.File("kept"), Content(5000));
    const ProcessResult run = runShred(io, {"-v", "--keep", "-l", "2", data.File("missing"), data.File("kept")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, doneLine(data.File("kept"), WipeLevel::Government, "wiped and kept"));
    EXPECT_EQ(run.err, "vanexa-shred: " + data.File("missing") + ": cannot shred: No such file or directory\n");
    EXPECT_EQ(fs::file_size(data.File("kept")), 0u);
}

TEST(VanexaShred, UsageErrorsGiveStatusTwoAndRunNoJob) {
    TempDir io, data;
    WriteFile(data.File("f"), "untouched");
    WriteFile(data.File("bad.tsk"), "NOT A TASK FILE\r\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* errContains;
    } cases[] = {
        {"no path", {}, "vanexa-shred: missing PATH\nTry 'vanexa-shred --help' for more information.\n"},
        {"bad level", {"-l", "fastest", data.File("f")}, "fastest"},
        {"unknown option", {"--frobnicate", data.File("f")}, "frobnicate"},
        {"invalid task file",
         {"-t", data.File("bad.tsk"), data.File("f")},
         "bad.tsk: Invalid Task File! (its first line is not BGNTSK||VNXA||BGNTSK); nothing was shredded\n"},
        {"unreadable task file", {"-t", data.File("none.tsk"), data.File("f")}, "none.tsk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult run = runShred(io, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.errContains), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(data.File("f")), "untouched");
    }
    EXPECT_EQ(runShred(io, {"--help"}).status, 0);
    const ProcessResult version = runShred(io, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vanexa-shred (Vanexa) ", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("\nCopyright (C) "), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("\nLicense GPLv3+: "), std::string::npos) << version.out;
}

TEST(VanexaShred, TaskFileJobsRunAfterThePathsAndKeepTheirFiles) {
    TempDir io, data;
    WriteFile(data.File("path-job"), Content(10));
    WriteFile(data.File("task-job"), Content(2048));
    SaveTaskFile(data.File("jobs.tsk"), {{"Back-up", data.File("task-job"), WipeLevel::Professional, false}});
    const ProcessResult run = runShred(io, {"-v", "-t", data.File("jobs.tsk"), data.File("path-job")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, doneLine(data.File("path-job"), WipeLevel::Fast) +
                           doneLine(data.File("task-job"), WipeLevel::Professional, "wiped and kept"));
    EXPECT_FALSE(fs::exists(data.File("path-job")));
    EXPECT_EQ(fs::file_size(data.File("task-job")), 0u);
}

// A task file cut inside its last path: "…/thesis" out of "…/thesis-draft.odt" names a real file of
// its own. The file is refused whole and nothing is touched, the paths given beside it neither.
TEST(VanexaShred, ATaskFileCutShortIsRefusedAndNothingIsShredded) {
    TempDir io, data;
    const std::string thesis = Content(5000), draft = Content(7000);
    WriteFile(data.File("thesis"), thesis);
    WriteFile(data.File("thesis-draft.odt"), draft);
    WriteFile(data.File("path-job"), "untouched");
    const std::string whole = FormatTaskFile({{"Draft", data.File("thesis-draft.odt"), WipeLevel::Government, false}});
    WriteFile(data.File("cut.tsk"), whole.substr(0, whole.find("-draft.odt")));

    const ProcessResult run = runShred(io, {"-t", data.File("cut.tsk"), data.File("path-job")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vanexa-shred: " + data.File("cut.tsk") +
                           ": Invalid Task File! (it ends before its end line, so it is cut short); nothing was "
                           "shredded\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(data.File("thesis")), thesis);
    EXPECT_EQ(ReadFile(data.File("thesis-draft.odt")), draft);
    EXPECT_EQ(ReadFile(data.File("path-job")), "untouched");
}

// Records with a bad level line or a NUL are named on stderr, the others run, and the status is 1.
TEST(VanexaShred, TaskRecordsLeftOutAreNamedAndFailTheRun) {
    TempDir io, data;
    WriteFile(data.File("good"), Content(3000));
    WriteFile(data.File("bad-level"), "untouched");
    const std::string task = std::string("BGNTSK||VNXA||BGNTSK\r\n") + "Bad\r\n3\r\n" + data.File("bad-level") +
                             "\r\n" + "Nul\r\n1\r\n" + data.File("bad-level") + std::string(1, '\0') + "x\r\n" +
                             "Good\r\n0\r\n" + data.File("good") + "\r\n" + "ENDTSK||VNXA||ENDTSK";
    WriteFile(data.File("jobs.tsk"), task);

    const ProcessResult run = runShred(io, {"-v", "-t", data.File("jobs.tsk")});
    EXPECT_EQ(run.status, 1);
    const std::string prefix = "vanexa-shred: " + data.File("jobs.tsk") + ": task record ";
    EXPECT_EQ(run.err, prefix + "1 (Bad) " + data.File("bad-level") +
                           " left out: the level line \"3\" is not 0, 1 or 2\n" + prefix + "2 (Nul) '" +
                           data.File("bad-level") +
                           "'$'\\000''x' left out: the path holds a NUL byte, so it would reach another file than "
                           "it names\n");
    EXPECT_EQ(run.out, doneLine(data.File("good"), WipeLevel::Fast, "wiped and kept"));
    EXPECT_EQ(fs::file_size(data.File("good")), 0u);
    EXPECT_EQ(ReadFile(data.File("bad-level")), "untouched");
}

TEST(VanexaShred, DrawsAProgressLineWhileStderrIsATerminal) {
    TempDir data;
    WriteFile(data.File("slow.bin"), Content(4 << 20));
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        const int tty = open(slave.c_str(), O_RDWR | O_NOCTTY);
        const int null = open("/dev/null", O_WRONLY);
        dup2(tty, STDERR_FILENO);
        dup2(null, STDOUT_FILENO);
        execl(VANEXA_SHRED_PATH, VANEXA_SHRED_PATH, "-l", "government", data.File("slow.bin").c_str(), nullptr);
        _exit(127);
    }
    // Drain the terminal while the job runs, so the program never blocks on a full buffer.
    std::string screen;
    int status = 0;
    fcntl(master, F_SETFL, O_NONBLOCK);
    for (;;) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(master, buffer, sizeof buffer)) > 0)
            screen.append(buffer, static_cast<std::size_t>(n));
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        std::this_thread::sleep_for(5ms);
    }
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The whole run (jobs done of all, bytes), then the running job.
    EXPECT_NE(screen.find("\r\033[K[0/1] 0 B of 4.0 MiB | 1 running | government pass "), std::string::npos) << screen;
    EXPECT_NE(screen.find("/89 "), std::string::npos);
    EXPECT_NE(screen.find("% slow.bin"), std::string::npos);
}

TEST(VanexaShred, StopSignalsAbortTheRunningJobAndStartNoOther) {
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        TempDir io, data;
        // Government over 32 MiB takes far longer than the test waits before the signal.
        const std::string big = data.File("big");
        WriteFile(big, std::string(32 << 20, 'A'));
        const timespec old[2] = {{1000, 0}, {1000, 0}};
        utimensat(AT_FDCWD, big.c_str(), old, 0);
        WriteFile(data.File("next"), "never started");
        const ProcessResult run = runShred(io, {"-j", "1", "-l", "government", big, data.File("next")}, [&](pid_t pid) {
            waitForFirstWrite(big);
            kill(pid, c.signal);
        });
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vanexa-shred: " + big + ": aborted\n");
        EXPECT_EQ(fs::file_size(big), 32u << 20) << "kept at full length under its name";
        EXPECT_EQ(ReadFile(data.File("next")), "never started");
    }
}

// Several jobs at once: the -v lines and the error lines still come in job order, whatever
// order the jobs end in, and the exit status counts every job.
TEST(VanexaShred, ParallelJobsReportInJobOrder) {
    TempDir io, data;
    fs::create_directory(data.File("many"));
    std::string expected;
    std::string expectedLog;
    // Sizes vary so that later jobs often end first.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        WriteFile(data.File("many/" + name), Content(i % 7 == 0 ? (1 << 20) : 100 + static_cast<std::size_t>(i)));
        expected += doneLine(data.File("many/" + name), WipeLevel::Fast);
    }
    const std::string missing = data.File("missing");
    expected = doneLine(data.File("one"), WipeLevel::Fast) + expected + doneLine(data.File("two"), WipeLevel::Fast);
    WriteFile(data.File("one"), Content(3 << 20));
    WriteFile(data.File("two"), Content(10));
    for (const char* jobs : {"4", "1"}) {
        SCOPED_TRACE(jobs);
        if (std::string(jobs) == "1") {
            // Again, one job at a time, over the same kind of files.
            fs::create_directory(data.File("many"));
            for (int i = 0; i < 40; ++i) {
                const std::string name = "f" + std::string(i < 10 ? "0" : "") + std::to_string(i);
                WriteFile(data.File("many/" + name), Content(100));
            }
            WriteFile(data.File("one"), Content(3 << 20));
            WriteFile(data.File("two"), Content(10));
        }
        const ProcessResult run =
            runShred(io, {"-v", "-r", "--jobs", jobs, data.File("one"), data.File("many"), missing, data.File("two")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "vanexa-shred: " + missing + ": cannot shred: No such file or directory\n");
        EXPECT_TRUE(Names(data.Path()).empty());
    }
    EXPECT_EQ(runShred(io, {"-j", "0", data.File("x")}).status, 2);
}

// SIGINT aborts every running job, starts no other, and reports them in order. The signal is sent
// while the process is stopped and all three big files are being overwritten; on a machine fast
// enough to end one before the last has begun, the run is tried again with new files.
TEST(VanexaShred, AStopSignalAbortsEveryRunningJob) {
    constexpr off_t kSize = 16 << 20;
    const timespec old[2] = {{1000, 0}, {1000, 0}};
    bool signalled = false;
    for (int attempt = 0; attempt < 3 && !signalled; ++attempt) {
        TempDir io, data;
        std::vector<std::string> bigs;
        for (const char* name : {"big1", "big2", "big3"}) {
            bigs.push_back(data.File(name));
            WriteFile(bigs.back(), std::string(kSize, 'A'));
            utimensat(AT_FDCWD, bigs.back().c_str(), old, 0);
        }
        WriteFile(data.File("next"), "never started");
        const ProcessResult run =
            runShred(io, {"-j", "3", "-l", "government", bigs[0], bigs[1], bigs[2], data.File("next")}, [&](pid_t pid) {
                for (int i = 0; i < 20000; ++i) {
                    if (!stopProcess(pid))
                        return; // it ended on its own
                    const BigFiles seen = lookAtBigFiles(bigs, kSize);
                    if (seen == BigFiles::BeingOverwritten) {
                        kill(pid, SIGINT);
                        signalled = true;
                    }
                    kill(pid, SIGCONT);
                    if (seen != BigFiles::NotAllBegun)
                        return;
                    std::this_thread::sleep_for(1ms);
                }
            });
        if (!signalled)
            continue;
        EXPECT_EQ(run.status, 130);
        std::string err;
        for (const auto& big : bigs) {
            err += "vanexa-shred: " + big + ": aborted\n";
            EXPECT_TRUE(fs::exists(big) && fs::file_size(big) == static_cast<std::uintmax_t>(kSize)) << big;
        }
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(ReadFile(data.File("next")), "never started");
    }
    EXPECT_TRUE(signalled) << "in three runs, a big file always ended before the last one had begun";
}

// Without -j, a big file gets the disk to itself: the small jobs after it wait until it ends.
TEST(VanexaShred, ByDefaultABigFileRunsAlone) {
    TempDir io, data;
    const std::string big = data.File("big");
    WriteFile(big, std::string(64 << 20, 'A'));
    const timespec old[2] = {{1000, 0}, {1000, 0}};
    utimensat(AT_FDCWD, big.c_str(), old, 0);
    WriteFile(data.File("small"), "never started");
    const ProcessResult run = runShred(io, {"-l", "government", big, data.File("small")}, [&](pid_t pid) {
        waitForFirstWrite(big);
        std::this_thread::sleep_for(200ms); // time enough for a second job to start, if one would
        kill(pid, SIGTERM);
    });
    EXPECT_EQ(run.status, 143);
    EXPECT_EQ(run.err, "vanexa-shred: " + big + ": aborted\n");
    EXPECT_EQ(ReadFile(data.File("small")), "never started");
}

TEST(VanexaShred, ALinkToAFolderAmongThePathsIsAFileJobAndRefused) {
    // cd Downloads && vanexa-shred *, with a link to another folder among the names.
    TempDir io, data;
    fs::create_directory(data.File("backup"));
    WriteFile(data.File("backup/keys.pem"), "private key");
    fs::create_directory(data.File("Downloads"));
    WriteFile(data.File("Downloads/old.zip"), Content(100));
    fs::create_directory_symlink("../backup", data.File("Downloads/backup-link"));
    const ProcessResult run = runShred(io, {"-v", data.File("Downloads/backup-link"), data.File("Downloads/old.zip")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: " + data.File("Downloads/backup-link") +
                           ": cannot shred: not a regular file but a symbolic link\n");
    EXPECT_EQ(run.out, doneLine(data.File("Downloads/old.zip"), WipeLevel::Fast));
    EXPECT_EQ(ReadFile(data.File("backup/keys.pem")), "private key");
    EXPECT_TRUE(fs::is_symlink(data.File("Downloads/backup-link")));
    // With a trailing slash the link is still not entered.
    EXPECT_EQ(runShred(io, {data.File("Downloads/backup-link/")}).status, 1);
    EXPECT_EQ(ReadFile(data.File("backup/keys.pem")), "private key");
}

TEST(VanexaShred, NamesWithControlBytesCannotForgeOutput) {
    TempDir io, data;
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"a\nkeys.pem: Successfully Removed!", "a'$'\\n''keys.pem: Successfully Removed!'"},
        {"b\r\nFile does not exist or is in use - x", "b'$'\\r\\n''File does not exist or is in use - x'"},
        {"c\033]0;title\007\033[2J", "c'$'\\033'']0;title'$'\\a\\033''[2J'"},
    };
    std::vector<std::string> args;
    std::string expectedOut, expectedErr;
    for (const auto& c : cases) {
        WriteFile(data.File(c.name), Content(10));
        args.push_back(data.File(c.name));
        expectedOut += doneLine("'" + data.File("") + c.shown, WipeLevel::Fast);
    }
    const std::string missing = std::string("d\nno");
    args.push_back(data.File(missing));
    expectedErr = "vanexa-shred: '" + data.File("") + "d'$'\\n''no': cannot shred: No such file or directory\n";
    args.insert(args.begin(), "-v");
    const ProcessResult run = runShred(io, args);
    EXPECT_EQ(run.status, 1);
    // Every path is quoted whole, so each job is one line and each failure one line.
    EXPECT_EQ(run.out, expectedOut);
    EXPECT_EQ(run.err, expectedErr);
    EXPECT_TRUE(Names(data.Path()).empty());
}

TEST(VanexaShred, WhatTheCommandLineSaysMatchesWhatHappened) {
    TempDir io, data;
    WriteFile(data.File("kept"), Content(50));
    const std::string tooLong = data.File(std::string(300, 'n'));
    const ProcessResult run = runShred(io, {"-v", "-k", data.File("kept"), tooLong});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, doneLine(data.File("kept"), WipeLevel::Fast, "wiped and kept"));
    EXPECT_EQ(run.err, "vanexa-shred: " + tooLong + ": cannot shred: File name too long\n");
    EXPECT_EQ(fs::file_size(data.File("kept")), 0u);

    // A -v line that cannot be written is a failure, not a success.
    WriteFile(data.File("gone"), Content(50));
    const ProcessResult full = runShred(io, {"-v", data.File("gone")}, {}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("write error"), std::string::npos) << full.err;
}

// The default lanes on the files of one folder, given as the folder or file by file: every job
// does its 33 renames, none stops on a name another job of the run holds at that moment.
TEST(VanexaShred, JobsSideBySideInOneFolderDoAllTheirRenames) {
    for (const bool asFolder : {true, false}) {
        SCOPED_TRACE(asFolder ? "the folder" : "file by file");
        TempDir io, data;
        fs::create_directory(data.File("many"));
        std::vector<std::string> args;
        for (int i = 0; i < 200; ++i) {
            const std::string path = data.File("many/f" + std::to_string(1000 + i));
            WriteFile(path, Content(4096));
            args.push_back(path);
        }
        if (asFolder)
            args = {"-r", data.File("many")};
        const ProcessResult run = runShred(io, args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "") << "no job stopped its renames";
        EXPECT_EQ(run.out, "") << "success is silent";
        // -r removes the emptied folder too.
        EXPECT_TRUE(!fs::exists(data.File("many")) || Names(data.File("many")).empty());
    }
}

// A throw-away name the user took stops the renames of every job that meets it: each file is still
// removed, under the name it has then, the user's file stays as it was, and each stop is a warning
// on stderr (silenced by -q) that does not fail the run.
TEST(VanexaShred, AUsersOwnThrowAwayNameStopsTheRenamesWithAWarning) {
    const struct {
        const char* taken;
        int renames; // done before the taken name
        bool quiet;
    } cases[] = {{"aaaaaaaa", 0, false}, {"ZZZZZZZZ", 1, false}, {"aaaaaaaa", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.taken) + (c.quiet ? ", -q" : ""));
        TempDir io, data;
        const std::string usersFile = "the user's own " + std::string(c.taken);
        WriteFile(data.File(c.taken), usersFile);
        std::vector<std::string> args;
        if (c.quiet)
            args.push_back("-q");
        std::vector<std::string> expectedWarnings;
        for (int i = 0; i < 12; ++i) {
            const std::string path = data.File("f" + std::to_string(10 + i));
            WriteFile(path, Content(4096));
            args.push_back(path);
            expectedWarnings.push_back("vanexa-shred: warning: " + path + ": renames stopped after " +
                                       std::to_string(c.renames) + " of 33: a file named " + c.taken +
                                       " is in the way");
        }
        const ProcessResult run = runShred(io, args);
        EXPECT_EQ(run.status, 0) << "a warning alone is no failure";
        // Warnings come as the jobs end, in any order.
        std::vector<std::string> warnings;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);)
            warnings.push_back(line);
        std::sort(warnings.begin(), warnings.end());
        std::sort(expectedWarnings.begin(), expectedWarnings.end());
        EXPECT_EQ(warnings, c.quiet ? std::vector<std::string>{} : expectedWarnings);
        EXPECT_EQ(Names(data.Path()), std::vector<std::string>{c.taken});
        EXPECT_EQ(ReadFile(data.File(c.taken)), usersFile);
    }
}

// What a user of rm and shred expects: one stderr line per problem with the program's name, nothing
// on stdout, and the exit status that tells usage errors from files not shredded.
TEST(VanexaShred, ErrorsAreOneStderrLineEachAndSuccessIsSilent) {
    TempDir io, data;
    WriteFile(data.File("f"), "untouched");
    const std::string tryHelp = "Try 'vanexa-shred --help' for more information.\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string err;
        int status;
    } cases[] = {
        {"missing", {data.File("missing")}, data.File("missing") + ": cannot shred: No such file or directory\n", 1},
        {"unknown option", {"--bogus", data.File("f")}, "unknown option '--bogus'\n" + tryHelp, 2},
        {"bad level", {"-l", "x", data.File("f")}, "invalid level 'x' (fast, professional, government)\n" + tryHelp, 2},
        {"bad job count", {"-j", "0", data.File("f")}, "invalid job count '0' (1 to 256)\n" + tryHelp, 2},
        {"cross without -r", {"--cross-file-systems", data.File("f")}, "--cross-file-systems needs -r\n" + tryHelp, 2},
        {"unreadable task file",
         {"-t", data.File("none.tsk"), data.File("f")},
         data.File("none.tsk") + ": cannot read the task file: No such file or directory\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult run = runShred(io, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "vanexa-shred: " + c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(data.File("f")), "untouched");
    }

    const ProcessResult quiet = runShred(io, {data.File("f")});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err, "");
    EXPECT_FALSE(fs::exists(data.File("f")));
}

// --json: one object per job in job order, read back with a JSON parser; a name with a newline in
// it comes back as it is on the disk.
TEST(VanexaShred, JsonGivesOneObjectPerJob) {
    TempDir io, data;
    WriteFile(data.File("a"), Content(3000));
    WriteFile(data.File("two\nlines"), Content(10));
    const ProcessResult run =
        runShred(io, {"--json", "-l", "professional", data.File("a"), data.File("missing"), data.File("two\nlines")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: " + data.File("missing") + ": cannot shred: No such file or directory\n");
    std::vector<nlohmann::json> jobs;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        jobs.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(jobs.size(), 3u) << run.out;
    const int passes = PassCount(WipeLevel::Professional);
    EXPECT_EQ(jobs[0]["path"], data.File("a"));
    EXPECT_EQ(jobs[0]["outcome"], "removed");
    EXPECT_EQ(jobs[0]["reason"], "");
    EXPECT_EQ(jobs[0]["level"], "professional");
    EXPECT_EQ(jobs[0]["passes"], passes);
    EXPECT_EQ(jobs[0]["bytes"], 3000u * static_cast<unsigned>(passes));
    EXPECT_GE(jobs[0]["seconds"].get<double>(), 0.0);
    EXPECT_EQ(jobs[1]["path"], data.File("missing"));
    EXPECT_EQ(jobs[1]["outcome"], "refused");
    EXPECT_EQ(jobs[1]["reason"], "No such file or directory");
    EXPECT_EQ(jobs[1]["passes"], 0);
    EXPECT_EQ(jobs[1]["bytes"], 0);
    EXPECT_EQ(jobs[2]["path"], data.File("two\nlines"));
    EXPECT_EQ(jobs[2]["outcome"], "removed");
    EXPECT_TRUE(Names(data.Path()).empty());
}

// The help reads like a synopsis: value names, PATH required, exit statuses, no parser artefacts.
TEST(VanexaShred, HelpShowsNoParserArtefacts) {
    TempDir io;
    const ProcessResult help = runShred(io, {"--help"});
    EXPECT_EQ(help.status, 0);
    // Whole words, so that SIGINT is not taken for the parser's INT.
    for (const char* word : {"TEXT", "INT"})
        EXPECT_FALSE(std::regex_search(help.out, std::regex(std::string("(^|[^A-Za-z])") + word + "([^A-Za-z]|$)")))
            << word << " in\n"
            << help.out;
    for (const char* artefact : {"Needs:", "Excludes:", "[PATH...]", "REQUIRED"})
        EXPECT_EQ(help.out.find(artefact), std::string::npos) << artefact << " in\n" << help.out;
    for (const char* wanted : {"Usage: vanexa-shred [OPTION]... PATH...\n", "-l,--level LEVEL", "-t,--task FILE",
                               "--traces LIST", "-j,--jobs N", "--free-space DIR", "Exit status:"})
        EXPECT_NE(help.out.find(wanted), std::string::npos) << wanted << " not in\n" << help.out;
}

// A folder refused for want of -r still fails the run when a task file's jobs all succeed.
TEST(VanexaShred, AFolderWithoutRecursiveFailsARunWithATaskFile) {
    TempDir io, data;
    fs::create_directory(data.File("folder"));
    WriteFile(data.File("folder/inside"), "untouched");
    WriteFile(data.File("task-job"), Content(100));
    SaveTaskFile(data.File("jobs.tsk"), {{"Job", data.File("task-job"), WipeLevel::Fast, false}});
    const ProcessResult run = runShred(io, {"-t", data.File("jobs.tsk"), data.File("folder")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vanexa-shred: " + data.File("folder") + ": is a folder (use -r to shred the whole tree)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(data.File("folder/inside")), "untouched");
    EXPECT_EQ(fs::file_size(data.File("task-job")), 0u);
}
