// SPDX-License-Identifier: GPL-3.0-or-later
// ShredFile over real files in a temporary folder, observed through a recording file-ops fake.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ShredFile.h"
#include "engine/ShredWorkers.h"
#include "support/FileBytes.h"
#include "support/RecordingFileOps.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The missing-file case and the held-open case both expect this text. A failure after the probe
// must show some other "Error: " text.
constexpr const char* kOpenFailed = "Error: File does not exist or is in use by another program!";

// True when every byte of a write equals `block` at the same position within its 1 KiB block.
bool holds(const OpRecord& write, const Block& block) {
    // A record whose captured bytes are fewer than its length fails at once, so a write recorded
    // without its bytes can never pass.
    if (write.bytes.size() != write.length)
        return false;
    // Each byte is compared with the block at (offset + k) % kBlockSize. A write that starts at
    // offset 1500 is therefore checked from block byte 476 onward.
    for (std::size_t k = 0; k < write.bytes.size(); ++k)
        if (static_cast<std::uint8_t>(write.bytes[k]) != block[(write.offset + k) % kBlockSize])
            return false;
    return true;
}

// Applies the same phase rule to the half-open range [from, to) of bytes read back from disk,
// indexed by absolute file position.
bool regionHolds(const std::string& bytes, std::size_t from, std::size_t to, const Block& block) {
    for (std::size_t i = from; i < to; ++i)
        if (static_cast<std::uint8_t>(bytes[i]) != block[i % kBlockSize])
            return false;
    return true;
}

// Each test gets a fresh temporary folder and a table seeded with 4242, so the random blocks are
// reproducible across runs. The ops fake receives the status, and the tests read the progress and
// status text stored in its records.
class ShredFileTest : public ::testing::Test {
protected:
    // The table must be built before any Shred call, because ShredFile reads the pass blocks from
    // it.
    void SetUp() override { BuildPatternTable(table, 4242); }

    // keep defaults to false, so the file is removed unless a test asks to keep it emptied under
    // its own name.
    ShredOutcome Shred(const std::string& path, WipeLevel level, bool keep = false, const ShredHooks& hooks = {}) {
        return ShredFile(ops, table, status, path, level, keep, hooks);
    }

    // status is declared before ops, so it is already constructed when ops receives its address.
    TempDir dir;
    PatternTable table;
    ShredStatus status;
    RecordingFileOps ops{&status};
};

} // namespace

// The sizes cover these layouts: 0 is empty, 700 is tail only, 1025 is one block plus a 1-byte
// tail, 4096 is whole blocks only, 3000 is 2 blocks plus 952, and 5000 is 4 blocks plus 904.
TEST_F(ShredFileTest, WritesEachPassAndTailThenSyncsTruncatesRenamesAndRemoves) {
    const struct {
        WipeLevel level;
        std::size_t length;
    } cases[] = {{WipeLevel::Fast, 0},    {WipeLevel::Professional, 700},  {WipeLevel::Government, 1025},
                 {WipeLevel::Fast, 4096}, {WipeLevel::Professional, 3000}, {WipeLevel::Fast, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(static_cast<int>(c.level)) + ", " + std::to_string(c.length) + " bytes");
        // Records are cleared per case so the trace holds only this case's operations. The same
        // name can be reused because the previous case removed the file.
        ops.records.clear();
        const std::string path = dir.File("target.bin");
        WriteFile(path, Content(c.length));
        ASSERT_EQ(Shred(path, c.level), ShredOutcome::Completed);

        // Worked example: for 3000 bytes, blocks = 2 and tail = 952. For 1025 bytes, blocks = 1
        // and tail = 1.
        const std::size_t blocks = c.length / kBlockSize;
        const std::size_t tail = c.length % kBlockSize;
        const int passes = PassCount(c.level);
        // Keeps only the operations that change data or names, plus syncs. Other records such as
        // probe, stat or close do not disturb the expected sequence.
        std::vector<OpRecord> trace;
        for (const auto& r : ops.records)
            if (r.op == "write" || r.op == "sync" || r.op == "truncate" || r.op == "rename" || r.op == "remove")
                trace.push_back(r);
        std::size_t at = 0;
        // Hands out trace entries in order. Past the end it returns a static record whose op is
        // "(none)", so a missing operation shows up as a readable mismatch rather than an
        // out-of-range read.
        const auto next = [&]() -> const OpRecord& {
            static const OpRecord none = [] {
                OpRecord r;
                r.op = "(none)";
                return r;
            }();
            return at < trace.size() ? trace[at++] : none;
        };
        // A pass is one or more vectored writes in order from offset 0 (a call ends where 1 % of
        // the file ends), then one sync.
        if (blocks > 0)
            for (int j = 0; j < passes; ++j) {
                // A pass may arrive as several writes, because each call is capped and the fake
                // may cut it short. Lengths are summed until the whole-block region is covered,
                // and each write must start where the previous one ended.
                std::uint64_t covered = 0;
                while (covered < blocks * kBlockSize) {
                    const OpRecord& w = next();
                    ASSERT_EQ(w.op, "write") << "pass " << j;
                    EXPECT_EQ(w.offset, covered);
                    // Pass j must write the block BlockFor gives for this level and j, in phase
                    // with the file offset.
                    EXPECT_TRUE(holds(w, table.BlockFor(c.level, j))) << "pass " << j;
                    covered += w.length;
                }
                // covered must land exactly on the block boundary. A write that ran into the tail
                // region would overshoot and fail here.
                EXPECT_EQ(covered, blocks * kBlockSize);
                EXPECT_EQ(next().op, "sync") << "after pass " << j;
            }
        // Tail writes come only after all block passes, one per pass, each at the first byte past
        // the whole blocks and each followed by its own sync. For 1025 bytes at Government this
        // means 89 one-byte writes at offset 1024.
        if (tail > 0)
            for (int k = 0; k < passes; ++k) {
                const OpRecord& w = next();
                EXPECT_EQ(w.op, "write");
                EXPECT_EQ(w.offset, blocks * kBlockSize);
                EXPECT_EQ(w.length, tail);
                EXPECT_TRUE(holds(w, table.BlockFor(c.level, k))) << "tail " << k;
                EXPECT_EQ(next().op, "sync") << "after tail " << k;
            }
        // The file is emptied to zero length only after every pass and tail write, and before any
        // rename.
        const OpRecord& truncate = next();
        EXPECT_EQ(truncate.op, "truncate");
        EXPECT_EQ(truncate.length, 0u);
        // There are 33 renames, alternating between two eight-character names and starting from
        // the original name. Rename 32 is even, so the file ends as "aaaaaaaa", the name that is
        // then removed.
        std::string current = "target.bin";
        for (int i = 0; i < 33; ++i) {
            const OpRecord& r = next();
            const std::string to = i % 2 == 0 ? "aaaaaaaa" : "ZZZZZZZZ";
            EXPECT_EQ(r.op + " " + r.from + " " + r.to, "rename " + current + " " + to) << "rename " << i;
            current = to;
        }
        const OpRecord& remove = next();
        EXPECT_EQ(remove.op + " " + remove.from, "remove aaaaaaaa");
        EXPECT_EQ(next().op, "sync") << "the folder is synced once, so the name is gone on disk too";
        EXPECT_EQ(at, trace.size()) << "nothing after the removal and its sync";
        // After the removal nothing is left in the folder, not even an intermediate name.
        EXPECT_TRUE(Names(dir.Path()).empty());
        EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
        EXPECT_EQ(status.progress, 100);
    }
}

