// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's worker thread: start, reset, watch, launch failure, abort on destruction.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/ShredEngine.h"
#include "support/FileBytes.h"
#include "support/NoThreadEngine.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// An engine whose thread can never be created.
void waitForEnd(ShredEngine& engine) {
    while (!engine.WaitForWorker(1000ms)) {
    }
}

} // namespace

TEST(ShredEngine, ExpressWorkerShredsOnItsOwnThreadAfterResettingTheStatus) {
    TempDir dir;
    const std::string path = dir.File("express.bin");
    WriteFile(path, Content(5000));
    ShredEngine engine;
    engine.BuildPatternTable();
    ShredStatus& status = engine.Status();
    status.expressPath = path;
    status.expressLevel = WipeLevel::Professional;
    status.progress = 100; // left by a previous job
    status.abortFlag = 1;  // an Abort pressed after the previous job ended
    ASSERT_TRUE(engine.StartExpressWorker());
    waitForEnd(engine);
    EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
    EXPECT_EQ(status.progress, 100);
    EXPECT_FALSE(fs::exists(path));
}

TEST(ShredEngine, AWatcherThatSeesProgress100SeesTheFinalText) {
    // The watching window polls from its own thread while the worker runs: progress only rises
    // within a pass, and the final text is in place once progress reads 100.
    TempDir dir;
    ShredStatus* statusPtr = nullptr;
    RecordingFileOps ops;
    ops.maxWrite = 4 * kBlockSize;
    ShredEngine engine(ops);
    engine.BuildPatternTable();
    ShredStatus& status = engine.Status();
    statusPtr = &status;
    for (const auto& [name, keep] : {std::pair{"one", false}, std::pair{"two", true}}) {
        const std::string path = dir.File(name);
        WriteFile(path, Content(64 * kBlockSize + 3));
        ASSERT_TRUE(engine.StartQueueWorker({"T", path, WipeLevel::Professional, keep}));
        int last = 0;
        int progress = 0;
        std::string text;
        while ((progress = statusPtr->progress.load()) != 100) {
            EXPECT_GE(progress, last);
            last = progress;
            text = statusPtr->GetStatusText(); // copied while the worker replaces it
            std::this_thread::yield();
        }
        EXPECT_EQ(statusPtr->GetStatusText(), "Successfully Removed!");
        EXPECT_EQ(fs::exists(path), keep);
    }
    waitForEnd(engine);
    EXPECT_EQ(status.completedJobs, 2);
}

TEST(ShredEngine, AThreadThatCannotStartEndsTheJobAtOnce) {
    TempDir dir;
    const std::string path = dir.File("untouched");
    WriteFile(path, "data");
    NoThreadEngine engine(DefaultFileOps());
    ShredStatus& status = engine.Status();
    status.SetStatusText("Working...");
    EXPECT_FALSE(engine.StartQueueWorker({"T", path, WipeLevel::Fast, false}));
    EXPECT_EQ(status.progress, 100);
    EXPECT_EQ(status.GetStatusText().rfind("Error: ", 0), 0u);
    EXPECT_EQ(status.GetErrorLog(), "Failed to shred - " + path + "\r\n");
    EXPECT_TRUE(engine.WaitForWorker(0ms));

    status.ClearErrorLog();
    status.expressPath = path;
    EXPECT_FALSE(engine.StartExpressWorker());
    EXPECT_EQ(status.progress, 100);
    EXPECT_EQ(status.GetErrorLog(), "");
    EXPECT_EQ(ReadFile(path), "data");
}

TEST(ShredEngine, DestroyingTheEngineAbortsAndJoinsARunningWorker) {
    TempDir dir;
    const std::string path = dir.File("big");
    const std::string original = Content(256 * kBlockSize);
    WriteFile(path, original);
    RecordingFileOps ops;
    ops.maxWrite = kBlockSize;
    std::atomic<int> writes{0};
    ops.afterWrite = [&](const OpRecord&) {
        ++writes;
        std::this_thread::sleep_for(1ms); // 89 passes of 256 slow writes: minutes if not aborted
    };
    {
        ShredEngine engine(ops);
        engine.BuildPatternTable();
        ASSERT_TRUE(engine.StartQueueWorker({"T", path, WipeLevel::Government, false}));
        while (writes.load() < 3)
            std::this_thread::sleep_for(1ms);
    } // ~ShredEngine
    EXPECT_EQ(fs::file_size(path), original.size()) << "aborted: kept at full length";
    EXPECT_NE(ReadFile(path), original) << "partly overwritten";
    EXPECT_LT(writes.load(), 256 * 89);
}
