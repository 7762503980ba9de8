// SPDX-License-Identifier: GPL-3.0-or-later
// The routine that destroys one file: overwrite passes, truncation, renames in its own folder, removal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "engine/JobReport.h"
#include "engine/PatternTable.h"
#include "engine/ShredStatus.h"
#include "engine/WipeLevel.h"

class IFileOps;

enum class ShredOutcome {
    OpenFailed, // refused at the probe; the file is untouched
    Aborted,    // abortFlag honoured; the file keeps its name and length
    Completed,  // emptied, and removed unless kept
    Failed,     // a file operation failed after the probe; statusText says which
    Unverified, // the read-back differs from the last pass; the file is left in place
    Changed,    // the file's length changed during the job; it is left in place, not emptied
};

// Steps the caller adds; each runs before the final status text and progress = 100.
struct ShredHooks {
    std::function<void()> onOpenFailed;
    std::function<void()> onAborted;
    std::function<void()> onCompleted;
    std::function<void()> onFailed;
    // Called once the file is open, before the first write, with what its storage keeps of
    // overwritten data (see IFileOps::StorageWarning); not called when there is nothing to say.
    std::function<void(const std::string&)> onWarning;
    std::function<void()> onUnverified;
    std::function<void()> onChanged; // onFailed runs instead when this is not set
    // Called at the end of every job, after the outcome's own hook, with how it ended.
    std::function<void(const JobReport&)> onEnded;
};

struct ShredOptions {
    // After the last pass, read the file back from the disk (not the page cache) once and compare
    // it with what that pass wrote; a difference ends the job as Unverified.
    bool verify = false;
};

// Status text of a job whose read-back differed.
inline constexpr const char* kUnverifiedText = "Error: Verification failed - the disk does not hold what was written!";

// Shreds the regular file at `path` at `level` on the calling (worker) thread, publishing status
// texts and progress to `status`. With `keepFile` the emptied file stays under its own name.
// Every outcome ends with the final status text and then status.progress = 100.
ShredOutcome ShredFile(IFileOps& ops, const PatternTable& table, ShredStatus& status, const std::string& path,
                       WipeLevel level, bool keepFile, const ShredHooks& hooks = {}, const ShredOptions& options = {});

// ShredFile on the file `name` directly inside the open folder `dirFd` (borrowed, left open): a
// folder held open from its listing on, so that a folder swapped for another one by path mid-run
// is never entered.
ShredOutcome ShredFileAt(IFileOps& ops, const PatternTable& table, ShredStatus& status, int dirFd,
                         const std::string& name, WipeLevel level, bool keepFile, const ShredHooks& hooks = {},
                         const ShredOptions& options = {});

// A removed file is renamed this many times in its own folder, to RenameName(0), RenameName(1), ...
inline constexpr int kRenameCount = 33;
// The throw-away name of rename `index` (from 0): "aaaaaaaa" for an even one, "ZZZZZZZZ" for an odd one.
const char* RenameName(int index);

// Number of 1 KiB blocks handed to the kernel in one vectored write.
inline constexpr int kBlocksPerWrite = 256;

// One Fast-style pass of `block` over the first `blocks` KiB of the open file `fd`, then synced:
// the inner loop of ShredFile, for benchmarks. Stops without error when abortFlag is set.
std::error_code WritePass(IFileOps& ops, ShredStatus& status, int fd, const Block& block, std::uint64_t blocks);
