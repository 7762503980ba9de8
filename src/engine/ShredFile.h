// The routine that destroys one file: overwrite passes, truncation, renames in its own folder, removal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "engine/PatternTable.h"
#include "engine/ShredStatus.h"
#include "engine/WipeLevel.h"

class IFileOps;

enum class ShredOutcome {
    OpenFailed, // refused at the probe; the file is untouched
    Aborted,    // abortFlag honoured; the file keeps its name and length
    Completed,  // emptied, and removed unless kept
    Failed,     // a file operation failed after the probe; statusText says which
    Changed,    // the file's length changed during the job; it is left in place, not emptied
};

// Steps the caller adds; each runs before the final status text and progress = 100.
struct ShredHooks {
    std::function<void()> onOpenFailed;
    std::function<void()> onAborted;
    std::function<void()> onCompleted;
    std::function<void()> onFailed;
    std::function<void()> onChanged; // onFailed runs instead when this is not set
};

// Shreds the regular file at `path` at `level` on the calling (worker) thread, publishing status
// texts and progress to `status`. With `keepFile` the emptied file stays under its own name.
// Every outcome ends with the final status text and then status.progress = 100.
ShredOutcome ShredFile(IFileOps& ops, const PatternTable& table, ShredStatus& status, const std::string& path,
                       WipeLevel level, bool keepFile, const ShredHooks& hooks = {});

// ShredFile on the file `name` directly inside the open folder `dirFd` (borrowed, left open): a
// folder held open from its listing on, so that a folder swapped for another one by path mid-run
// is never entered.
ShredOutcome ShredFileAt(IFileOps& ops, const PatternTable& table, ShredStatus& status, int dirFd,
                         const std::string& name, WipeLevel level, bool keepFile, const ShredHooks& hooks = {});

// Number of 1 KiB blocks handed to the kernel in one vectored write.
inline constexpr int kBlocksPerWrite = 256;

// One Fast-style pass of `block` over the first `blocks` KiB of the open file `fd`, then synced:
// the inner loop of ShredFile, for benchmarks. Stops without error when abortFlag is set.
std::error_code WritePass(IFileOps& ops, ShredStatus& status, int fd, const Block& block, std::uint64_t blocks);