// One whole block at Professional gives exactly eight writes, one per pass. Each shows progress 10
// * j before its write, so the values are 0, 10, ..., 70.
TEST_F(ShredFileTest, StatusTextsAndProgressOfEachPass) {
    const std::string path = dir.File("f");
    WriteFile(path, Content(1024));
    ASSERT_EQ(Shred(path, WipeLevel::Professional), ShredOutcome::Completed);
    auto writes = ops.Of("write");
    ASSERT_EQ(writes.size(), 8u);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(writes[static_cast<std::size_t>(j)].progress, 10 * j);
    EXPECT_EQ(writes[0].statusText, "Writing: 0x0000000");
    EXPECT_EQ(writes[1].statusText, "Writing: 0x000000ff");
    EXPECT_EQ(writes[6].statusText, "Writing: 0x000000ff");
    EXPECT_EQ(writes[7].statusText, "Writing: 0x0000000");

    ops.records.clear();
    WriteFile(path, Content(1024));
    // At Government the single block gives 89 writes, and pass j shows progress j.
    ASSERT_EQ(Shred(path, WipeLevel::Government), ShredOutcome::Completed);
    writes = ops.Of("write");
    ASSERT_EQ(writes.size(), 89u);
    for (int j = 0; j < 89; ++j)
        EXPECT_EQ(writes[static_cast<std::size_t>(j)].progress, j);
    // Indices 4, 7 and 76 are constant blocks, and their text names the fill value of that pass.
    EXPECT_EQ(writes[4].statusText, "Writing: 0x00000055");
    EXPECT_EQ(writes[7].statusText, "Writing: 0x000000aa");
    EXPECT_EQ(writes[76].statusText, "Writing: 0x0000006d");

    ops.records.clear();
    WriteFile(path, Content(1024));
    ASSERT_EQ(Shred(path, WipeLevel::Fast), ShredOutcome::Completed);
    EXPECT_EQ(ops.Of("write").at(0).statusText, "Writing: 0x00000000");
}

// 700 bytes are all tail. The tail writes leave progress at 0 and keep the initial text, so the
// per-pass text is only set while whole blocks are written.
TEST_F(ShredFileTest, SmallAndEmptyFilesShowNoPassText) {
    const std::string path = dir.File("small");
    WriteFile(path, Content(700));
    ASSERT_EQ(Shred(path, WipeLevel::Professional), ShredOutcome::Completed);
    for (const auto& w : ops.Of("write")) {
        EXPECT_EQ(w.progress, 0);
        EXPECT_EQ(w.statusText, "Working...");
    }

    ops.records.clear();
    // An empty file gets no writes. Every recorded operation still sees "Idle" until the final
    // success text replaces it.
    WriteFile(path, "");
    status.SetStatusText("Idle");
    ASSERT_EQ(Shred(path, WipeLevel::Government), ShredOutcome::Completed);
    EXPECT_TRUE(ops.Of("write").empty());
    for (const auto& r : ops.records)
        EXPECT_EQ(r.statusText, "Idle") << r.op;
    EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
}

