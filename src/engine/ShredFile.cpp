// SPDX-License-Identifier: GPL-3.0-or-later
// The routine that destroys one file.
#include "engine/ShredFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/FolderRenameLock.h"
#include "platform/FileOps.h"

namespace {

// A failed step after the probe: what failed and why (no cause when the step says it all).
struct Failure {
    JobStep step;
    std::error_code error;
    JobReason reason = JobReason::System;
};

struct AlignedFree {
    void operator()(std::byte* p) const { std::free(p); }
};

bool sameFile(const FileStatus& a, const FileStatus& b) {
    return a.device == b.device && a.inode == b.inode;
}

void splitPath(const std::string& path, std::string& folder, std::string& name) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? std::string("/") : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

// Closes a descriptor of `ops` when it goes out of scope unless closed (and checked) before.
class Descriptor {
public:
    explicit Descriptor(IFileOps& ops) : m_ops(ops) {}
    ~Descriptor() { (void)Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int& Fd() { return m_fd; }
    int Get() const { return m_fd; }
    std::error_code Close() {
        if (m_fd < 0)
            return {};
        const int fd = m_fd;
        m_fd = -1;
        return m_ops.Close(fd);
    }

private:
    IFileOps& m_ops;
    int m_fd = -1;
};

std::string hexWithoutLeadingZeros(std::uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

// The progress value of block `i` of `blocks`: (i / n) x 100 in double precision, in that order,
// truncated toward zero.
int percentOf(std::uint64_t i, std::uint64_t blocks) {
    return static_cast<int>(static_cast<double>(i) / static_cast<double>(blocks) * 100.0);
}

// The block after `first` where a call must end: the next block whose percentage differs, and
// at most 1 % of the file or kBlocksPerWrite blocks on. So every progress value is set before its
// first block, and an abort is seen within 1 % of the file or kBlocksPerWrite blocks, whichever
// is smaller.
std::uint64_t callEnd(std::uint64_t first, std::uint64_t blocks) {
    const std::uint64_t onePercent = std::max<std::uint64_t>(1, blocks / 100);
    const std::uint64_t limit =
        std::min({blocks, first + static_cast<std::uint64_t>(kBlocksPerWrite), first + onePercent});
    const int percent = percentOf(first, blocks);
    // Jump close to the boundary, then step: the double formula may differ from the integer one.
    std::uint64_t end = first + 1;
    const auto guess =
        static_cast<std::uint64_t>((static_cast<double>(percent) + 1.0) / 100.0 * static_cast<double>(blocks));
    if (guess > end + 1)
        end = std::min(limit, guess - 1);
    while (end > first + 1 && percentOf(end - 1, blocks) != percent)
        --end;
    while (end < limit && percentOf(end, blocks) == percent)
        ++end;
    return end;
}

// Writes `blocks` whole copies of `block` from offset 0 as vectored writes whose buffers all
// point at the one ready-made block; a call never crosses a change of percentage (callEnd).
// Before each call it reads abortFlag (an abort leaves the rest of the pass unwritten) and, for
// Fast, sets progress for the call's first block. `pos` receives the offset reached. A short
// write continues at the exact byte where it stopped.
std::optional<Failure> writeWholeBlocks(IFileOps& ops, ShredStatus& status, int fd, const Block& block,
                                        std::uint64_t blocks, bool fastProgress, std::uint64_t& pos) {
    static_assert(static_cast<std::size_t>(kBlocksPerWrite) <= kMaxWriteBuffers,
                  "one call must fit the platform's buffer limit");
    const std::uint64_t total = blocks * kBlockSize;
    std::array<ConstBuffer, kBlocksPerWrite> buffers;
    pos = 0;
    while (pos < total) {
        if (status.abortFlag.load() != 0)
            return std::nullopt;
        const std::uint64_t first = pos / kBlockSize;
        if (fastProgress)
            status.progress = percentOf(first, blocks);
        std::uint64_t left = callEnd(first, blocks) * kBlockSize - pos;
        std::size_t count = 0;
        auto offsetInBlock = static_cast<std::size_t>(pos % kBlockSize);
        while (count < buffers.size() && left > 0) {
            const std::size_t size = kBlockSize - offsetInBlock;
            buffers[count++] = {block.data() + offsetInBlock, size};
            left -= size;
            offsetInBlock = 0;
        }
        std::size_t written = 0;
        if (auto error = ops.WriteAt(fd, pos, std::span(buffers.data(), count), written))
            return Failure{JobStep::Write, error};
        if (written == 0)
            return Failure{JobStep::Write, std::make_error_code(std::errc::io_error)};
        pos += written;
    }
    return std::nullopt;
}

class Shredder {
public:
    Shredder(IFileOps& ops, const PatternTable& table, ShredStatus& status, WipeLevel level)
        : m_ops(ops), m_table(table), m_status(status), m_level(level) {}

    bool Aborting() const { return m_status.abortFlag.load() != 0; }

    std::optional<Failure> WriteWholeBlocks(int fd, const Block& block, std::uint64_t blocks, bool fastProgress,
                                            std::uint64_t& pos) {
        auto failure = writeWholeBlocks(m_ops, m_status, fd, block, blocks, fastProgress, pos);
        m_nBytesWritten += pos;
        return failure;
    }

    int PassesDone() const { return m_nPassesDone; }
    std::uint64_t BytesWritten() const { return m_nBytesWritten; }

    // A pass has reached the disk.
    void PassDone() {
        ++m_nPassesDone;
        m_status.passesDone = m_nPassesDone;
    }

    // Writes the first `length` bytes of `block` at `pos`, continuing after short writes, and syncs.
    std::optional<Failure> WriteTail(int fd, const Block& block, std::uint64_t pos, std::size_t length) {
        std::size_t done = 0;
        while (done < length) {
            const ConstBuffer piece{block.data() + done, length - done};
            std::size_t written = 0;
            if (auto error = m_ops.WriteAt(fd, pos + done, std::span(&piece, 1), written))
                return Failure{JobStep::Write, error};
            if (written == 0)
                return Failure{JobStep::Write, std::make_error_code(std::errc::io_error)};
            done += written;
        }
        m_nBytesWritten += length;
        return Sync(fd);
    }

    std::optional<Failure> Sync(int fd) {
        if (auto error = m_ops.SyncData(fd))
            return Failure{JobStep::Sync, error};
        return std::nullopt;
    }

    // The whole-block passes; `pos` receives where the last pass that ran stopped.
    std::optional<Failure> WritePasses(int fd, std::uint64_t blocks, std::uint64_t& pos) {
        if (m_level == WipeLevel::Fast) {
            m_status.SetStatusText("Writing: 0x00000000");
            if (auto failure = WriteWholeBlocks(fd, m_table.shortSet[0], blocks, true, pos))
                return failure;
            if (auto failure = Sync(fd))
                return failure;
            if (!Aborting())
                PassDone();
            return std::nullopt;
        }
        const int passes = PassCount(m_level);
        for (int j = 0; j < passes; ++j) {
            m_status.progress = m_level == WipeLevel::Professional ? 10 * j : j;
            const Block& block = m_table.BlockFor(m_level, j);
            m_status.SetStatusText("Writing: 0x000000" + hexWithoutLeadingZeros(block[0]));
            if (auto failure = WriteWholeBlocks(fd, block, blocks, false, pos))
                return failure;
            if (auto failure = Sync(fd))
                return failure;
            if (Aborting())
                break;
            PassDone();
        }
        return std::nullopt;
    }

    // A file shorter than one block has only its tail passes.
    void TailPassesDone() {
        if (m_nPassesDone == 0 && !Aborting())
            for (int k = 0; k < PassCount(m_level); ++k)
                PassDone();
    }

    // The writes over the last, partial block. Government writes them even after an abort, at the
    // position where the aborted pass stopped.
    std::optional<Failure> WriteTails(int fd, std::uint64_t pos, std::size_t tail) {
        if (m_level != WipeLevel::Government && Aborting())
            return std::nullopt;
        const int passes = PassCount(m_level);
        for (int k = 0; k < passes; ++k)
            if (auto failure = WriteTail(fd, m_table.BlockFor(m_level, k), pos, tail))
                return failure;
        return std::nullopt;
    }

    // Reads the file back once, past the page cache, and compares every byte with the last pass
    // (whole blocks and tail use the same block). Returns whether it matched; a read error is a
    // failure of its own.
    std::optional<Failure> Verify(int fd, std::uint64_t length, bool& matches) {
        constexpr std::size_t kChunk = std::size_t{1} << 20;
        static_assert(kChunk % kUncachedReadAlignment == 0 && kChunk % kBlockSize == 0);
        const Block& block = m_table.BlockFor(m_level, PassCount(m_level) - 1);
        std::unique_ptr<std::byte, AlignedFree> buffer(
            static_cast<std::byte*>(std::aligned_alloc(kUncachedReadAlignment, kChunk)));
        if (!buffer)
            return Failure{JobStep::VerifyMemory, std::make_error_code(std::errc::not_enough_memory)};
        matches = true;
        for (std::uint64_t offset = 0; offset < length && matches; offset += kChunk) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, length - offset));
            // Whole aligned units are asked for; only the bytes of the file come back.
            const std::size_t ask =
                (want + kUncachedReadAlignment - 1) / kUncachedReadAlignment * kUncachedReadAlignment;
            std::size_t got = 0;
            if (auto error = m_ops.ReadUncached(fd, offset, buffer.get(), ask, got))
                return Failure{JobStep::VerifyRead, error};
            if (got < want) {
                matches = false;
                break;
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.get());
            // Chunks start on a block boundary, so byte k of the chunk is block[k % 1024].
            for (std::size_t k = 0; k < want; k += kBlockSize) {
                const std::size_t n = std::min<std::size_t>(kBlockSize, want - k);
                if (std::memcmp(bytes + k, block.data(), n) != 0) {
                    matches = false;
                    break;
                }
            }
        }
        return std::nullopt;
    }

