// SPDX-License-Identifier: GPL-3.0-or-later
// The job queue: labels, the run cursor, the observer, and whole runs over real files.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ShredEngine.h"
#include "queue/JobQueue.h"
#include "queue/QueueRun.h"
#include "support/FileBytes.h"
#include "support/NoThreadEngine.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Records what the main window would see.
class EventLog : public JobQueueObserver {
public:
    // Each observer call becomes one line, so the order and arguments of calls can be compared as
    // a list.
    void OnJobAdded(int index, const std::string& label) override {
        events.push_back("add " + std::to_string(index) + " " + label);
    }
    void OnQueueEmptied() override { events.push_back("emptied"); }
    void OnThreadError() override { events.push_back("thread error"); }
    void OnJobRemoved(int index) override { events.push_back("removed " + std::to_string(index)); }
    std::vector<std::string> events;
};

// The Abort button, pressed from a worker's write hook: the worker waits until the run has taken
// the press, as the window's Abort handler would have before the worker's next check.
struct AbortButton {
    // pressed is set from the worker's hook, and taken is set by the test thread once Abort has
    // been called.
    std::atomic<bool> pressed{false};
    std::atomic<bool> taken{false};
    // Spinning until taken keeps the worker from passing its next abort check before run.Abort has
    // set the flag.
    void Press() {
        pressed = true;
        while (!taken)
            std::this_thread::yield();
    }
};

// Runs the queue as the progress window does: each job's end, reported by its worker, starts the
// next one; this thread only takes the Abort button.
void runQueue(JobQueue& queue, ShredEngine& engine, AbortButton& abortButton) {
    // Set by the run-ended callback, which may run on a worker thread.
    std::atomic<bool> ended{false};
    // The start callback returns whether the job it started is the last one.
    QueueRun run(
        engine.Status(), [&queue] { return queue.StartNextJob(); }, nullptr, [&ended] { ended = true; });
    // The handler is called from the worker when a job ends, and that end starts the next job.
    engine.SetJobEndedHandler([&run] { run.JobEnded(); });
    run.Start();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Polls until the run ends or 10 s pass, taking a press of the button at most once.
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        if (abortButton.pressed && !abortButton.taken) {
            run.Abort();
            abortButton.taken = true;
        }
        std::this_thread::yield();
    }
    // The handler is cleared after the last worker so that no later end reaches run, which dies
    // when this function returns.
    engine.WaitForWorker(10s);
    engine.SetJobEndedHandler({});
    EXPECT_TRUE(ended) << "the run did not end within 10 s";
}

} // namespace

TEST(JobLabel, TitleLevelNameFileNameAndWhetherTheFileIsKept) {
    const struct {
        const char* title;
        WipeLevel level;
        const char* path;
        bool keepFlag;
        const char* label;
    } cases[] = {
        {"New Job", WipeLevel::Professional, "/data/a.txt", false, "New Job - Level: Professional - a.txt"},
        {"T", WipeLevel::Fast, "/x/y/z", false, "T - Level: Fast - z"},
        {"Back-up", WipeLevel::Government, "plain-name", false, "Back-up - Level: Government - plain-name"},
        {"", WipeLevel::Fast, "/a/", false, " - Level: Fast - "},
        {"Mozilla", WipeLevel::Fast, "/p/cookies.txt", true,
         "Mozilla - Level: Fast - cookies.txt \u2013 wipe and keep"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobLabel(c.title, c.level, c.path, c.keepFlag), c.label);
}

TEST(JobQueue, AddClearAndResetKeepTheIndicesAndTellTheObserver) {
    ShredEngine engine;
    JobQueue queue(engine);
    EventLog log;
    queue.SetObserver(&log);
    // An empty queue reports -1 for both the last and the current index.
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
    queue.AddJob("A", WipeLevel::Fast, false, "/p/a");
    queue.AddJob("B-2", WipeLevel::Government, true, "/p/b");
    EXPECT_EQ(queue.GetLastIndex(), 1);
    EXPECT_EQ(queue.JobAt(1).title, "B-2");
    EXPECT_TRUE(queue.JobAt(1).keepFlag);
    queue.ClearJobs();
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_TRUE(queue.Jobs().empty());
    // Each add reports its index and label; ClearJobs reports a single "emptied" however many jobs
    // it drops.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"add 0 A - Level: Fast - a",
                                        "add 1 B-2 - Level: Government - b \u2013 wipe and keep", "emptied"}));

    // No cap on the number of jobs.
    for (int i = 0; i < 1500; ++i)
        queue.AddJob("J", WipeLevel::Fast, false, "/p/" + std::to_string(i));
    EXPECT_EQ(queue.GetLastIndex(), 1499);
    EXPECT_EQ(queue.JobAt(1499).path, "/p/1499");
    queue.ResetQueue();
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_EQ(log.events.back(), "emptied");
}