TEST_F(ShredFileTest, FastShowsEveryProgressValueBeforeItsBlock) {
    // Each call ends where the percentage changes and is never longer than 1 % of the file or
    // kBlocksPerWrite blocks, so every value appears before its first block and an abort is seen
    // that soon.
    const std::string path = dir.File("blocks");
    // The sizes trace the cap. 100 blocks gives one block per call and 1000 gives ten. 7 blocks
    // gives one per call, with percentages 0, 14, 28, 42, 57, 71, 85. 40000 is held to whichever
    // is smaller, 400 or kBlocksPerWrite.
    for (const std::uint64_t blocks :
         {std::uint64_t{100}, std::uint64_t{1000}, std::uint64_t{7}, std::uint64_t{40000}}) {
        SCOPED_TRACE(blocks);
        ops.records.clear();
        WriteFile(path, "");
        // The fake reports this length without a real file of that size, and it discards the
        // written bytes.
        ops.fakeLength = blocks * kBlockSize;
        ops.keepBytes = false;
        ASSERT_EQ(Shred(path, WipeLevel::Fast, true), ShredOutcome::Completed);
        const auto writes = ops.Of("write");
        // The expected cap is min(kBlocksPerWrite, max(1, blocks / 100)). For 7 blocks, blocks /
        // 100 is 0, so max raises it to one block per call.
        const std::uint64_t maxBlocks =
            std::min<std::uint64_t>(kBlocksPerWrite, std::max<std::uint64_t>(1, blocks / 100));
        std::vector<int> values;
        std::uint64_t covered = 0;
        for (const auto& w : writes) {
            ASSERT_EQ(w.offset, covered);
            const std::uint64_t first = w.offset / kBlockSize;
            // last is the index of the final block in the call. A 10 KiB call at offset 0 covers
            // blocks 0 to 9.
            const std::uint64_t last = (w.offset + w.length) / kBlockSize - 1;
            // The first and last block of a call must give the same percentage, which proves no
            // call spans a change of value.
            EXPECT_EQ(w.progress, static_cast<int>(static_cast<double>(first) / static_cast<double>(blocks) * 100.0));
            EXPECT_EQ(w.progress, static_cast<int>(static_cast<double>(last) / static_cast<double>(blocks) * 100.0))
                << "a call crosses a change of percentage at block " << first;
            EXPECT_LE(w.length, maxBlocks * kBlockSize);
            // Keeps the distinct values in the order they first appear, collapsing runs of equal
            // values.
            if (values.empty() || values.back() != w.progress)
                values.push_back(w.progress);
            covered += w.length;
        }
        EXPECT_EQ(covered, blocks * kBlockSize);
        // Every value the blocks give appears, in order: 0..99 once there are 100 blocks or more.
        std::vector<int> expected;
        // Rebuilds the expected sequence with the same double formula over every block index,
        // collapsing equal neighbours.
        for (std::uint64_t i = 0; i < blocks; ++i) {
            const int value = static_cast<int>(static_cast<double>(i) / static_cast<double>(blocks) * 100.0);
            if (expected.empty() || expected.back() != value)
                expected.push_back(value);
        }
        EXPECT_EQ(values, expected);
        // In doubles, 29 / 100 is slightly below 0.29. Multiplied by 100 it gives 28.999..., which
        // truncates to 28, so the call for block 29 still shows 28.
        if (blocks == 100) {
            ASSERT_EQ(writes.size(), 100u);
            EXPECT_EQ(writes[29].offset, 29 * kBlockSize);
            EXPECT_EQ(writes[29].progress, 28) << "Fast shows 28, not 29, before the thirtieth block";
        }
    }
}

TEST_F(ShredFileTest, ShortWritesResumeAtTheExactByte) {
    // Writes that stop inside a block continue at the byte where they stopped, in phase.
    const std::string path = dir.File("short");
    // Capping each write at 1500 bytes makes calls stop inside a block. The next call resumes at
    // byte 1500, which is byte 476 of the second block.
    ops.maxWrite = 1500;
    WriteFile(path, Content(4 * kBlockSize + 10));
    ASSERT_EQ(Shred(path, WipeLevel::Professional), ShredOutcome::Completed);
    std::uint64_t expectedOffset = 0;
    int pass = 0;
    for (const auto& w : ops.Of("write")) {
        // Tail writes start at offset 4096 and come only after every block pass, so the check
        // stops there.
        if (w.offset == 4 * kBlockSize)
            break; // tail writes
        // A write back at offset 0 starts the next pass. The previous pass must have reached
        // exactly 4096, with no gap.
        if (w.offset == 0 && expectedOffset != 0) {
            EXPECT_EQ(expectedOffset, 4 * kBlockSize) << "pass " << pass << " left a gap";
            ++pass;
        }
        // Within a pass, each write must begin at the byte where the previous write stopped.
        EXPECT_EQ(w.offset, w.offset == 0 ? 0 : expectedOffset);
        EXPECT_LE(w.bytes.size(), 1500u);
        bool inPhase = true;
        // The pass counter picks shortSet[pass], which the BlockFor test shows is the Professional
        // block for that pass.
        for (std::size_t k = 0; k < w.bytes.size(); ++k)
            inPhase &= static_cast<std::uint8_t>(w.bytes[k]) ==
                       table.shortSet[static_cast<std::size_t>(pass)][(w.offset + k) % kBlockSize];
        EXPECT_TRUE(inPhase) << "pass " << pass << " at " << w.offset;
        expectedOffset = w.offset + w.bytes.size();
    }
    // Seven returns to offset 0 after the first pass mean all eight passes ran.
    EXPECT_EQ(pass, 7);
}

TEST_F(ShredFileTest, VectoredWritesCoverLargeFilesWithSixtyFourBitOffsets) {
    // A length past 4 GiB, pretended by the fake (the writes are swallowed).
    const std::uint64_t length = (std::uint64_t{1} << 32) + 3 * kBlockSize + 5;
    const std::string path = dir.File("huge");
    WriteFile(path, "");
    ops.fakeLength = length;
    ops.keepBytes = false;
    ASSERT_EQ(Shred(path, WipeLevel::Fast, true), ShredOutcome::Completed);
    const auto writes = ops.Of("write");
    // The check needs at least one block write and the tail write.
    ASSERT_GE(writes.size(), 2u);
    std::uint64_t covered = 0;
    int lastProgress = -1;
    // Every write except the last covers whole blocks. The last one is the tail, checked
    // separately below.
    for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
        EXPECT_EQ(writes[i].offset, covered);
        // buffers counts the blocks handed to one vectored call, and that count must never exceed
        // kBlocksPerWrite.
        EXPECT_LE(writes[i].buffers, static_cast<std::size_t>(kBlocksPerWrite));
        EXPECT_GE(writes[i].progress, lastProgress);
        EXPECT_LE(writes[i].progress, 99);
        lastProgress = writes[i].progress;
        covered += writes[i].length;
    }
    // length - 5 is exactly the whole-block region, so block writes cover it with no gap or
    // overlap.
    EXPECT_EQ(covered, length - 5);
    // Big files keep whole calls: only the 99 changes of percentage add a call each.
    const std::uint64_t blocks = length / kBlockSize;
    // The bound counts the calls needed if every call carried kBlocksPerWrite blocks, rounded up.
    // It then adds one extra call per change of percentage (99) and one for the tail.
    EXPECT_LE(writes.size(), (blocks + kBlocksPerWrite - 1) / kBlocksPerWrite + 99 + 1);
    EXPECT_EQ(writes.back().offset, length - 5);
    EXPECT_EQ(writes.back().length, 5u);
}

