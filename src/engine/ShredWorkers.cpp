// The bodies of the two worker threads.
#include "engine/ShredWorkers.h"

ShredOutcome ExpressShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status) {
    return ShredFile(ops, table, status, status.expressPath, status.expressLevel, false);
}

ShredOutcome QueueShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status, const ShredJob& job,
                              const ShredOptions& options) {
    const auto line = [&](const char* prefix) {
        return [&status, &job, prefix] { status.AppendErrorLog(std::string(prefix) + job.path + "\r\n"); };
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
            status.AppendErrorLog("Warning - " + warning + " - " + job.path + "\r\n");
    };
    // An out-of-range level cannot come from the queue's own sources; shred it at the strongest.
    const WipeLevel level = WipeLevelFromInt(job.level).value_or(WipeLevel::Government);
    return ShredFile(ops, table, status, job.path, level, job.keepFlag == 1, hooks, options);
}
