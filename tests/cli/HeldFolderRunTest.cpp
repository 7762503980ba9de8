// SPDX-License-Identifier: GPL-3.0-or-later
// A folder's jobs in vanexa-shred's job stream, run in process so that a race can be placed exactly.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli/DrainJobStream.h"
#include "cli/JobStream.h"
#include "engine/ShredEngine.h"
#include "support/FileBytes.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(HeldFolderRun, AFolderSwappedMidRunSendsNoJobIntoAnotherFolder) {
    // vanexa-shred F/ while someone who can write F's parent replaces F by a link to G after the
    // first job: the later job must stay in the folder that was listed.
    TempDir root;
    const std::string folder = root.File("F");
    fs::create_directory(folder);
    WriteFile(folder + "/a.txt", Content(100));
    WriteFile(folder + "/b.txt", Content(100));
    fs::create_directory(root.File("G"));
    WriteFile(root.File("G/b.txt"), "another user's b.txt");

    RecordingFileOps ops;
    bool swapped = false;
    ops.beforeOp = [&](const OpRecord&) {
        // Right after the first job removed its file, before the second job starts.
        if (swapped || ops.records.size() < 2 || ops.records[ops.records.size() - 2].op != "remove")
            return;
        swapped = true;
        fs::rename(folder, root.File("F.listed"));
        fs::create_directory_symlink(root.File("G"), folder);
    };
    ShredEngine engine(ops);
    engine.BuildPatternTable();
    JobStream stream({JobSource{folder + "/", true, ShredJob{"t", folder + "/", WipeLevel::Fast, false}}});
    int jobs = 0;
    const auto runJob = [&](const ShredJob& job, std::uint64_t tag) {
        ASSERT_NE(job.folder, nullptr) << "a folder's job is reached through the held folder";
        ++jobs;
        engine.StartQueueWorker(job);
        ASSERT_TRUE(engine.WaitForWorker(std::chrono::seconds(30)));
        EXPECT_EQ(engine.Status().GetStatusText(), "Successfully Removed!");
        stream.JobEnded(tag);
    };
    DrainJobStream(stream, runJob, [] { FAIL() << "the stream waited with no job running"; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(jobs, 2);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(ReadFile(root.File("G/b.txt")), "another user's b.txt");
    EXPECT_TRUE(Names(root.File("F.listed")).empty()) << "both files of the listed folder are gone";
    EXPECT_TRUE(stream.TakeListErrors().empty());
}

TEST(HeldFolderRun, ALinkGivenAsAFolderIsNeverEntered) {
    // Even when a caller takes a link for a folder, the stream opens no folder through it.
    TempDir root;
    fs::create_directory(root.File("real"));
    WriteFile(root.File("real/x"), "x");
    fs::create_directory_symlink(root.File("real"), root.File("link"));
    for (const char* path : {"link", "link/"}) {
        JobStream stream({JobSource{root.File(path), true, ShredJob{"t", root.File(path), WipeLevel::Fast, false}}});
        ShredJob job;
        std::uint64_t tag = 0;
        EXPECT_EQ(stream.Next(job, tag), NextJob::End) << path;
        const auto errors = stream.TakeListErrors();
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_EQ(errors[0].rfind("vanexa-shred: " + root.File(path) + ": ", 0), 0u) << errors[0];
    }
    EXPECT_EQ(ReadFile(root.File("real/x")), "x");
}
