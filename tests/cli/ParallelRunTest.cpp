// SPDX-License-Identifier: GPL-3.0-or-later
// The runner of vanexa-shred's jobs: a job's end starts the next one on the worker that ran it, so
// a printing thread held up (a slow reader of the output) holds up no job; the output stays in
// job order.
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli/JobStream.h"
#include "cli/ParallelRun.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

bool allGone(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (fs::exists(path))
            return false;
    return true;
}

} // namespace

TEST(ParallelRun, JobsGoOnWhileThePrintingThreadIsHeldUp) {
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        TempDir dir;
        std::vector<std::string> paths;
        std::vector<JobSource> sources;
        for (int i = 0; i < 40; ++i) {
            paths.push_back(dir.File("f" + std::to_string(i)));
            WriteFile(paths.back(), std::string(4096, 'x'));
            sources.push_back(JobSource{paths.back(), false, ShredJob{"T", paths.back(), WipeLevel::Fast, false}});
        }
        JobStream stream(sources);
        ParallelRunOptions options;
        options.jobs = jobs;
        std::vector<std::string> reported;
        bool othersRanMeanwhile = false;
        options.reportSink = [&](const ShredJob& job, const JobReport&, double) {
            // The first result holds the printing thread until every other file is gone, or for
            // ten seconds: only jobs started without it can remove them meanwhile.
            if (reported.empty()) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!allGone(paths) && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                othersRanMeanwhile = allGone(paths);
            }
            reported.push_back(job.path);
        };
        std::ostringstream out;
        std::ostringstream err;
        const ParallelRunResult result = RunJobsInParallel(stream, options, out, err);
        EXPECT_TRUE(othersRanMeanwhile);
        EXPECT_FALSE(result.anyFailed);
        EXPECT_EQ(reported, paths); // in job order, each once
        EXPECT_TRUE(err.str().empty()) << err.str();
    }
}
