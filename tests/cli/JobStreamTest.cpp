// SPDX-License-Identifier: GPL-3.0-or-later
// The job stream of vanexa-shred: command-line order, folders read in batches in sorted order,
// and the shredder's throw-away names never taken for files of a folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/DrainJobStream.h"
#include "cli/JobStream.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

JobSource fileSource(const std::string& path) {
    return JobSource{path, false, ShredJob{"T", path, WipeLevel::Fast, false}};
}

JobSource folderSource(const std::string& path) {
    return JobSource{path, true, ShredJob{"T", path, WipeLevel::Professional, false}};
}

} // namespace

TEST(JobStream, FoldersComeInBatchesInSortedOrderBetweenTheOtherJobs) {
    TempDir dir;
    fs::create_directory(dir.File("d"));
    for (const char* name : {"e", "B", "a", ".h", "C", "d1", "aaaaaaaa"})
        WriteFile(dir.File(std::string("d/") + name), "x");
    fs::create_directory(dir.File("d/sub"));
    JobStream stream({fileSource(dir.File("first")), folderSource(dir.File("d")), fileSource(dir.File("last"))}, 3);
    std::vector<std::string> names;
    std::vector<std::uint64_t> running;
    int waits = 0;
    const auto endRunningJobs = [&] {
        // The batch is used up: the folder is read again only after its running jobs ended,
        // which here remove their files as the shredder would.
        ++waits;
        ASSERT_FALSE(running.empty());
        for (const auto& t : running)
            stream.JobEnded(t);
        running.clear();
    };
    const auto takeJob = [&](const ShredJob& job, std::uint64_t tag) {
        names.push_back(fs::path(job.path).filename().string());
        if (tag != 0) {
            EXPECT_EQ(job.level, WipeLevel::Professional) << "a folder's jobs take its level";
            running.push_back(tag);
            fs::remove(job.path);
            // A job still running may have renamed its file to a throw-away name; a failed one
            // may leave it there. Neither is a file of the folder.
            if (names.back() == "C")
                WriteFile(dir.File("d/ZZZZZZZZ"), "renamed by a running job");
        }
    };
    DrainJobStream(stream, takeJob, endRunningJobs);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(names, (std::vector<std::string>{"first", ".h", "a", "aaaaaaaa", "B", "C", "d1", "e", "last"}));
    EXPECT_EQ(waits, 2);
    EXPECT_TRUE(stream.TakeListErrors().empty());
}

TEST(JobStream, AFolderThatCannotBeListedIsReportedAndSkipped) {
    TempDir dir;
    JobStream stream({folderSource(dir.File("gone")), fileSource(dir.File("f"))});
    ShredJob job;
    std::uint64_t tag = 0;
    ASSERT_EQ(stream.Next(job, tag), NextJob::Job);
    EXPECT_EQ(job.path, dir.File("f"));
    const auto errors = stream.TakeListErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(dir.File("gone")), std::string::npos);
    EXPECT_EQ(stream.Next(job, tag), NextJob::End);
}

TEST(JobStream, ATreeIsWalkedDepthFirstAndASubfolderSwappedForALinkIsNotEntered) {
    TempDir dir, outside;
    const std::string root = dir.File("t");
    fs::create_directories(root + "/a/deep");
    fs::create_directories(root + "/b");
    fs::create_directories(root + "/c");
    for (const char* name : {"f", "a/g", "a/deep/h", "b/i", "c/j"})
        WriteFile(root + "/" + name, "x");
    fs::create_symlink(outside.File("x"), root + "/a/link"); // a job, which the shredder refuses
    WriteFile(outside.File("secret"), "kept");
    JobSource tree = folderSource(root);
    tree.recursive = true;
    JobStream stream({tree});
    std::vector<std::string> paths;
    const auto takeJob = [&](const ShredJob& job, std::uint64_t tag) {
        paths.push_back(job.path.substr(root.size() + 1));
        ASSERT_TRUE(job.folder != nullptr) << "every job of a tree is reached through its held folder";
        // Once "b" is handed out, "c" is swapped for a link to a folder outside the tree.
        if (paths.back() == "b/i") {
            fs::rename(root + "/c", dir.File("c-moved"));
            fs::create_directory_symlink(outside.Path(), root + "/c");
        }
        stream.JobEnded(tag);
    };
    DrainJobStream(stream, takeJob, [] { FAIL() << "small folders are read at once"; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(paths, (std::vector<std::string>{"f", "a/g", "a/link", "a/deep/h", "b/i"}));
    const auto errors = stream.TakeListErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(root + "/c: "), std::string::npos) << errors[0];
}