TEST_F(ShredFileTest, AbortInPassThreeStopsWritingAndKeepsTheFile) {
    // 8 blocks and a tail: a call writes 1 % of the file at most, so one block; Abort is pressed
    // during the first call of pass 3.
    const std::string path = dir.File("abort.doc");
    const std::string original = Content(8 * kBlockSize + 100);
    WriteFile(path, original);
    ops.maxWrite = 2 * kBlockSize;
    // At Professional, progress 20 marks pass 2, the third pass, and offset 0 is its first call.
    // The flag is set after that write completes, so that block is already overwritten.
    ops.afterWrite = [this](const OpRecord& w) {
        if (w.progress == 20 && w.offset == 0)
            status.abortFlag = 1;
    };
    ASSERT_EQ(Shred(path, WipeLevel::Professional), ShredOutcome::Aborted);

    const auto writes = ops.Of("write");
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().progress, 20);
    EXPECT_EQ(writes.back().offset, 0u) << "no write after the abort";
    EXPECT_TRUE(ops.Of("truncate").empty());
    EXPECT_TRUE(ops.Of("rename").empty());
    const std::string onDisk = ReadFile(path);
    ASSERT_EQ(onDisk.size(), original.size());
    // Block 0 holds pass 2's pattern. Blocks 1 to 7 still hold pass 1's, because pass 2 stopped
    // after its first call. The tail is untouched, because tails come only after all passes.
    EXPECT_TRUE(regionHolds(onDisk, 0, kBlockSize, table.shortSet[2]));
    EXPECT_TRUE(regionHolds(onDisk, kBlockSize, 8 * kBlockSize, table.shortSet[1]));
    EXPECT_EQ(onDisk.substr(8 * kBlockSize), original.substr(8 * kBlockSize)) << "no tail write";
    EXPECT_EQ(status.GetStatusText(), "Error: Aborted by user!");
    EXPECT_EQ(status.progress, 100);
    // The abort flag is reset to 0 as the job ends, so the next job does not start aborted.
    EXPECT_EQ(status.abortFlag, 0);
}

// 5000 bytes are 4 blocks plus a 904-byte tail, and each call writes one block. Abort is set after
// pass 2 writes offset 1024. Only tail writes are 904 bytes long, so they can be picked out by
// length.
TEST_F(ShredFileTest, GovernmentWritesItsTailsWhereTheAbortedPassStopped) {
    const std::string path = dir.File("gov");
    const std::string original = Content(5000);
    WriteFile(path, original);
    ops.maxWrite = kBlockSize;
    ops.afterWrite = [this](const OpRecord& w) {
        if (w.progress == 2 && w.offset == kBlockSize)
            status.abortFlag = 1;
    };
    ASSERT_EQ(Shred(path, WipeLevel::Government), ShredOutcome::Aborted);

    std::vector<OpRecord> tails;
    for (const auto& w : ops.Of("write"))
        if (w.length == 904)
            tails.push_back(w);
    // Even after the abort, all 89 tail writes run. They go to offset 2048, where pass 2 stopped,
    // not to 4096.
    ASSERT_EQ(tails.size(), 89u);
    for (int k = 0; k < 89; ++k) {
        EXPECT_EQ(tails[static_cast<std::size_t>(k)].offset, 2 * kBlockSize);
        EXPECT_TRUE(holds(tails[static_cast<std::size_t>(k)], table.longSet[static_cast<std::size_t>(k)])) << k;
    }
    // Passes 0 and 1 each end with a sync and the aborted pass 2 adds one, giving 3. Each of the
    // 89 tail writes adds its own sync.
    EXPECT_EQ(ops.Of("sync").size(), 3u + 89u) << "each pass and each tail write synced";
    const std::string onDisk = ReadFile(path);
    ASSERT_EQ(onDisk.size(), 5000u);
    // Bytes 0 to 2047 hold pass 2's block. Bytes 2048 to 2951 hold the last tail, longSet[88],
    // written at block phase 0. Bytes 2952 to 4095 still hold pass 1's block, and bytes from 4096
    // keep the original.
    EXPECT_TRUE(regionHolds(onDisk, 0, kBlockSize * 2, table.longSet[2]));
    EXPECT_EQ(onDisk.substr(2048, 904), std::string(reinterpret_cast<const char*>(table.longSet[88].data()), 904));
    EXPECT_TRUE(regionHolds(onDisk, 2952, 4096, table.longSet[1]));
    EXPECT_EQ(onDisk.substr(4096), original.substr(4096));
    EXPECT_EQ(status.GetStatusText(), "Error: Aborted by user!");
}