TEST(JobQueue, RemoveTakesOneJobOutOfAQueueThatIsNotRunning) {
    TempDir dir;
    ShredEngine engine;
    engine.BuildPatternTable();
    JobQueue queue(engine);
    EventLog log;
    queue.SetObserver(&log);
    for (const char* title : {"A", "B", "C"})
        queue.AddJob(title, WipeLevel::Fast, false, "/p/" + std::string(title));
    log.events.clear();
    // After index 1 is removed only indices 0 and 1 remain, so index 2 and -1 are both refused;
    // the observer sees one removal.
    EXPECT_TRUE(queue.RemoveJob(1));
    EXPECT_FALSE(queue.RemoveJob(2));
    EXPECT_FALSE(queue.RemoveJob(-1));
    ASSERT_EQ(queue.GetLastIndex(), 1);
    EXPECT_EQ(queue.JobAt(0).title, "A");
    EXPECT_EQ(queue.JobAt(1).title, "C");
    EXPECT_EQ(log.events, (std::vector<std::string>{"removed 1"}));

    // While a run is under way the queue stays whole.
    queue.ResetQueue();
    WriteFile(dir.File("one"), Content(100));
    queue.AddJob("T", WipeLevel::Fast, false, dir.File("one"));
    queue.AddJob("U", WipeLevel::Fast, false, dir.File("missing"));
    // Once a job has started, the queue counts as running even after its worker has ended, so
    // RemoveJob refuses until ResetQueue.
    queue.StartNextJob();
    ASSERT_TRUE(engine.WaitForWorker(10s));
    EXPECT_FALSE(queue.RemoveJob(1));
    EXPECT_EQ(queue.GetLastIndex(), 1);
    queue.ResetQueue();
    EXPECT_TRUE(queue.Jobs().empty());
}

TEST(JobQueue, ARunStartsEachJobInOrderAndEndsOnTheLast) {
    TempDir dir;
    ShredEngine engine;
    engine.BuildPatternTable();
    JobQueue queue(engine);
    for (const char* name : {"one", "two", "three"}) {
        WriteFile(dir.File(name), Content(1500));
        queue.AddJob("T", WipeLevel::Fast, false, dir.File(name));
    }
    // Zeroed so that the count below covers only these three jobs.
    engine.Status().completedJobs = 0;
    std::vector<bool> lasts;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // StartNextJob returns whether the job it started is the last one, so three jobs give
        // false, false, true.
        lasts.push_back(queue.StartNextJob());
        EXPECT_EQ(queue.GetCurrentIndex(), i);
        names.push_back(queue.CurrentJobFileName());
        ASSERT_TRUE(engine.WaitForWorker(10s));
        // Each worker leaves progress at 100 when its job is done.
        EXPECT_EQ(engine.Status().progress, 100);
    }
    EXPECT_EQ(lasts, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(engine.Status().completedJobs, 3);
    EXPECT_EQ(engine.Status().GetErrorLog(), "");
    EXPECT_TRUE(Names(dir.Path()).empty());
    EXPECT_EQ(queue.GetLastIndex(), 2) << "running never shortens the queue";
    queue.ResetQueue();
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
}

// With no jobs, StartNextJob reports the end at once, touches no progress and leaves the current
// index at -1.
TEST(JobQueue, AnEmptyQueueStartsNothing) {
    ShredEngine engine;
    JobQueue queue(engine);
    engine.Status().progress = 42;
    EXPECT_TRUE(queue.StartNextJob());
    EXPECT_EQ(engine.Status().progress, 42);
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
}

