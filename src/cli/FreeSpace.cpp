// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --free-space.
#include "cli/FreeSpace.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "cli/ParallelRun.h"
#include "cli/ShredCommand.h"
#include "cli/StorageCheck.h"
#include "engine/PatternTable.h"
#include "platform/Console.h"
#include "platform/Executable.h"
#include "platform/FillFile.h"
#include "platform/QuotedName.h"
#include "platform/StorageProbe.h"

namespace {

using Clock = std::chrono::steady_clock;

// Synced this often, so the rate shown is the disk's and a stop does not wait on a huge flush.
constexpr std::uint64_t kSyncEvery = std::uint64_t{64} << 20;
// Nameless small files for the leftovers once the big file can grow no more.
constexpr int kMaxSmallFiles = 256;

class Wipe {
public:
    Wipe(int dirFd, const PatternTable& table, WipeLevel level, const FreeSpace& space, bool showProgress,
         const std::atomic<int>& abortFlag)
        : m_dirFd(dirFd), m_table(table), m_level(level), m_expected(space.bytes),
          m_blockSize(space.blockSize > 0 ? space.blockSize : 4096), m_bShowProgress(showProgress),
          m_abortFlag(abortFlag) {}

    // One pass: fill with `block`, sync, release. Returns the failure, or a failure-free result
    // with m_bAborted set on a stop signal.
    std::error_code Pass(int pass, std::uint64_t& written) {
        const Block& block = m_table.BlockFor(m_level, pass);
        std::array<ConstBuffer, kMaxWriteBuffers> buffers;
        buffers.fill({block.data(), block.size()});
        std::vector<std::unique_ptr<FillFile>> files;
        const auto start = Clock::now();
        auto lastDraw = start - std::chrono::seconds(1);
        std::uint64_t sinceSync = 0;
        written = 0;
        // The big files: a new one whenever a file reaches the largest size the file system allows.
        files.push_back(std::make_unique<FillFile>());
        if (auto error = files.back()->Create(m_dirFd))
            return error;
        for (;;) {
            if (m_abortFlag.load() != 0)
                return {}; // the files close on return: the space is back at once
            std::size_t n = 0;
            const auto error = files.back()->Append(buffers, n);
            written += n;
            sinceSync += n;
            if (error == std::errc::file_too_large) {
                files.push_back(std::make_unique<FillFile>());
                if (auto createError = files.back()->Create(m_dirFd))
                    return createError;
                continue;
            }
            if (isFull(error) || (!error && n == 0))
                break;
            if (error)
                return error;
            if (sinceSync >= kSyncEvery) {
                if (auto syncError = files.back()->Sync())
                    return syncError;
                sinceSync = 0;
            }
            if (m_bShowProgress && Clock::now() - lastDraw >= std::chrono::milliseconds(200)) {
                draw(pass, written, start);
                lastDraw = Clock::now();
            }
        }
        // The last partial blocks: a write of one block takes what a larger one could not (a page
        // needs all of its blocks free), first at the end of the last file, then in small new files.
        const ConstBuffer one{block.data(), std::min<std::size_t>(block.size(), m_blockSize)};
        bool fresh = false; // the last file is new and has taken nothing yet
        for (int smallFiles = 0; m_abortFlag.load() == 0;) {
            std::size_t n = 0;
            const auto error = files.back()->Append(std::span(&one, 1), n);
            written += n;
            if (n > 0 && !error) {
                fresh = false;
                continue;
            }
            if (fresh || ++smallFiles > kMaxSmallFiles)
                break;
            auto small = std::make_unique<FillFile>();
            if (small->Create(m_dirFd))
                break;
            files.push_back(std::move(small));
            fresh = true;
        }
        for (auto& file : files)
            if (auto error = file->Sync())
                return error;
        if (auto error = SyncFileSystem(m_dirFd))
            return error;
        // Whatever is still free now was out of reach of this pass: what this process may fill,
        // and, for another user than root, the blocks kept back for root as well.
        FreeSpace left;
        if (m_abortFlag.load() == 0 && !QueryFreeSpace(m_dirFd, left)) {
            m_unreached = std::max(m_unreached, left.bytes);
            m_reserved = std::max(m_reserved.value_or(0), left.reserved);
        }
        if (m_bShowProgress)
            draw(pass, written, start);
        return {};
    }

    std::uint64_t Unreached() const { return m_unreached; } // still free to this process when full
    // Still free when full but kept back from other users than root; unset when never measured.
    std::optional<std::uint64_t> ReservedAtFull() const { return m_reserved; }

private:
    static bool isFull(const std::error_code& error) {
        // A full quota ends the fill as a full disk does.
        return error == std::errc::no_space_on_device || error == std::error_code(EDQUOT, std::generic_category());
    }

    void draw(int pass, std::uint64_t written, Clock::time_point start) const {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double rate = seconds > 0 ? static_cast<double>(written) / seconds : 0.0;
        std::string eta = "--:--";
        if (rate > 0 && written < m_expected) {
            const auto left = static_cast<long>(static_cast<double>(m_expected - written) / rate);
            char text[32];
            std::snprintf(text, sizeof text, "%ld:%02ld left", left / 60, left % 60);
            eta = text;
        } else if (written >= m_expected) {
            eta = "0:00 left";
        }
        std::fprintf(stderr, "\r\033[Kpass %d/%d %s of %s %s/s %s", pass + 1, PassCount(m_level),
                     SizeText(written).c_str(), SizeText(m_expected).c_str(),
                     SizeText(static_cast<std::uint64_t>(rate)).c_str(), eta.c_str());
        std::fflush(stderr);
    }