// Each case puts a different kind of entry at the path. All are refused at the probe with the one
// status text shared by their family of reasons.
TEST_F(ShredFileTest, RefusesAtTheProbeAndTouchesNothing) {
    const std::string target = dir.File("target");
    WriteFile(target, "keep me");
    constexpr const char* kNotRegular = "Error: Not a regular file (link, folder or device)!";
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* text; // the status text, the same for the whole family of a reason
    } cases[] = {
        {"missing", [](const std::string&) {}, kOpenFailed},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, kNotRegular},
        {"read-only",
         [](const std::string& p) {
             WriteFile(p, "read only");
             chmod(p.c_str(), 0444);
         },
         "Error: File is read-only!"},
        {"symlink", [&](const std::string& p) { fs::create_symlink(target, p); }, kNotRegular},
        {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, kNotRegular},
        {"socket",
         [](const std::string& p) {
             // Binding a Unix socket creates a socket entry at the path. The copy leaves room for
             // the terminating zero, and the entry stays after the descriptor closes.
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             p.copy(addr.sun_path, sizeof addr.sun_path - 1);
             bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
             close(s);
         },
         kNotRegular},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string("case-") + c.name);
        c.make(path);
        struct stat before {};
        // lstat does not follow links, so the symlink itself is recorded. exists keeps the missing
        // case out of the before-and-after comparison.
        const bool exists = lstat(path.c_str(), &before) == 0;
        bool hookCalled = false;
        ShredHooks hooks;
        hooks.onOpenFailed = [&] { hookCalled = true; };
        ops.records.clear();
        EXPECT_EQ(Shred(path, WipeLevel::Professional, false, hooks), ShredOutcome::OpenFailed);
        EXPECT_TRUE(hookCalled);
        EXPECT_EQ(status.GetStatusText(), c.text);
        EXPECT_EQ(status.GetReport().outcome, JobOutcome::Refused);
        EXPECT_EQ(status.progress, 100);
        // The job records a stat operation only after the probe, so no stat record proves the
        // refusal came at the probe.
        EXPECT_TRUE(ops.Of("stat").empty()) << "nothing done past the probe";
        struct stat after {};
        EXPECT_EQ(lstat(path.c_str(), &after) == 0, exists);
        if (exists) {
            // Equal mode, size and modification nanoseconds show there was no chmod, no write and
            // no timestamp reset.
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
    }
    // Refusing the symlink must not reach through it to its target.
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_EQ(ReadFile(dir.File("case-read-only")), "read only");
}

