// SPDX-License-Identifier: GPL-3.0-or-later
// A run begun before its window: what ends before the window takes it over is handed over once,
// in order; everything after goes to the window's handlers; the run's end is told once.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "queue/EarlyRun.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

using namespace std::chrono_literals;

TEST(EarlyRun, TheWindowSeesEveryJobOnceInOrderAndTheEndOnce) {
    for (const bool endedBefore : {true, false}) {
        SCOPED_TRACE(endedBefore ? "the run ended before the take-over" : "taken over at once");
        TempDir dir;
        EarlyRun run;
        std::vector<std::string> paths;
        for (int i = 0; i < 30; ++i) {
            paths.push_back(dir.File("f" + std::to_string(i)));
            if (i != 7) // the eighth is not there
                WriteFile(paths.back(), Content(500));
            run.Queue().AddJob("T", WipeLevel::Fast, false, paths.back());
        }
        run.Start();
        if (endedBefore) {
            for (int i = 0; i < 1000 && !Names(dir.Path()).empty(); ++i)
                std::this_thread::sleep_for(10ms);
            ASSERT_TRUE(run.Engine().WaitForWorker(10s));
        }
        std::mutex mutex;
        std::condition_variable woken;
        std::vector<std::string> seen;
        std::vector<JobOutcome> outcomes;
        int earlierJobs = -1;
        int runEnds = 0;
        std::unique_ptr<QueueRun> taken = run.TakeOver(
            [&] {
                std::lock_guard lock(mutex);
                seen.push_back(run.Queue().JobAt(run.Queue().GetCurrentIndex()).path);
                outcomes.push_back(run.Engine().Status().GetReport().outcome);
            },
            [&] {
                std::lock_guard lock(mutex);
                ++runEnds;
                woken.notify_all();
            },
            nullptr,
            [&](std::vector<EndedJob>& ended, RunWarnings&) {
                std::lock_guard lock(mutex);
                earlierJobs = static_cast<int>(ended.size());
                for (const EndedJob& job : ended) {
                    seen.push_back(job.path);
                    outcomes.push_back(job.report.outcome);
                    EXPECT_EQ(job.fileName, job.path.substr(job.path.rfind('/') + 1));
                }
            });
        ASSERT_NE(taken, nullptr);
        {
            std::unique_lock lock(mutex);
            EXPECT_TRUE(woken.wait_for(lock, 10s, [&] { return runEnds > 0; }));
        }
        ASSERT_TRUE(run.Engine().WaitForWorker(10s));
        run.Engine().SetJobEndedHandler({});
        std::lock_guard lock(mutex);
        if (endedBefore) {
            EXPECT_EQ(earlierJobs, 30);
        }
        EXPECT_EQ(seen, paths);
        EXPECT_EQ(runEnds, 1);
        ASSERT_EQ(outcomes.size(), 30U);
        for (std::size_t i = 0; i < outcomes.size(); ++i)
            EXPECT_EQ(outcomes[i], i == 7 ? JobOutcome::Refused : JobOutcome::Removed) << paths[i];
        EXPECT_TRUE(Names(dir.Path()).empty());
        EXPECT_TRUE(taken->Ended());
    }
}

// Storage warnings reach the window too: those from before the take-over with the ended jobs,
// later ones through its sink. A file system's warning is told while its files are still there,
// so that two removed files of one file system still make one line.
TEST(EarlyRun, WarningsBeforeTheTakeOverAreHandedOverAndLaterOnesGoToTheSink) {
    TempDir dir;
    EarlyRun run;
    run.Queue().AddJob("T", WipeLevel::Fast, false, dir.File("not there"));
    run.Start();
    ASSERT_TRUE(run.Engine().WaitForWorker(10s));
    const auto sink = run.Engine().Status().warningSink;
    ASSERT_TRUE(sink);
    const std::string concern = "memory-backed file system (tmpfs): copies may have been written to swap";
    for (const char* name : {"one", "two"}) {
        WriteFile(dir.File(name), Content(10));
        sink(dir.File(name), concern);
        std::filesystem::remove(dir.File(name)); // shredded before the window came
    }
    std::string earlier;
    std::vector<std::string> later;
    std::unique_ptr<QueueRun> taken = run.TakeOver(
        nullptr, nullptr,
        [&](const std::string& path, const std::string& warning) { later.push_back(path + " " + warning); },
        [&](std::vector<EndedJob>&, RunWarnings& warnings) { earlier = warnings.Lines(); });
    run.Engine().Status().warningSink("/b", "after");
    EXPECT_EQ(earlier.rfind("Warning - " + concern + " - " + dir.File("one") + " and 1 more file on ", 0), 0U)
        << earlier;
    EXPECT_EQ(std::count(earlier.begin(), earlier.end(), '\n'), 1) << earlier;
    EXPECT_EQ(later, std::vector<std::string>{"/b after"});
    run.Engine().SetJobEndedHandler({});
}

// A run no window took over (the windows could not load) stops its job when it goes, rather than
// shredding on unseen.
TEST(EarlyRun, ARunNoWindowTookOverStopsWhenItGoes) {
    TempDir dir;
    const std::string big = dir.File("big");
    WriteFile(big, Content(8 << 20));
    {
        EarlyRun run;
        run.Queue().AddJob("T", WipeLevel::Government, false, big);
        run.Start();
    }
    EXPECT_TRUE(std::filesystem::exists(big));
    EXPECT_EQ(std::filesystem::file_size(big), std::uintmax_t{8} << 20);
}