    int m_dirFd;
    const PatternTable& m_table;
    WipeLevel m_level;
    std::uint64_t m_expected;
    std::uint64_t m_blockSize;
    std::uint64_t m_unreached = 0;
    std::optional<std::uint64_t> m_reserved;
    bool m_bShowProgress;
    const std::atomic<int>& m_abortFlag;
};

// The free space no pass reached, in plain words. As another user than root, ext4's root reserve
// and its own reserved clusters stay unwritten: f_bfree against f_bavail when the disk was full
// (at the start when that could not be read). Root reaches both, the latter lifted for the wipe.
void reportUnreached(const std::string& shown, const std::string& fsType, const FreeSpace& atStart, const Wipe& wipe) {
    if (!RunningAsRoot() && fsType.rfind("ext", 0) == 0) {
        const std::uint64_t reserved = wipe.ReservedAtFull().value_or(atStart.reserved);
        if (reserved > 0)
            std::cerr << "vanexa-shred: " << shown << ": " << SizeText(reserved)
                      << " reserved for the administrator were not reached (run as root to wipe them)\n";
    }
    if (wipe.Unreached() > 0)
        std::cerr << "vanexa-shred: note: " << SizeText(wipe.Unreached())
                  << " of the free space stayed out of reach (the file system keeps it back from every writer"
                  << (RunningAsRoot() ? "" : "; as root more of it is reached") << ")\n";
}

} // namespace

int RunFreeSpaceWipe(const std::string& folder, WipeLevel level, bool quiet) {
    const std::string shown = QuoteName(folder);
    UniqueFd dir;
    if (auto error = OpenFillFolder(folder, dir)) {
        std::cerr << "vanexa-shred: " << shown << ": cannot open the folder: " << error.message() << "\n";
        return kExitJobFailed;
    }
    const int dirFd = dir.get();
    StorageFacts facts;
    (void)ProbeStorage(dirFd, facts);
    if (facts.kind == StorageKind::Memory) {
        std::cerr << "vanexa-shred: " << shown << ": a memory-backed file system (" << facts.fsType
                  << "): its free space is memory, which the kernel clears before reuse; nothing to wipe\n";
        return kExitJobFailed;
    }
    // Writable at all? One nameless file tells, and is gone again at once.
    {
        FillFile probe;
        if (auto error = probe.Create(dirFd)) {
            std::cerr << "vanexa-shred: " << shown << ": cannot write there: " << error.message() << "\n";
            return kExitJobFailed;
        }
    }
    FreeSpace space;
    if (auto error = QueryFreeSpace(dirFd, space)) {
        std::cerr << "vanexa-shred: " << shown << ": " << error.message() << "\n";
        return kExitJobFailed;
    }
    const int passes = PassCount(level);
    std::cerr << "vanexa-shred: wiping the free space of " << shown << " (" << facts.fsType
              << "): " << SizeText(space.bytes) << " free, " << passes << (passes == 1 ? " pass" : " passes")
              << ", about " << SizeText(space.bytes * static_cast<std::uint64_t>(passes)) << " to write\n";
    if (!quiet)
        std::cerr << "vanexa-shred: warning: " << shown
                  << ": the file system will be full until the wipe ends; other programs writing to it may fail "
                     "until then, and a disk image stored on it that is in use (loop-mounted, or a virtual "
                     "machine's) can be damaged\n";
    if (facts.discard && facts.solidState.value_or(false) && !quiet)
        std::cerr << "vanexa-shred: note: this is a solid-state drive that accepts discard; `fstrim "
                  << QuoteName(facts.mountPoint.empty() ? folder : facts.mountPoint)
                  << "` (as root) is the faster way to clear its free space\n";

    const LiftedReserve reserve(dirFd);
    const PatternTable& table = RunPatternTable();
    std::atomic<int> abortFlag{0};
    InstallStopSignals(abortFlag);
    const bool showProgress = !quiet && StderrIsTerminal();
    Wipe wipe(dirFd, table, level, space, showProgress, abortFlag);
    std::uint64_t total = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::uint64_t written = 0;
        const auto error = wipe.Pass(pass, written);
        total += written;
        if (showProgress)
            std::fputs("\r\033[K", stderr);
        if (error) {
            std::cerr << "vanexa-shred: " << shown << ": the free-space wipe failed: " << error.message()
                      << "; the space is given back\n";
            return kExitJobFailed;
        }
        if (const int signal = StopSignalReceived()) {
            std::cout << shown << ": free-space wipe aborted; the fill files are removed" << std::endl;
            return ExitStatusForSignal(signal);
        }
    }
    if (!quiet)
        reportUnreached(shown, facts.fsType, space, wipe);
    std::cout << shown << ": free space wiped (" << SizeText(total) << " written)" << std::endl;
    return kExitCompleted;
}
