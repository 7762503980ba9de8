// The job queue: labels, the run cursor, the observer, and whole runs over real files.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RecordingFileOps.h"
#include "engine/ShredEngine.h"
#include "engine/TestSupport.h"
#include "queue/JobQueue.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Records what the main window would see.
class EventLog : public JobQueueObserver {
public:
    void OnJobAdded(int index, const std::string& label) override {
        events.push_back("add " + std::to_string(index) + " " + label);
    }
    void OnQueueEmptied() override { events.push_back("emptied"); }
    void OnThreadError() override { events.push_back("thread error"); }
    std::vector<std::string> events;
};

class NoThreadEngine : public ShredEngine {
public:
    using ShredEngine::ShredEngine;

protected:
    bool LaunchThread(std::function<void()>) override { return false; }
};

// Runs the queue as the progress window does: the next job only after progress reads 100, and
// none after Abort was pressed.
void runQueue(JobQueue& queue, ShredEngine& engine, const std::atomic<bool>& abortPressed) {
    bool last = false;
    while (!last) {
        last = queue.StartNextJob();
        while (engine.Status().progress.load() != 100)
            std::this_thread::sleep_for(1ms);
        if (abortPressed)
            break;
    }
    engine.WaitForWorker(10s);
}

} // namespace

TEST(JobLabel, TitleLevelPlusOneAndFileName) {
    const struct {
        const char* title;
        int level;
        const char* path;
        const char* label;
    } cases[] = {
        {"New Job", 1, "/data/a.txt", "New Job - Level: 2 - a.txt"},
        {"T", 0, "/x/y/z", "T - Level: 1 - z"},
        {"Back-up", 2, "plain-name", "Back-up - Level: 3 - plain-name"},
        {"", 0, "/a/", " - Level: 1 - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JobLabel(c.title, c.level, c.path), c.label);
}

TEST(JobQueue, AddClearAndResetKeepTheIndicesAndTellTheObserver) {
    ShredEngine engine;
    JobQueue queue(engine);
    EventLog log;
    queue.SetObserver(&log);
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
    queue.AddJob("A", 0, 0, "/p/a");
    queue.AddJob("B-2", 2, 1, "/p/b");
    EXPECT_EQ(queue.GetLastIndex(), 1);
    EXPECT_EQ(queue.JobAt(1).title, "B-2");
    EXPECT_EQ(queue.JobAt(1).keepFlag, 1);
    queue.ClearJobs();
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_TRUE(queue.Jobs().empty());
    EXPECT_EQ(log.events, (std::vector<std::string>{"add 0 A - Level: 1 - a", "add 1 B-2 - Level: 3 - b", "emptied"}));

    // No cap on the number of jobs.
    for (int i = 0; i < 1500; ++i)
        queue.AddJob("J", 0, 0, "/p/" + std::to_string(i));
    EXPECT_EQ(queue.GetLastIndex(), 1499);
    EXPECT_EQ(queue.JobAt(1499).path, "/p/1499");
    queue.ResetQueue();
    EXPECT_EQ(queue.GetLastIndex(), -1);
    EXPECT_EQ(log.events.back(), "emptied");
}

TEST(JobQueue, ARunStartsEachJobInOrderAndEndsOnTheLast) {
    TempDir dir;
    ShredEngine engine;
    engine.BuildPatternTable();
    JobQueue queue(engine);
    for (const char* name : {"one", "two", "three"}) {
        WriteFile(dir.File(name), Content(1500));
        queue.AddJob("T", 0, 0, dir.File(name));
    }
    engine.Status().completedJobs = 0;
    std::vector<bool> lasts;
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        lasts.push_back(queue.StartNextJob());
        EXPECT_EQ(queue.GetCurrentIndex(), i);
        names.push_back(queue.CurrentJobFileName());
        ASSERT_TRUE(engine.WaitForWorker(10s));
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
    queue.AddJob("T", 1, 0, dir.File("a"));
    queue.AddJob("T", 1, 0, dir.File("b-missing"));
    queue.AddJob("T", 1, 0, dir.File("c"));
    std::atomic<bool> abortPressed{false};
    runQueue(queue, engine, abortPressed);
    EXPECT_EQ(engine.Status().completedJobs, 2);
    EXPECT_EQ(engine.Status().GetErrorLog(), "File does not exist or is in use - " + dir.File("b-missing") + "\r\n");
    EXPECT_TRUE(Names(dir.Path()).empty());
}

TEST(JobQueue, AnAbortedJobIsLoggedAndNoFurtherJobStarts) {
    TempDir dir;
    RecordingFileOps ops;
    ops.maxWrite = kBlockSize;
    ShredEngine engine(ops);
    engine.BuildPatternTable();
    std::atomic<bool> abortPressed{false};
    // Only the second file is long enough to see a write at 4 KiB: Abort is pressed there.
    ops.afterWrite = [&](const OpRecord& w) {
        if (w.offset == 4 * kBlockSize) {
            abortPressed = true;
            engine.Status().abortFlag = 1;
        }
    };
    JobQueue queue(engine);
    WriteFile(dir.File("first"), Content(1024));
    WriteFile(dir.File("second"), Content(8 * kBlockSize));
    WriteFile(dir.File("third"), Content(1024, 'x'));
    for (const char* name : {"first", "second", "third"})
        queue.AddJob("T", 1, 0, dir.File(name));
    engine.Status().completedJobs = 0;
    runQueue(queue, engine, abortPressed);
    EXPECT_EQ(engine.Status().GetErrorLog(), "Aborted by user - " + dir.File("second") + "\r\n");
    EXPECT_EQ(engine.Status().completedJobs, 1);
    EXPECT_EQ(engine.Status().abortFlag, 0);
    EXPECT_EQ(queue.GetCurrentIndex(), 1);
    EXPECT_EQ(fs::file_size(dir.File("second")), 8 * kBlockSize);
    EXPECT_EQ(ReadFile(dir.File("third")), Content(1024, 'x')) << "never started";
}

TEST(JobQueue, AWorkerThatCannotStartIsReportedAndEndsItsJob) {
    TempDir dir;
    NoThreadEngine engine(DefaultFileOps());
    JobQueue queue(engine);
    EventLog log;
    queue.SetObserver(&log);
    WriteFile(dir.File("f"), "data");
    queue.AddJob("T", 0, 0, dir.File("f"));
    queue.AddJob("T", 0, 0, dir.File("g"));
    EXPECT_FALSE(queue.StartNextJob());
    EXPECT_EQ(log.events.back(), "thread error");
    EXPECT_EQ(engine.Status().progress, 100);
    EXPECT_EQ(engine.Status().GetErrorLog(), "Failed to shred - " + dir.File("f") + "\r\n");
    EXPECT_TRUE(queue.StartNextJob());
    EXPECT_EQ(ReadFile(dir.File("f")), "data");
}
