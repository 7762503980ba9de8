// SPDX-License-Identifier: GPL-3.0-or-later
// The bodies of the two worker threads.
#include "engine/ShredWorkers.h"

#include <exception>
#include <new>

#include "platform/Directory.h"
#include "platform/QuotedName.h"

namespace {

// Runs a job so that nothing it throws (std::bad_alloc above all) crosses the thread and ends the
// program: the job ends as failed, with `onFailed`, its text and progress = 100, as every job does.
template <typename Body>
ShredOutcome guarded(ShredStatus& status, const std::function<void()>& onFailed, Body body) noexcept {
    std::string text;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        text = "Error: Out of memory!";
    } catch (const std::exception& e) {
        text = std::string("Error: ") + e.what() + "!";
    } catch (...) {
        text = "Error: Unexpected failure!";
    }
    try {
        if (onFailed)
            onFailed();
        status.SetStatusText(std::move(text));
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
    const auto line = [&](const char* prefix) -> std::function<void()> {
        return [&status, &job, prefix] { status.AppendErrorLog(std::string(prefix) + QuoteName(job.path) + "\r\n"); };
    };
    ShredHooks hooks;
    hooks.onOpenFailed = line("File does not exist or is in use - ");
    hooks.onAborted = line("Aborted by user - ");
    hooks.onFailed = line("Failed to shred - ");
    hooks.onUnverified = line("Verification failed - ");
    hooks.onCompleted = [&status] { ++status.completedJobs; };
    hooks.onWarning = [&status, &job](const std::string& warning) {
        if (status.warningSink)
            status.warningSink(job.path, warning);
        else
            status.AppendErrorLog("Warning - " + warning + " - " + QuoteName(job.path) + "\r\n");
    };
    // An out-of-range level cannot come from the queue's own sources; shred it at the strongest.
    const WipeLevel level = WipeLevelFromInt(job.level).value_or(WipeLevel::Government);
    hooks.onChanged = line("File changed while being shredded - ");
    return guarded(status, hooks.onFailed, [&] {
        if (job.folder)
            return ShredFileAt(ops, table, status, job.folder->Fd(), FileNameOf(job.path), level, job.keepFlag == 1,
                               hooks, options);
        return ShredFile(ops, table, status, job.path, level, job.keepFlag == 1, hooks, options);
    });
}
