// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the jobs of a vanexa-shred run on several workers at once, each under the queue-run rule,
// and reports them in the order of the jobs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/JobReport.h"
#include "engine/ShredJob.h"

class JobStream;

// Jobs in flight when -j is not given: enough to keep the disk busy while each small job waits
// for its own sync. A single job still runs alone.
inline constexpr int kDefaultJobs = 8;
// Files of this size or more already keep the disk busy on their own.
inline constexpr std::uint64_t kBigJobBytes = std::uint64_t{64} << 20;

struct ParallelRunOptions {
    int jobs = kDefaultJobs;
    bool showProgress = false; // the whole-run line on stderr
    bool verify = false;       // read the last pass back and compare
    bool bigJobsAlone = false; // a file of kBigJobBytes or more runs with no other job beside it
    // Stop request (a signal): every running job is aborted and none starts. Read, never written.
    const std::atomic<int>* stop = nullptr;
    // Given each file's warnings, from the worker that shreds it (several at once).
    std::function<void(const std::string& path, const std::string& warning)> warningSink;
    // When set, given each ended job in job order (from the printing thread, one at a time) instead
    // of its status line on `out`; `seconds` is the job's wall time.
    std::function<void(const ShredJob& job, const JobReport& report, double seconds)> reportSink;
    // Totals for the progress line, when known: jobs and bytes of the whole run.
    std::uint64_t totalJobs = 0;
    std::uint64_t totalBytes = 0;
};

struct ParallelRunResult {
    bool anyFailed = false; // a job did not complete (failed, aborted, refused, not listed)
    std::string errorLog;   // the jobs' error-log lines, in job order
};

// Runs every job of `stream`. A job's end starts the next one on the worker that ran it; the
// calling thread only prints. Each job's final status goes to `out` as "path: text", in job order,
// within a moment (50 ms) of when it and every job before it have ended; at most a bounded number
// of ended jobs wait for an earlier one. Folder listing errors go to `err` within the same moment.
ParallelRunResult RunJobsInParallel(JobStream& stream, const ParallelRunOptions& options, std::ostream& out,
                                    std::ostream& err);

// A byte count for people: "512 B", "1.5 KiB", "3.2 GiB".
std::string SizeText(std::uint64_t bytes);
