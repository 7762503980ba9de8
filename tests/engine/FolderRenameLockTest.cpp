// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs of one process in one folder, side by side: each renames its file 33 times and removes it,
// and none takes another's throw-away names; a name the user took still stops the job that meets it.
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/FolderRenameLock.h"
#include "engine/ShredEngine.h"
#include "engine/ShredWorkers.h"
#include "support/FileBytes.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kA = "aaaaaaaa";
constexpr const char* kZ = "ZZZZZZZZ";

std::string resultText(const std::error_code& result) {
    return result ? result.message() : "ok";
}

// The renames and the removal of one job on `name` when the user's own `taken` (if any) is in the
// folder: the sequence a..Z..a until a taken name, then the removal under the name reached.
std::vector<std::string> expectedChain(const std::string& name, const char* taken) {
    std::vector<std::string> chain;
    std::string current = name;
    for (int i = 0; i < 33; ++i) {
        const std::string next = i % 2 == 0 ? kA : kZ;
        if (taken && next == taken) {
            chain.push_back("rename " + current + " " + next + " " +
                            resultText(std::make_error_code(std::errc::file_exists)));
            break;
        }
        chain.push_back("rename " + current + " " + next + " ok");
        current = next;
    }
    chain.push_back("remove " + current + " ok");
    return chain;
}

struct LaneResult {
    std::vector<std::pair<std::string, JobReport>> reports; // file name, its report
    std::string errorLog;
};

} // namespace

TEST(FolderRenameLock, OneFolderAtATimeOtherFoldersStayFree) {
    std::atomic<bool> sameFolderEntered{false};
    std::thread sameFolder;
    std::future<void> otherFolders; // outlives the held lock, so a wrong wait ends with it
    {
        const FolderRenameLock held(7, 42);
        sameFolder = std::thread([&] {
            const FolderRenameLock waiting(7, 42);
            sameFolderEntered = true;
        });
        // Another folder, also on another device with the same inode number, is not held up.
        otherFolders = std::async(std::launch::async, [] {
            const FolderRenameLock other(7, 43);
            const FolderRenameLock otherDevice(8, 42);
        });
        EXPECT_EQ(otherFolders.wait_for(10s), std::future_status::ready) << "another folder waited";
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(sameFolderEntered.load()) << "two jobs renamed in one folder at once";
    }
    sameFolder.join();
    otherFolders.wait();
    EXPECT_TRUE(sameFolderEntered.load());
    EXPECT_EQ(FolderRenameLock::FoldersInUse(), 0u) << "an unused folder is forgotten";
}

// A job waiting for its turn in the folder is past its last abort point, its file already emptied:
// an abort (the Abort button, the engine's end) lets it rename and remove the file once its turn
// comes, instead of leaving an empty file behind or waiting for ever.
TEST(FolderRenameLock, AJobAbortedWhileItWaitsForTheFolderStillRemovesItsFile) {
    TempDir folder;
    const std::string path = folder.File("doc");
    WriteFile(path, Content(5000));
    struct stat st {};
    ASSERT_EQ(stat(folder.PathString().c_str(), &st), 0);
    RecordingFileOps ops;
    std::promise<void> reachedTheLock;
    bool reached = false;
    ops.beforeOp = [&](const OpRecord& r) {
        // The folder's status is read right after the name is checked, before the job's turn.
        if (!reached && r.op == "stat" && ops.records.size() >= 2 &&
            ops.records[ops.records.size() - 2].op == "statat") {
            reached = true;
            reachedTheLock.set_value();
        }
    };
    ShredEngine engine(ops);
    engine.BuildPatternTable();
    // Another job of the process, renaming in the folder; released before the engine joins its worker.
    std::optional<FolderRenameLock> otherJob;
    otherJob.emplace(static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino));
    ASSERT_TRUE(engine.StartQueueWorker({"T", path, WipeLevel::Fast, false}));
    ASSERT_EQ(reachedTheLock.get_future().wait_for(30s), std::future_status::ready);
    engine.Status().abortFlag = 1;
    EXPECT_FALSE(engine.WaitForWorker(100ms)) << "it did not wait for its turn";
    EXPECT_TRUE(ops.Of("rename").empty());
    otherJob.reset();
    ASSERT_TRUE(engine.WaitForWorker(30s));
    const JobReport report = engine.Status().GetReport();
    EXPECT_EQ(report.outcome, JobOutcome::Removed);
    EXPECT_EQ(report.renames, 33);
    EXPECT_EQ(engine.Status().GetStatusText(), "Successfully Removed!");
    EXPECT_EQ(engine.Status().GetErrorLog(), "");
    EXPECT_TRUE(Names(folder.Path()).empty());
}

