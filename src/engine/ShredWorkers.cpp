// SPDX-License-Identifier: GPL-3.0-or-later
// The bodies of the two worker threads.
#include "engine/ShredWorkers.h"

#include <exception>
#include <new>
#include <string>

#include "platform/Directory.h"
#include "platform/QuotedName.h"

namespace {

// Runs a job so that nothing it throws (std::bad_alloc above all) crosses the thread and ends the
// program: the job ends as failed, with `onFailed`, its text and progress = 100, as every job does.
template <typename Body>
ShredOutcome guarded(ShredStatus& status, const std::function<void()>& onFailed, Body body) noexcept {
    JobReport report;
    report.outcome = JobOutcome::Failed;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        report.step = JobStep::OutOfMemory;
    } catch (const std::exception& e) {
        report.step = JobStep::Exception;
        report.stepDetail = e.what();
    } catch (...) {
        report.step = JobStep::Unexpected;
    }
    try {
        status.SetReport(report);
        if (onFailed)
            onFailed();
        status.SetStatusText(JobStatusText(report));
    } catch (...) {
        // Still out of memory: the job must end all the same.
    }
    status.progress = 100;
    return ShredOutcome::Failed;
}

} // namespace

ShredOutcome ExpressShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status) {
    return guarded(status, {},
                   [&] { return ShredFile(ops, table, status, status.expressPath, status.expressLevel, false); });
}

ShredOutcome QueueShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status, const ShredJob& job,
                              const ShredOptions& options) {
    // A warning goes to the watcher's sink when it has one, else into the error log.
    const auto warn = [&status, &job](const std::string& warning) {
        if (status.warningSink)
            status.warningSink(job.path, warning);
        else
            status.AppendErrorLog("Warning - " + warning + " - " + QuoteName(job.path) + "\r\n");
    };
    ShredHooks hooks;
    hooks.onEnded = [&status, &job, &warn](const JobReport& report) {
        if (report.outcome == JobOutcome::Removed || report.outcome == JobOutcome::Kept)
            ++status.completedJobs;
        else
            status.AppendErrorLog(JobLogLine(report, QuoteName(job.path)) + "\r\n");
        if (const std::string warning = JobWarningText(report); !warning.empty())
            warn(warning);
    };
    hooks.onWarning = warn;
    // A job that fails outside ShredFile (out of memory) has no onEnded call: log it here.
    const auto onGuardFailed = [&status, &job] {
        status.AppendErrorLog(JobLogLine(status.GetReport(), QuoteName(job.path)) + "\r\n");
    };
    const WipeLevel level = job.level;
    return guarded(status, onGuardFailed, [&] {
        if (job.folder)
            return ShredFileAt(ops, table, status, job.folder->Fd(), FileNameOf(job.path), level, job.keepFlag, hooks,
                               options);
        return ShredFile(ops, table, status, job.path, level, job.keepFlag, hooks, options);
    });
}