    // The 33 renames in the file's own folder, then the removal and one sync of the folder, so that
    // a success means the name is gone on disk too. A throw-away name that is taken ends the
    // renames: the file is removed under the name it has then. Renames and the removal go by name,
    // so the name is checked to still lead to `file` first: another file put in its place is
    // neither renamed nor removed. The jobs of this process in one folder rename one at a time
    // (FolderRenameLock), so a taken name is never another of its own jobs' files. Waiting for the
    // lock is no abort point: the file is emptied already, and the holder only renames and removes.
    // The folder sync is made after the lock is released, so the syncs of several jobs can overlap.
    std::optional<Failure> RenameAndRemove(int dirFd, const std::string& name, const FileStatus& file) {
        if (auto failure = CheckSameFile(dirFd, name, file))
            return failure;
        // A folder whose identity cannot be read shares one lock with every other such folder.
        FileStatus folder;
        if (m_ops.Stat(dirFd, folder))
            folder = {};
        FolderRenameLock renaming(folder.device, folder.inode);
        std::string current = name;
        for (int i = 0; i < kRenameCount; ++i) {
            const std::string next = RenameName(i);
            const auto error = m_ops.RenameNoReplace(dirFd, current, next);
            if (error == std::errc::file_exists) {
                m_bRenamesStopped = true;
                break;
            }
            if (error == std::errc::no_such_file_or_directory)
                return Failure{JobStep::Rename, error, JobReason::RemovedDuringShred};
            if (error)
                return Failure{JobStep::Rename, error};
            current = next;
            ++m_nRenames;
        }
        if (auto failure = CheckSameFile(dirFd, current, file))
            return failure;
        if (auto error = m_ops.Remove(dirFd, current))
            return Failure{JobStep::Remove, error};
        renaming.Release();
        if (auto error = m_ops.SyncData(dirFd))
            return Failure{JobStep::Sync, error};
        return std::nullopt;
    }