// vanexa-shred's eight lanes on one folder, with Express Delete as one of them: every job's renames
// and removal come one job after another, in the described order, and none fails on a name another
// job holds. A name the user took beforehand stops each job at the same rename, and each says so.
TEST(FolderRenameLock, EightWorkersInOneFolderNeverTakeEachOthersNames) {
    constexpr int kFiles = 200;
    constexpr int kLanes = 8;
    const char* cases[] = {nullptr, kZ, kA};
    for (const char* taken : cases) {
        SCOPED_TRACE(taken ? std::string("the user's own ") + taken : std::string("no name taken"));
        TempDir folder;
        std::set<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            const std::string name = "f" + std::to_string(1000 + i);
            WriteFile(folder.File(name), Content(4096, static_cast<char>('a' + i % 26)));
            names.insert(name);
        }
        const std::string usersFile = "the user's own file, never to be replaced";
        if (taken)
            WriteFile(folder.File(taken), usersFile);

        PatternTable table;
        BuildPatternTable(table, 77);
        RecordingFileOps ops; // shared by every worker
        std::atomic<int> next{0};
        std::vector<LaneResult> lanes(kLanes);
        std::latch start(kLanes);
        std::vector<std::thread> threads;
        for (int lane = 0; lane < kLanes; ++lane)
            threads.emplace_back([&, lane] {
                ShredStatus status;
                start.arrive_and_wait();
                for (int i = next++; i < kFiles; i = next++) {
                    const std::string name = "f" + std::to_string(1000 + i);
                    const std::string path = folder.File(name);
                    if (lane == 0) {
                        status.expressPath = path;
                        status.expressLevel = WipeLevel::Fast;
                        ExpressShredWorker(ops, table, status);
                    } else {
                        QueueShredWorker(ops, table, status, {"T", path, WipeLevel::Fast, false});
                    }
                    lanes[static_cast<std::size_t>(lane)].reports.emplace_back(name, status.GetReport());
                }
                lanes[static_cast<std::size_t>(lane)].errorLog = status.GetErrorLog();
            });
        for (auto& t : threads)
            t.join();

        // What every job says of itself.
        const int renamesDone = !taken ? 33 : std::string(taken) == kA ? 0 : 1;
        std::vector<std::string> wrong;     // jobs whose report differs
        std::vector<std::string> wrongLogs; // lanes whose error log differs
        int jobs = 0;
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            std::string laneLog;
            for (const auto& [name, report] : lanes[lane].reports) {
                ++jobs;
                if (report.outcome != JobOutcome::Removed || report.renames != renamesDone ||
                    report.renamesStopped != (taken != nullptr))
                    wrong.push_back(name + " (" + std::to_string(report.renames) + " renames" +
                                    (report.renamesStopped ? ", stopped)" : ")"));
                if (taken)
                    laneLog += "Warning - renames stopped after " + std::to_string(renamesDone) +
                               " of 33: a file named " + taken + " is in the way - " + folder.File(name) + "\r\n";
            }
            // Express Delete keeps no log; a queue job logs the stop as a warning.
            if (lane != 0 && lanes[lane].errorLog != laneLog)
                wrongLogs.push_back("lane " + std::to_string(lane) + " logged\n" + lanes[lane].errorLog +
                                    "instead of\n" + laneLog);
        }
        EXPECT_EQ(jobs, kFiles);
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << kFiles << " jobs did not do " << renamesDone
                                   << " renames, e.g. " << wrong.front();
        EXPECT_TRUE(wrongLogs.empty()) << wrongLogs.size() << " lanes, e.g. " << wrongLogs.front();

        // What reached the folder: each job's renames and removal whole, one job after another.
        std::vector<std::string> actual, expected;
        std::set<std::string> started;
        for (const auto& r : ops.records) {
            if (r.op == "rename" && r.from != kA && r.from != kZ) {
                EXPECT_TRUE(started.insert(r.from).second) << r.from << " renamed from its own name twice";
                const auto chain = expectedChain(r.from, taken);
                expected.insert(expected.end(), chain.begin(), chain.end());
            }
            if (r.op == "rename")
                actual.push_back("rename " + r.from + " " + r.to + " " + resultText(r.result));
            else if (r.op == "remove")
                actual.push_back("remove " + r.from + " " + resultText(r.result));
        }
        EXPECT_EQ(started, names);
        std::size_t same = 0;
        while (same < actual.size() && same < expected.size() && actual[same] == expected[same])
            ++same;
        EXPECT_TRUE(same == actual.size() && same == expected.size())
            << "first difference at " << same << " of " << actual.size() << ": "
            << (same < actual.size() ? actual[same] : "(nothing)") << ", expected "
            << (same < expected.size() ? expected[same] : "(nothing)");

        if (taken) {
            EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{taken});
            EXPECT_EQ(ReadFile(folder.File(taken)), usersFile);
        } else {
            EXPECT_TRUE(Names(folder.Path()).empty());
        }
        EXPECT_EQ(FolderRenameLock::FoldersInUse(), 0u);
    }
}
