// SPDX-License-Identifier: GPL-3.0-or-later
// A queue job on storage that keeps old data: its warning, given before the first write.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/ShredWorkers.h"
#include "platform/FileOps.h"
#include "support/FileBytes.h"
#include "support/MountedImage.h"
#include "support/TempDir.h"

namespace {

// The exact warning text: the first test expects it inside the log line and the second compares
// the sink's argument with it, so any change to the wording has to match both.
constexpr const char* kTmpfsWarning =
    "memory-backed file system (tmpfs): copies may have been written to swap, which overwriting cannot reach";

// The suite turns the warnings off; these tests are about them.
class StorageWarningTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the variable lets the warning appear; TearDown sets it back to "off" so the
        // other tests in the suite see the setting they expect.
        unsetenv("VANEXA_STORAGE_WARNINGS");
        // Both workers take the table, so it is built afresh before each test.
        BuildPatternTable(table);
    }
    void TearDown() override { setenv("VANEXA_STORAGE_WARNINGS", "off", 1); }

    PatternTable table;
    // Shared between the worker call and the checks: it gathers the error log and the
    // completed-job count, and in the second test it also carries the sink and the express path.
    ShredStatus status;
};

} // namespace

TEST_F(StorageWarningTest, QueueJobLogsTheWarningLineAndStillShreds) {
    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    const std::string path = tmpfs.File("notes.txt");
    WriteFile(path, Content(3000));
    EXPECT_EQ(QueueShredWorker(DefaultFileOps(), table, status, {"T", path, WipeLevel::Fast, false}),
              ShredOutcome::Completed);
    // The whole log must equal one line: "Warning - ", the text, " - ", the path and CRLF. Any
    // other logged error or a second warning fails the test.
    EXPECT_EQ(status.GetErrorLog(), std::string("Warning - ") + kTmpfsWarning + " - " + path + "\r\n");
    EXPECT_EQ(status.completedJobs, 1);
    // The warning does not stop the job; the file is gone afterwards.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(StorageWarningTest, SinkGetsTheWarningBeforeAnyByteIsWritten) {
    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    const std::string path = tmpfs.File("kept");
    WriteFile(path, Content(5000));
    int calls = 0;
    std::string contentAtWarning;
    status.warningSink = [&](const std::string& warnedPath, const std::string& warning) {
        ++calls;
        EXPECT_EQ(warnedPath, path);
        EXPECT_EQ(warning, kTmpfsWarning);
        // Reading the file inside the sink records what it held at the moment the warning was
        // given.
        contentAtWarning = ReadFile(path);
    };
    EXPECT_EQ(QueueShredWorker(DefaultFileOps(), table, status, {"T", path, WipeLevel::Professional, true}),
              ShredOutcome::Completed);
    EXPECT_EQ(calls, 1);
    // Still the original 5000 bytes, so nothing had been overwritten when the sink ran.
    EXPECT_EQ(contentAtWarning, Content(5000));
    EXPECT_EQ(status.GetErrorLog(), "") << "a sink takes the place of the log line";

    // Express Delete has no log to show a warning in and never asks.
    status.expressPath = tmpfs.File("express");
    // ExpressShredWorker takes its target from status, not from an argument, so the path must be
    // set first.
    WriteFile(status.expressPath, Content(10));
    EXPECT_EQ(ExpressShredWorker(DefaultFileOps(), table, status), ShredOutcome::Completed);
    // Still one call, so the express job did not call the sink.
    EXPECT_EQ(calls, 1);
}