TEST_F(ShredFileTest, RefusesAFileAnotherDescriptorHoldsOpen) {
    const std::string path = dir.File("busy");
    WriteFile(path, Content(3000));
    // A second descriptor open on the file, even read-only, makes the probe refuse it.
    const int holder = open(path.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    EXPECT_EQ(Shred(path, WipeLevel::Fast), ShredOutcome::OpenFailed);
    EXPECT_EQ(status.GetStatusText(), kOpenFailed);
    close(holder);
    EXPECT_EQ(ReadFile(path), Content(3000));

    // Once it is closed the same file is shredded.
    EXPECT_EQ(Shred(path, WipeLevel::Fast), ShredOutcome::Completed);
    EXPECT_FALSE(fs::exists(path));
}

// With keep, the file is emptied to zero bytes and keeps its name. No rename happens at all.
TEST_F(ShredFileTest, KeepFileEmptiesTheFileUnderItsOwnName) {
    const std::string path = dir.File("kept.txt");
    WriteFile(path, Content(2500));
    ASSERT_EQ(Shred(path, WipeLevel::Professional, true), ShredOutcome::Completed);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_TRUE(ops.Of("rename").empty());
    EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
}

TEST_F(ShredFileTest, RenamesStayInTheFilesFolderAndNeverReplaceAnEntry) {
    TempDir elsewhere;
    const std::string previous = fs::current_path().string();
    // Moving the current directory elsewhere means a rename resolved against it would leave
    // entries there, and the check at the end would catch them.
    fs::current_path(elsewhere.Path()); // the renames must not land in the current directory
    const struct {
        const char* taken;
        int renames; // renames that succeed
        const char* removed;
    } cases[] = {{nullptr, 33, "aaaaaaaa"}, {"aaaaaaaa", 0, "victim"}, {"ZZZZZZZZ", 1, "aaaaaaaa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken ? c.taken : "no name taken");
        TempDir folder;
        const std::string path = (folder.Path() / "victim").string();
        WriteFile(path, Content(1500));
        if (c.taken)
            WriteFile((folder.Path() / c.taken).string(), "the user's own file");
        ops.records.clear();
        ASSERT_EQ(Shred(path, WipeLevel::Fast), ShredOutcome::Completed);
        // The refused attempt is recorded as a rename too, so the count is the successes plus one
        // failed attempt when a name is taken.
        EXPECT_EQ(static_cast<int>(ops.Of("rename").size()), c.renames + (c.taken ? 1 : 0));
        EXPECT_EQ(ops.Of("remove").at(0).from, c.removed);
        if (c.taken) {
            // The user's own file under the taken name survives with its content. It is never
            // replaced.
            EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{c.taken});
            EXPECT_EQ(ReadFile((folder.Path() / c.taken).string()), "the user's own file");
        } else {
            EXPECT_TRUE(Names(folder.Path()).empty());
        }
        EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
    }
    EXPECT_TRUE(Names(elsewhere.Path()).empty());
    fs::current_path(previous);
}

// Each case fails one operation on its nth call with a given error code. Only the stat and times
// failures come before any write, so only those leave the data intact. A failure in statat is
// reported under the rename step.
TEST_F(ShredFileTest, AFailureAfterTheProbeEndsTheJobCleanly) {
    const struct {
        const char* op;
        int nth;
        std::errc error;
        bool fileKeepsItsData; // the failure came before the truncation
        const char* step;      // named with the system's reason in the log line
    } cases[] = {
        {"stat", 1, std::errc::io_error, true, "Reading the file's status failed"},
        {"times", 1, std::errc::read_only_file_system, true, "Resetting the file's attributes failed"},
        {"write", 2, std::errc::no_space_on_device, false, "Write failed"},
        {"sync", 1, std::errc::io_error, false, "Sync failed"},
        {"truncate", 1, std::errc::io_error, false, "Truncate failed"},
        {"rename", 5, std::errc::permission_denied, false, "Rename failed"},
        {"statat", 1, std::errc::io_error, false, "Rename failed"},
        {"remove", 1, std::errc::permission_denied, false, "Remove failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        TempDir folder;
        const std::string path = (folder.Path() / "doc").string();
        WriteFile(path, Content(3 * kBlockSize + 7));
        // Each case gets a fresh fake, so per-operation call counts start from zero.
        RecordingFileOps faulty(&status);
        faulty.failOp = c.op;
        faulty.failOnCall = c.nth;
        faulty.failWith = c.error;
        // Resetting the count and log lets each case prove that a failure adds exactly one line
        // and counts no completed job.
        status.completedJobs = 0;
        status.ClearErrorLog();
        const ShredJob job{"t", path, WipeLevel::Professional, false};
        EXPECT_EQ(QueueShredWorker(faulty, table, status, job), ShredOutcome::Failed);
        EXPECT_EQ(status.GetStatusText().rfind("Error: ", 0), 0u) << status.GetStatusText();
        EXPECT_NE(status.GetStatusText(), kOpenFailed);
        EXPECT_EQ(status.progress, 100);
        // The log line has the form "Failed to shred - <path> - <step>: <system message>\r\n",
        // where the message comes from the error code.
        EXPECT_EQ(status.GetErrorLog(), "Failed to shred - " + path + " - " + c.step + ": " +
                                            std::make_error_code(c.error).message() + "\r\n");
        EXPECT_EQ(status.completedJobs, 0);
        // Exactly one entry remains. It may sit under a rename name when the rename or remove step
        // failed.
        EXPECT_EQ(Names(folder.Path()).size(), 1u) << "the file is still there under some name";
        if (c.fileKeepsItsData) {
            EXPECT_EQ(ReadFile(path), Content(3 * kBlockSize + 7));
        }
        // Every descriptor that was opened was closed.
        int opened = 0;
        // Each folder or probe record counts as one opened descriptor and each close as one
        // closed. A sum of zero means every descriptor was closed.
        for (const auto& r : faulty.records)
            opened += r.op == "close" ? -1 : (r.op == "folder" || r.op == "probe") ? 1 : 0;
        EXPECT_EQ(opened, 0);
    }
}

TEST_F(ShredFileTest, HooksRunBeforeTheFinalTextAndProgress) {
    const std::string path = dir.File("order");
    WriteFile(path, Content(100));
    int progressInHook = -1;
    std::string textInHook;
    ShredHooks hooks;
    hooks.onCompleted = [&] {
        progressInHook = status.progress;
        textInHook = status.GetStatusText();
    };
    // The same lambda serves both hooks, so one pair of variables captures what either hook saw.
    hooks.onOpenFailed = hooks.onCompleted;
    ASSERT_EQ(Shred(path, WipeLevel::Fast, false, hooks), ShredOutcome::Completed);
    // The hook runs before progress reaches 100 and before the success text replaces "Working...".
    EXPECT_NE(progressInHook, 100);
    EXPECT_EQ(textInHook, "Working...");

    // Without this reset, the 100 left by the previous job would still be in place when the hook
    // reads progress.
    status.progress = 0; // as every starter does
    ASSERT_EQ(Shred(path, WipeLevel::Fast, false, hooks), ShredOutcome::OpenFailed);
    EXPECT_NE(progressInHook, 100);
    // On a refusal the hook runs before the error text is set, so it still sees the previous job's
    // success text.
    EXPECT_EQ(textInHook, "Successfully Removed!") << "still the previous job's text";
}

TEST_F(ShredFileTest, WorkersLogTheirLinesAndCountCompletedJobs) {
    const std::string kept = dir.File("kept");
    WriteFile(kept, Content(2000));
    // The queue worker counts a completed job even when the file is kept emptied, and it logs
    // nothing.
    EXPECT_EQ(QueueShredWorker(ops, table, status, {"T", kept, WipeLevel::Fast, true}), ShredOutcome::Completed);
    EXPECT_EQ(fs::file_size(kept), 0u);
    EXPECT_EQ(status.completedJobs, 1);
    EXPECT_EQ(status.GetErrorLog(), "");

    const std::string missing = dir.File("missing");
    EXPECT_EQ(QueueShredWorker(ops, table, status, {"T", missing, WipeLevel::Government, false}),
              ShredOutcome::OpenFailed);
    EXPECT_EQ(status.completedJobs, 1);
    // A probe refusal logs the path with the system's reason and does not raise the completed
    // count.
    EXPECT_EQ(status.GetErrorLog(),
              "File does not exist or is in use - " + missing + " - No such file or directory\r\n");

    // Express Delete never keeps the file and writes no log line.
    status.expressPath = kept;
    // The express worker takes its path and level from the status fields, not from a job argument.
    status.expressLevel = WipeLevel::Government;
    status.ClearErrorLog();
    // The express worker removes the file even though it was kept before. It does not raise the
    // completed count.
    EXPECT_EQ(ExpressShredWorker(ops, table, status), ShredOutcome::Completed);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(status.completedJobs, 1);
    EXPECT_EQ(ExpressShredWorker(ops, table, status), ShredOutcome::OpenFailed);
    EXPECT_EQ(status.GetErrorLog(), "");
}

// --verify: one read of the whole file after the last pass; a read-back that differs, comes back
// short or fails ends the job with its own text and log line and leaves the file in place.
TEST_F(ShredFileTest, VerifyReadsTheLastPassBackOnceAndFailsOnADifference) {
    // The length is 3 MiB + 5 blocks + 77 bytes, so the read-back crosses three whole 1 MiB chunks
    // and then a partial chunk of blocks and a tail.
    const std::uint64_t length = 3 * (std::uint64_t{1} << 20) + 5 * kBlockSize + 77; // chunks, blocks and a tail
    const struct {
        const char* name;
        WipeLevel level;
        std::optional<std::uint64_t> corruptAt;
        std::size_t shortBy;
        bool readFails;
        ShredOutcome outcome;
    } cases[] = {
        {"fast, intact", WipeLevel::Fast, std::nullopt, 0, false, ShredOutcome::Completed},
        {"professional, intact", WipeLevel::Professional, std::nullopt, 0, false, ShredOutcome::Completed},
        {"a byte of a whole block differs", WipeLevel::Fast, (std::uint64_t{2} << 20) + 4097, 0, false,
         ShredOutcome::Unverified},
        {"the last byte of the tail differs", WipeLevel::Professional, length - 1, 0, false, ShredOutcome::Unverified},
        {"the read comes back short", WipeLevel::Fast, std::nullopt, 1, false, ShredOutcome::Unverified},
        {"the read fails", WipeLevel::Fast, std::nullopt, 0, true, ShredOutcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("verified");
        WriteFile(path, Content(length));
        ops.records.clear();
        ops.keepBytes = false;
        // These fake settings make the read-back differ at one offset, return short, or fail, one
        // setting per case.
        ops.corruptReadAt = c.corruptAt;
        ops.readShortBy = c.shortBy;
        ops.failOp = c.readFails ? "read" : "";
        status.ClearErrorLog();
        status.completedJobs = 0;
        const ShredOutcome outcome =
            QueueShredWorker(ops, table, status, {"T", path, c.level, false}, ShredOptions{true});
        EXPECT_EQ(outcome, c.outcome);
        // One read of the file, in order, after the last write and its sync; nothing read twice.
        std::uint64_t covered = 0;
        // Writes clear afterLastWrite and syncs set it again, so a read is accepted only once the
        // latest write has been synced.
        bool afterLastWrite = true;
        for (const auto& r : ops.records) {
            if (r.op == "write")
                afterLastWrite = false;
            if (r.op == "sync")
                afterLastWrite = true;
            if (r.op != "read")
                continue;
            EXPECT_TRUE(afterLastWrite);
            EXPECT_EQ(r.offset, covered);
            // Reads start and end on kUncachedReadAlignment boundaries. Their total therefore
            // rounds the file length up, reaching at least length and less than length +
            // alignment.
            EXPECT_EQ(r.offset % kUncachedReadAlignment, 0u);
            EXPECT_EQ(r.length % kUncachedReadAlignment, 0u);
            covered += r.length;
        }
        if (c.outcome == ShredOutcome::Completed) {
            EXPECT_GE(covered, length);
            EXPECT_LT(covered, length + kUncachedReadAlignment);
            EXPECT_FALSE(fs::exists(path));
            EXPECT_EQ(status.completedJobs, 1);
            EXPECT_EQ(status.GetErrorLog(), "");
            EXPECT_EQ(status.GetStatusText(), "Successfully Removed!");
        } else {
            EXPECT_TRUE(fs::exists(path)) << "left in place";
            EXPECT_EQ(fs::file_size(path), length);
            EXPECT_TRUE(ops.Of("truncate").empty());
            EXPECT_TRUE(ops.Of("rename").empty());
            EXPECT_EQ(status.completedJobs, 0);
            EXPECT_EQ(status.progress, 100);
            if (c.outcome == ShredOutcome::Unverified) {
                EXPECT_EQ(status.GetStatusText(), kUnverifiedText);
                EXPECT_EQ(status.GetErrorLog(), "Verification failed - " + path + "\r\n");
                // It stopped at the chunk that differed.
                if (c.corruptAt) {
                    // Division binds before the shift. (2 MiB + 4097) / 1 MiB = 2, and shifting
                    // back by 20 gives 2 MiB, the start of the chunk holding the bad byte.
                    EXPECT_EQ(ops.Of("read").back().offset, *c.corruptAt / (std::uint64_t{1} << 20) << 20);
                }
            } else {
                EXPECT_EQ(status.GetStatusText().rfind("Error: Verify read failed - ", 0), 0u)
                    << status.GetStatusText();
                EXPECT_EQ(status.GetErrorLog(),
                          "Failed to shred - " + path + " - Verify read failed: Input/output error\r\n");
            }
        }
        // Removes the file left in place by a failed case, so the next case starts from a fresh
        // write.
        fs::remove(path);
    }
    // Without --verify nothing is read.
    ops.records.clear();
    // Clearing every fault setting means the plain run below sees a well-behaved fake.
    ops.failOp.clear();
    ops.corruptReadAt.reset();
    ops.readShortBy = 0;
    WriteFile(dir.File("plain"), Content(5000));
    EXPECT_EQ(Shred(dir.File("plain"), WipeLevel::Fast), ShredOutcome::Completed);
    EXPECT_TRUE(ops.Of("read").empty());
}

namespace {

// True when the op just recorded directly follows one named `previous`.
bool follows(const RecordingFileOps& ops, const char* previous) {
    // Assumes the operation in progress is already the last record, so the one before it is its
    // direct predecessor.
    return ops.records.size() >= 2 && ops.records[ops.records.size() - 2].op == previous;
}

} // namespace

TEST_F(ShredFileTest, AFileSwappedInAfterTheCheckIsNeverTouched) {
    // A racer renames the checked file away and puts another one under its name right after the
    // probe: a read-only file, or one another process holds open. Neither may be written, emptied,
    // renamed or removed; the file that was checked is the one shredded.
    const struct {
        const char* name;
        bool holdOpen;
    } cases[] = {{"read-only", false}, {"in use", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string path = (folder.Path() / "target").string();
        const std::string decoy = (folder.Path() / "decoy").string();
        WriteFile(path, Content(3000));
        WriteFile(decoy, "someone else's data");
        int holder = -1;
        // The decoy is made into a file the probe would refuse, either held open by a second
        // descriptor or set read-only.
        if (c.holdOpen)
            holder = open(decoy.c_str(), O_RDONLY);
        else
            chmod(decoy.c_str(), 0444);
        bool swapped = false;
        // The swap happens once, before the first operation recorded right after the probe. The
        // checked file moves to "moved", and the decoy takes its name.
        ops.beforeOp = [&](const OpRecord&) {
            if (swapped || !follows(ops, "probe"))
                return;
            swapped = true;
            fs::rename(path, (folder.Path() / "moved").string());
            fs::rename(decoy, path);
        };
        ops.records.clear();
        // The checked file, now "moved", is wiped and emptied. The job then finds another file
        // under the name and fails without renaming or removing it.
        EXPECT_EQ(Shred(path, WipeLevel::Fast), ShredOutcome::Failed);
        ops.beforeOp = nullptr;
        ASSERT_TRUE(swapped);
        EXPECT_EQ(ReadFile(path), "someone else's data");
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"moved", "target"}));
        EXPECT_EQ(fs::file_size(folder.Path() / "moved"), 0u) << "the checked file was wiped and emptied";
        EXPECT_TRUE(ops.Of("rename").empty());
        EXPECT_EQ(status.GetStatusText(), "Error: The file was replaced by another file during the shred!");
        if (holder >= 0)
            close(holder);
    }
}

TEST_F(ShredFileTest, AFileThatGrowsDuringTheJobIsLeftInPlace) {
    // Another writer appends after the last pass: its bytes were never overwritten, so the file is
    // neither emptied nor removed, and the job says why.
    const std::string path = dir.File("log.txt");
    WriteFile(path, Content(3000));
    bool grown = false;
    // For Fast with 3000 bytes, the order is two block writes, a sync, the tail write, then a
    // sync. The op after the first sync is a write and is skipped, so the append lands after the
    // tail's sync.
    ops.beforeOp = [&](const OpRecord& r) {
        if (grown || r.op == "write" || r.op == "sync" || !follows(ops, "sync") || ops.Of("write").size() < 2)
            return;
        grown = true;
        // Appends 15 bytes that no pass ever overwrote.
        std::ofstream(path, std::ios::app) << "appended secret";
    };
    const ShredJob job{"T", path, WipeLevel::Fast, false};
    // The job reports Changed, keeps the file with the appended bytes, and neither truncates nor
    // renames it.
    EXPECT_EQ(QueueShredWorker(ops, table, status, job), ShredOutcome::Changed);
    ASSERT_TRUE(grown);
    EXPECT_EQ(fs::file_size(path), 3000u + 15u);
    EXPECT_EQ(ReadFile(path).substr(3000), "appended secret");
    EXPECT_TRUE(ops.Of("truncate").empty());
    EXPECT_TRUE(ops.Of("rename").empty());
    EXPECT_EQ(status.GetStatusText(), "Error: The file changed while it was being shredded!");
    EXPECT_EQ(status.GetErrorLog(), "File changed while being shredded - " + path + "\r\n");
    EXPECT_EQ(status.progress, 100);
    EXPECT_EQ(status.completedJobs, 0);
}

TEST_F(ShredFileTest, AWritableFileOfAnotherUserIsShredded) {
    // Setting explicit times needs ownership; the job must not fail on that step.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as the user nobody";
    TempDir folder;
    // The folder is opened to everyone, so the other user can rename and remove entries in it.
    chmod(folder.Path().c_str(), 0777);
    const std::string path = (folder.Path() / "shared.txt").string();
    WriteFile(path, Content(2500));
    chmod(path.c_str(), 0666); // owned by root, writable by everyone
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group is changed before the user, because once the user is changed the process can
        // no longer change its group. Exit code 90 marks a failed switch.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        ShredStatus own;
        const ShredOutcome outcome = ShredFile(DefaultFileOps(), table, own, path, WipeLevel::Fast, false);
        // The child exits 0 on completion and 10 plus the outcome otherwise, so a failure tells
        // the parent which outcome occurred.
        _exit(outcome == ShredOutcome::Completed ? 0 : 10 + static_cast<int>(outcome));
    }
    int result = 0;
    // The parent requires a normal exit with status 0 and an empty folder, meaning the file was
    // shredded and removed.
    waitpid(pid, &result, 0);
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 0);
    EXPECT_TRUE(Names(folder.Path()).empty());
}

