// PATH arguments turned into jobs, run in process so that a race can be placed exactly.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/PathJobs.h"
#include "engine/RecordingFileOps.h"
#include "engine/ShredEngine.h"
#include "engine/TestSupport.h"
#include "queue/JobQueue.h"

namespace fs = std::filesystem;

TEST(PathJobs, AFolderSwappedMidRunSendsNoJobIntoAnotherFolder) {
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
    JobQueue queue(engine);
    std::ostringstream err;
    ASSERT_TRUE(AddPathJobs(queue, folder + "/", "t", 0, 0, err));
    ASSERT_EQ(queue.GetLastIndex(), 1);
    bool last = false;
    while (!last) {
        last = queue.StartNextJob();
        ASSERT_TRUE(engine.WaitForWorker(std::chrono::seconds(30)));
        EXPECT_EQ(engine.Status().GetStatusText(), "Successfully Removed!");
    }
    ASSERT_TRUE(swapped);
    EXPECT_EQ(ReadFile(root.File("G/b.txt")), "another user's b.txt");
    EXPECT_TRUE(Names(root.File("F.listed")).empty()) << "both files of the listed folder are gone";
    EXPECT_EQ(err.str(), "");
}

TEST(PathJobs, ALinkIsOneFileJobAndAnUnlistableFolderIsReported) {
    TempDir root;
    fs::create_directory(root.File("real"));
    WriteFile(root.File("real/x"), "x");
    fs::create_directory_symlink(root.File("real"), root.File("link"));
    ShredEngine engine;
    JobQueue queue(engine);
    std::ostringstream err;
    for (const char* path : {"link", "link/"})
        EXPECT_TRUE(AddPathJobs(queue, root.File(path), "t", 0, 0, err));
    ASSERT_EQ(queue.GetLastIndex(), 1);
    EXPECT_EQ(queue.JobAt(0).path, root.File("link"));
    EXPECT_EQ(queue.JobAt(0).folder, nullptr);
    EXPECT_EQ(queue.JobAt(1).folder, nullptr);

    EXPECT_TRUE(AddPathJobs(queue, root.File("real"), "t", 0, 0, err));
    ASSERT_EQ(queue.GetLastIndex(), 2);
    EXPECT_NE(queue.JobAt(2).folder, nullptr);

    if (geteuid() != 0) {
        fs::permissions(root.File("real"), fs::perms::none);
        EXPECT_FALSE(AddPathJobs(queue, root.File("real"), "t", 0, 0, err));
        EXPECT_NE(err.str().find("Permission denied"), std::string::npos);
        fs::permissions(root.File("real"), fs::perms::owner_all);
    }
}
