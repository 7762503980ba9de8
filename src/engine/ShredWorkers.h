// SPDX-License-Identifier: GPL-3.0-or-later
// The bodies of the two worker threads: Express Delete and one job of a queue run.
#pragma once

#include "engine/ShredFile.h"
#include "engine/ShredJob.h"

class IFileOps;

// Shreds status.expressPath at status.expressLevel, never keeping the file; no log lines.
ShredOutcome ExpressShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status);

// Shreds one queue job: keeps the file when keepFile == 1, logs the report's line (JobLogLine, the
// path with control bytes escaped) + CR LF for a job that did not succeed, and counts completed jobs.
// Its warnings (the storage's, renames stopped early) go to status.warningSink, or else into the log
// as "Warning - " + warning + " - " + path + CR LF. Nothing the job throws ends the program: the job
// fails instead, as it does in ExpressShredWorker.
ShredOutcome QueueShredWorker(IFileOps& ops, const PatternTable& table, ShredStatus& status, const ShredJob& job,
                              const ShredOptions& options = {});