TEST_F(ShredFileTest, AThrowingJobFailsInsteadOfEndingTheProgram) {
    // This subclass throws from every vectored write. The worker must turn that into a Failed
    // outcome with an out-of-memory text, and its log line has no step.
    class ThrowingOps : public RecordingFileOps {
    public:
        using RecordingFileOps::RecordingFileOps;
        std::error_code WriteAt(int, std::uint64_t, std::span<const ConstBuffer>, std::size_t&) override {
            throw std::bad_alloc();
        }
    } throwing(&status);
    const std::string path = dir.File("doc");
    WriteFile(path, Content(2048));
    EXPECT_EQ(QueueShredWorker(throwing, table, status, {"T", path, WipeLevel::Professional, false}),
              ShredOutcome::Failed);
    EXPECT_EQ(status.GetStatusText(), "Error: Out of memory!");
    EXPECT_EQ(status.GetErrorLog(), "Failed to shred - " + path + "\r\n");
    EXPECT_EQ(status.progress, 100);
    int opened = 0;
    for (const auto& r : throwing.records)
        opened += r.op == "close" ? -1 : (r.op == "folder" || r.op == "probe") ? 1 : 0;
    EXPECT_EQ(opened, 0) << "descriptors are closed while the exception unwinds";

    // The express worker must catch the same exception rather than let it end the program.
    status.expressPath = path;
    EXPECT_EQ(ExpressShredWorker(throwing, table, status), ShredOutcome::Failed);
    EXPECT_EQ(status.GetStatusText(), "Error: Out of memory!");
}

TEST_F(ShredFileTest, LogLinesEscapeControlBytesInNames) {
    // The name embeds CR LF followed by text shaped like a second log line.
    const std::string missing = dir.File("x\r\nFile does not exist or is in use - /etc/passwd");
    EXPECT_EQ(QueueShredWorker(ops, table, status, {"T", missing, WipeLevel::Fast, false}), ShredOutcome::OpenFailed);
    const std::string log = status.GetErrorLog();
    // The only CR LF left is the line's own terminator, at the very end.
    EXPECT_EQ(log.find("\r\n"), log.size() - 2) << "one line: " << log;
    // In the expected form, the quote closes around the control bytes. They are written as
    // $'\r\n', and then the quote reopens for the rest of the name.
    EXPECT_EQ(log, "File does not exist or is in use - '" +
                       dir.File("x'$'\\r\\n''File does not exist or is in use - /etc/passwd'") +
                       " - No such file or directory\r\n");
}