    std::optional<Failure> CheckSameFile(int dirFd, const std::string& name, const FileStatus& file) {
        FileStatus there;
        if (auto error = m_ops.StatAt(dirFd, name, there))
            return Failure{JobStep::Rename, error,
                           error == std::errc::no_such_file_or_directory ? JobReason::RemovedDuringShred
                                                                         : JobReason::System};
        if (!sameFile(there, file))
            return Failure{JobStep::NameReplaced, {}, JobReason::ReplacedDuringShred};
        return std::nullopt;
    }

    int Renames() const { return m_nRenames; }
    bool RenamesStopped() const { return m_bRenamesStopped; }

private:
    IFileOps& m_ops;
    const PatternTable& m_table;
    ShredStatus& m_status;
    WipeLevel m_level;
    int m_nPassesDone = 0;
    std::uint64_t m_nBytesWritten = 0;
    int m_nRenames = 0;
    bool m_bRenamesStopped = false;
};

// The end of every job: its report, the caller's hooks, the final status text, then progress = 100.
void finish(ShredStatus& status, const ShredHooks& hooks, const std::function<void()>& hook, const JobReport& report) {
    status.SetReport(report);
    if (hook)
        hook();
    if (hooks.onEnded)
        hooks.onEnded(report);
    status.SetStatusText(JobStatusText(report));
    status.progress = 100;
}