TEST(JobQueue, AMissingFileIsLoggedAndTheRunGoesOn) {
    TempDir dir;
    ShredEngine engine;
    engine.BuildPatternTable();
    JobQueue queue(engine);
    WriteFile(dir.File("a"), Content(10));
    WriteFile(dir.File("c"), Content(10));
    queue.AddJob("T", WipeLevel::Professional, false, dir.File("a"));
    queue.AddJob("T", WipeLevel::Professional, false, dir.File("b-missing"));
    queue.AddJob("T", WipeLevel::Professional, false, dir.File("c"));
    AbortButton abortButton;
    runQueue(queue, engine, abortButton);
    // The missing file is not counted as completed but is logged with its system error, each log
    // line ending in "\r\n"; the files around it are still shredded.
    EXPECT_EQ(engine.Status().completedJobs, 2);
    EXPECT_EQ(engine.Status().GetErrorLog(),
              "File does not exist or is in use - " + dir.File("b-missing") + " - No such file or directory\r\n");
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST(JobQueue, AnAbortedJobIsLoggedAndNoFurtherJobStarts) {
    TempDir dir;
    RecordingFileOps ops;
    // Splitting each write into one-block pieces makes the hook see a write at exactly offset 4 *
    // kBlockSize.
    ops.maxWrite = kBlockSize;
    ShredEngine engine(ops);
    engine.BuildPatternTable();
    AbortButton abortButton;
    // Only the second file is long enough to see a write at 4 KiB: Abort is pressed there.
    ops.afterWrite = [&](const OpRecord& w) {
        if (w.offset == 4 * kBlockSize && !abortButton.pressed)
            abortButton.Press();
    };
    JobQueue queue(engine);
    WriteFile(dir.File("first"), Content(1024));
    WriteFile(dir.File("second"), Content(8 * kBlockSize));
    WriteFile(dir.File("third"), Content(1024, 'x'));
    for (const char* name : {"first", "second", "third"})
        queue.AddJob("T", WipeLevel::Professional, false, dir.File(name));
    engine.Status().completedJobs = 0;
    runQueue(queue, engine, abortButton);
    // Only the aborted file is logged; the flag is back at 0 after the abort, the cursor stays on
    // the second job, the second file keeps its full size, and the third is untouched.
    EXPECT_EQ(engine.Status().GetErrorLog(), "Aborted by user - " + dir.File("second") + "\r\n");
    EXPECT_EQ(engine.Status().completedJobs, 1);
    EXPECT_EQ(engine.Status().abortFlag, 0);
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    EXPECT_EQ(fs::file_size(dir.File("second")), 8 * kBlockSize);
    EXPECT_EQ(ReadFile(dir.File("third")), Content(1024, 'x')) << "never started";
}

TEST(JobQueue, AWorkerThatCannotStartIsReportedAndEndsItsJob) {
    TempDir dir;
    // A worker that cannot start makes StartNextJob return false for the first job, which is
    // reported to the observer, logged as a failure and given progress 100; the next call starts
    // the last job.
    NoThreadEngine engine(DefaultFileOps());
    JobQueue queue(engine);
    EventLog log;
    queue.SetObserver(&log);
    WriteFile(dir.File("f"), "data");
    queue.AddJob("T", WipeLevel::Fast, false, dir.File("f"));
    queue.AddJob("T", WipeLevel::Fast, false, dir.File("g"));
    EXPECT_FALSE(queue.StartNextJob());
    EXPECT_EQ(log.events.back(), "thread error");
    EXPECT_EQ(engine.Status().progress, 100);
    EXPECT_EQ(engine.Status().GetErrorLog(), "Failed to shred - " + dir.File("f") + "\r\n");
    EXPECT_TRUE(queue.StartNextJob());
    EXPECT_EQ(ReadFile(dir.File("f")), "data");
}

// The one rule of a run, with the jobs' ends reported by hand: each end starts the next job, none
// starts after Abort, and the run ends once the last job has ended.
TEST(QueueRun, EachEndStartsTheNextJobAndNoneStartsAfterAbort) {
    // The same run, once to its natural end and once with Abort during the second job.
    for (const bool abortSecond : {false, true}) {
        SCOPED_TRACE(abortSecond ? "abort during the second job" : "three jobs to the end");
        ShredStatus status;
        int started = 0;
        int runEnds = 0;
        std::vector<int> countersSeen;
        // The start callback counts starts, resets progress to 0 and reports the third job as the
        // last.
        QueueRun run(
            status,
            [&] {
                ++started;
                status.progress = 0;
                return started == 3;
            },
            [&] { countersSeen.push_back(started); }, [&] { ++runEnds; });
        run.Start();
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(run.Ended());
        run.JobEnded();
        EXPECT_EQ(started, 2);
        if (abortSecond) {
            run.Abort();
            // Abort only sets the flag on the shared status; the run still waits for that job's
            // end.
            EXPECT_EQ(status.abortFlag, 1);
            EXPECT_FALSE(run.Ended()) << "the aborted job has not ended yet";
            run.JobEnded();
            // The end of an aborted job starts nothing and ends the run.
            EXPECT_EQ(started, 2);
        } else {
            run.JobEnded();
            EXPECT_EQ(started, 3);
            EXPECT_FALSE(run.Ended());
            run.JobEnded();
        }
        EXPECT_TRUE(run.Ended());
        EXPECT_EQ(runEnds, 1);
        run.JobEnded(); // a stray report after the end changes nothing
        EXPECT_EQ(runEnds, 1);
        EXPECT_EQ(started, abortSecond ? 2 : 3);
        // onJobEnded ran once per ended job, before the next one started.
        EXPECT_EQ(countersSeen, abortSecond ? (std::vector<int>{1, 2}) : (std::vector<int>{1, 2, 3}));
    }
}

// Jobs appended while the run goes on: during the last job they run after it; after the run has
// ended by itself it goes on with them; after Abort nothing starts.
TEST(QueueRun, JobsAddedRunAfterTheOthersButNeverAfterAbort) {
    // Jobs are added during the last job, after the run ended by itself, or after Abort.
    enum class When { DuringLastJob, AfterTheEnd, AfterAbort };
    for (const When when : {When::DuringLastJob, When::AfterTheEnd, When::AfterAbort}) {
        SCOPED_TRACE(static_cast<int>(when));
        ShredStatus status;
        int jobs = 1;
        int started = 0;
        // Only a start callback; it reports the last job once started reaches jobs, so with one
        // job the first start is already the last.
        QueueRun run(status, [&] {
            ++started;
            status.progress = 0;
            return started >= jobs;
        });
        run.Start();
        EXPECT_TRUE(run.LastJobStarted());
        if (when == When::AfterAbort)
            run.Abort();
        if (when != When::DuringLastJob) {
            run.JobEnded();
            EXPECT_TRUE(run.Ended());
        }
        // Raising jobs to 3 makes the same callback say "not last" until the third start.
        jobs = 3;
        run.JobsAdded();
        if (when == When::AfterAbort) {
            EXPECT_EQ(started, 1);
            EXPECT_TRUE(run.Ended());
            continue;
        }
        // After the end the first added job starts at once; during the last one it waits for it.
        EXPECT_EQ(started, when == When::AfterTheEnd ? 2 : 1);
        EXPECT_FALSE(run.Ended());
        EXPECT_FALSE(run.LastJobStarted());
        // The bound of 10 ends the loop even if the run never ends.
        for (int ends = 0; !run.Ended() && ends < 10; ++ends)
            run.JobEnded();
        EXPECT_TRUE(run.Ended());
        EXPECT_EQ(started, 3);
    }
}

// Driven by the engine's job-ended handler, a run over real files moves on from each worker and
// ends with every file gone.
TEST(QueueRun, TheEngineReportsEachEndedJob) {
    TempDir dir;
    ShredEngine engine;
    engine.BuildPatternTable();
    JobQueue queue(engine);
    for (int i = 0; i < 20; ++i) {
        WriteFile(dir.File("f" + std::to_string(i)), Content(100 + static_cast<std::size_t>(i)));
        queue.AddJob("T", WipeLevel::Fast, false, dir.File("f" + std::to_string(i)));
    }
    std::mutex mutex;
    std::condition_variable woken;
    int jobEnds = 0;
    bool ended = false;
    engine.Status().completedJobs = 0;
    // Ends are counted through onJobEnded, and the run's end wakes this thread under the mutex.
    QueueRun run(
        engine.Status(), [&queue] { return queue.StartNextJob(); }, [&] { ++jobEnds; },
        [&] {
            std::lock_guard lock(mutex);
            ended = true;
            woken.notify_all();
        });
    // Each worker's end is reported to the run by the engine's handler, with no polling.
    engine.SetJobEndedHandler([&run] { run.JobEnded(); });
    run.Start();
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(woken.wait_for(lock, 10s, [&] { return ended; }));
    }
    engine.WaitForWorker(10s);
    engine.SetJobEndedHandler({});
    // Twenty jobs give twenty ends, twenty completed jobs, and every file gone.
    EXPECT_EQ(jobEnds, 20);
    EXPECT_EQ(engine.Status().completedJobs, 20);
    EXPECT_TRUE(Names(dir.Path()).empty());
}