// The passes over the probed file `fd`: its status read into `info`, its storage's warning told,
// its times reset, then every pass written and, with verify, read back (`verified` false when the
// disk did not hold the last pass). Returns the first failure; an abort ends it without one.
std::optional<Failure> overwrite(IFileOps& ops, Shredder& shredder, ShredStatus& status, int fd,
                                 const ShredHooks& hooks, const ShredOptions& options, FileStatus& info,
                                 bool& verified) {
    // The probe has just read the status of this very descriptor; no second look is needed.
    if (!ops.ProbedStatus(fd, info))
        if (auto error = ops.Stat(fd, info))
            return Failure{JobStep::ReadStatus, error};
    if (hooks.onWarning)
        if (const auto warning = ops.StorageWarning(fd); !warning.empty())
            hooks.onWarning(warning);
    // Nothing else to clear on Linux: the times are written back as read. Explicit times need
    // ownership; a writable file of another user is shredded without that step.
    if (auto error = ops.SetTimes(fd, info.times); error && error != std::errc::operation_not_permitted)
        return Failure{JobStep::ResetAttributes, error};
    const std::uint64_t length = info.length;
    if (length == 0)
        return std::nullopt;
    status.SetStatusText("Working...");
    const std::uint64_t blocks = length / kBlockSize;
    const auto tail = static_cast<std::size_t>(length % kBlockSize);
    std::uint64_t pos = 0;
    if (blocks >= 1)
        if (auto failure = shredder.WritePasses(fd, blocks, pos))
            return failure;
    if (tail != 0) {
        if (auto failure = shredder.WriteTails(fd, pos, tail))
            return failure;
        shredder.TailPassesDone();
    }
    if (options.verify && !shredder.Aborting())
        if (auto failure = shredder.Verify(fd, length, verified))
            return failure;
    return std::nullopt;
}

// After the passes: the file emptied and closed, then renamed and removed unless kept. Returns the
// first failure.
std::optional<Failure> emptyAndRemove(IFileOps& ops, Shredder& shredder, Descriptor& file, int dirFd,
                                      const std::string& name, const FileStatus& info, bool keepFile) {
    // Bytes appended by another writer after the length was read were never overwritten:
    // emptying the file now would free them unwiped, so it stays as it is.
    FileStatus now;
    if (auto error = ops.Stat(file.Get(), now))
        return Failure{JobStep::ReadStatus, error};
    if (now.length != info.length)
        return Failure{JobStep::None, {}, JobReason::LengthChanged};
    if (auto error = ops.Truncate(file.Get(), 0))
        return Failure{JobStep::Truncate, error};
    if (auto error = file.Close())
        return Failure{JobStep::Close, error};
    if (!keepFile)
        return shredder.RenameAndRemove(dirFd, name, info);
    return std::nullopt;
}

// ShredFile inside the open folder `dirFd`. `ownedDir`, when given, is closed before the job is
// reported as ended, so that every descriptor is closed when a watcher sees progress = 100.
ShredOutcome shredAt(IFileOps& ops, const PatternTable& table, ShredStatus& status, int dirFd, const std::string& name,
                     WipeLevel level, bool keepFile, const ShredHooks& hooks, const ShredOptions& options,
                     Descriptor* ownedDir) {
    status.passesDone = 0;
    const auto endJob = [&](const std::function<void()>& hook, const JobReport& report) {
        if (ownedDir != nullptr)
            (void)ownedDir->Close();
        finish(status, hooks, hook, report);
    };
    // Probe: nothing about the file changes until it has passed. The probed descriptor is the one
    // written, so a file swapped in under the name later is never touched.
    Descriptor file(ops);
    if (name.empty()) {
        endJob(hooks.onOpenFailed, RefusedReport(std::make_error_code(std::errc::no_such_file_or_directory)));
        return ShredOutcome::OpenFailed;
    }
    if (auto error = ops.Probe(dirFd, name, file.Fd())) {
        (void)file.Close();
        JobReport report = RefusedReport(error);
        report.passes = PassCount(level);
        endJob(hooks.onOpenFailed, report);
        return ShredOutcome::OpenFailed;
    }

    Shredder shredder(ops, table, status, level);
    bool verified = true;
    FileStatus info;
    auto failure = overwrite(ops, shredder, status, file.Get(), hooks, options, info, verified);
    JobReport report;
    report.passes = PassCount(level);
    report.length = info.length;
    const auto ended = [&](JobOutcome outcome) {
        report.outcome = outcome;
        report.passesDone = shredder.PassesDone();
        report.bytesWritten = shredder.BytesWritten();
        report.renames = shredder.Renames();
        report.renamesStopped = shredder.RenamesStopped();
        return report;
    };
    if (!failure && shredder.Aborting()) {
        // The file keeps its name and length, overwritten as far as the passes got.
        (void)file.Close();
        status.abortFlag = 0;
        endJob(hooks.onAborted, ended(JobOutcome::Aborted));
        return ShredOutcome::Aborted;
    }
    if (!failure && !verified) {
        // Left at its full length under its name, so the user can see and retry it.
        (void)file.Close();
        endJob(hooks.onUnverified, ended(JobOutcome::Unverified));
        return ShredOutcome::Unverified;
    }
    if (!failure)
        failure = emptyAndRemove(ops, shredder, file, dirFd, name, info, keepFile);
    // Every descriptor of the file is closed before the job is reported as ended.
    (void)file.Close();
    if (failure && failure->reason == JobReason::LengthChanged) {
        report.reason = JobReason::LengthChanged;
        endJob(hooks.onChanged ? hooks.onChanged : hooks.onFailed, ended(JobOutcome::Changed));
        return ShredOutcome::Changed;
    }
    if (failure) {
        report.reason = failure->reason;
        report.step = failure->step;
        report.error = failure->error;
        endJob(hooks.onFailed, ended(JobOutcome::Failed));
        return ShredOutcome::Failed;
    }
    endJob(hooks.onCompleted, ended(keepFile ? JobOutcome::Kept : JobOutcome::Removed));
    return ShredOutcome::Completed;
}

} // namespace

const char* RenameName(int index) {
    return index % 2 == 0 ? "aaaaaaaa" : "ZZZZZZZZ";
}

ShredOutcome ShredFile(IFileOps& ops, const PatternTable& table, ShredStatus& status, const std::string& path,
                       WipeLevel level, bool keepFile, const ShredHooks& hooks, const ShredOptions& options) {
    std::string folder;
    std::string name;
    splitPath(path, folder, name);
    Descriptor dir(ops);
    if (name.empty()) {
        finish(status, hooks, hooks.onOpenFailed,
               RefusedReport(std::make_error_code(std::errc::no_such_file_or_directory)));
        return ShredOutcome::OpenFailed;
    }
    if (auto error = ops.OpenFolder(folder, dir.Fd())) {
        finish(status, hooks, hooks.onOpenFailed, RefusedReport(error));
        return ShredOutcome::OpenFailed;
    }
    return shredAt(ops, table, status, dir.Get(), name, level, keepFile, hooks, options, &dir);
}

ShredOutcome ShredFileAt(IFileOps& ops, const PatternTable& table, ShredStatus& status, int dirFd,
                         const std::string& name, WipeLevel level, bool keepFile, const ShredHooks& hooks,
                         const ShredOptions& options) {
    return shredAt(ops, table, status, dirFd, name, level, keepFile, hooks, options, nullptr);
}

std::error_code WritePass(IFileOps& ops, ShredStatus& status, int fd, const Block& block, std::uint64_t blocks) {
    std::uint64_t pos = 0;
    if (auto failure = writeWholeBlocks(ops, status, fd, block, blocks, true, pos))
        return failure->error;
    return ops.SyncData(fd);
}
