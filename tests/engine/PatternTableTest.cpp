// SPDX-License-Identifier: GPL-3.0-or-later
// The overwrite blocks: contents, draw order and seeding.
#include <ctime>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PatternTable.h"

namespace {

// Scans every byte and returns at the first one that differs, so a single stray byte anywhere in
// the block makes the check fail.
bool allBytes(const Block& block, std::uint8_t value) {
    for (auto b : block)
        if (b != value)
            return false;
    return true;
}

// The generator the table is documented to use: 15-bit output of the classic C runtime LCG.
std::vector<std::uint8_t> expectedRandomBytes(unsigned seed, std::size_t count) {
    // The state is a 32-bit unsigned value, so the multiply-add below wraps modulo 2^32, and the
    // sequence depends on that wrap.
    std::uint32_t state = seed;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 214013u + 2531011u;
        // Keeps bits 16 to 30 of the state, so r always lies in 0..32767, the same range
        // RandomByte is tested over.
        const int r = static_cast<int>((state >> 16) & 0x7FFF);
        // Scales r onto 0..255 with integer division, which truncates. For example, r = 16384
        // gives 255 * 16384 / 32767 = 4177920 / 32767 = 127.
        bytes.push_back(static_cast<std::uint8_t>(255 * r / 32767));
    }
    return bytes;
}

} // namespace

// The cases pin the edges of 255 * r / 32767. r = 128 gives 32640 / 32767 = 0, while r = 129 gives
// 32895 / 32767 = 1, so byte 0 takes 129 inputs. r = 32766 still truncates to 254, and only r =
// 32767 reaches 255.
TEST(RandomByte, MapsTheFifteenBitRangeOntoBytes) {
    const struct {
        int r;
        int byte;
    } cases[] = {{0, 0}, {128, 0}, {129, 1}, {16384, 127}, {32766, 254}, {32767, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(RandomByte(c.r), c.byte) << "r = " << c.r;
}

// The integer form of a level accepts only 0, 1 and 2. Anything outside that range, on either
// side, yields an empty optional rather than a clamped level.
TEST(WipeLevel, PassCountsAndStoredValues) {
    EXPECT_EQ(PassCount(WipeLevel::Fast), 1);
    EXPECT_EQ(PassCount(WipeLevel::Professional), 8);
    EXPECT_EQ(PassCount(WipeLevel::Government), 89);
    EXPECT_EQ(WipeLevelFromInt(0), WipeLevel::Fast);
    EXPECT_EQ(WipeLevelFromInt(2), WipeLevel::Government);
    EXPECT_FALSE(WipeLevelFromInt(-1).has_value());
    EXPECT_FALSE(WipeLevelFromInt(3).has_value());
}

// The seed does not matter here, because every block checked is a constant block. The random ones
// are checked against the generator in the draw-order test.
TEST(PatternTable, ConstantBlocksHoldTheirValueInAll1024Bytes) {
    PatternTable table;
    BuildPatternTable(table, 7);
    // In the short set, indices 0, 1, 6 and 7 are constant fills. Indices 2 to 5 are random and
    // belong to the draw order below.
    EXPECT_TRUE(allBytes(table.shortSet[0], 0x00));
    EXPECT_TRUE(allBytes(table.shortSet[1], 0xFF));
    EXPECT_TRUE(allBytes(table.shortSet[6], 0xFF));
    EXPECT_TRUE(allBytes(table.shortSet[7], 0x00));

    // longSet[4] to longSet[84], written out as the Gutmann pass list.
    const std::uint8_t longValues[] = {
        0x55, 0x55, 0x55, 0xAA, 0xAA, 0xAA,                                     // 4..9
        0x92, 0x49, 0x24, 0x49, 0x24, 0x92, 0x24, 0x92, 0x49,                   // 10..18
        0x00, 0x00, 0x00, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x33, 0x33, 0x33, //
        0x44, 0x44, 0x44, 0x55, 0x55, 0x55, 0x66, 0x66, 0x66, 0x77, 0x77, 0x77, //
        0x88, 0x88, 0x88, 0x99, 0x99, 0x99, 0xAA, 0xAA, 0xAA, 0xBB, 0xBB, 0xBB, //
        0xCC, 0xCC, 0xCC, 0xDD, 0xDD, 0xDD, 0xEE, 0xEE, 0xEE, 0xFF, 0xFF, 0xFF, // 19..66
        0x92, 0x49, 0x24, 0x49, 0x24, 0x92, 0x24, 0x92, 0x49,                   // 67..75
        0x6D, 0xB6, 0xDB, 0xB6, 0xDB, 0x6D, 0xDB, 0x6D, 0xB6,                   // 76..84
    };
    // Ties the table to the 81 indices 4..84. An added or dropped value fails at compile time
    // instead of shifting every later comparison by one block.
    static_assert(sizeof longValues == 81);
    // i walks the value table while 4 + i names the block, and the failure message prints the
    // block index, not i.
    for (std::size_t i = 0; i < sizeof longValues; ++i)
        EXPECT_TRUE(allBytes(table.longSet[4 + i], longValues[i])) << "longSet[" << 4 + i << "]";
}

TEST(PatternTable, RandomBlocksAreDrawnByteByByteInTheirOrder) {
    const unsigned seed = 1234567;
    PatternTable table;
    BuildPatternTable(table, seed);
    // The twelve random blocks are filled from one generator stream in this sequence: shortSet
    // 2..5, then longSet 0..3, then longSet 85..88. The sequence matters because each block takes
    // the next kBlockSize bytes of that stream.
    const std::vector<const Block*> order = {&table.shortSet[2], &table.shortSet[3], &table.shortSet[4],
                                             &table.shortSet[5], &table.longSet[0],  &table.longSet[1],
                                             &table.longSet[2],  &table.longSet[3],  &table.longSet[85],
                                             &table.longSet[86], &table.longSet[87], &table.longSet[88]};
    // Draws the whole stream at once, so block b of the order owns bytes b * kBlockSize up to (b +
    // 1) * kBlockSize - 1.
    const auto expected = expectedRandomBytes(seed, order.size() * kBlockSize);
    for (std::size_t b = 0; b < order.size(); ++b) {
        const std::vector<std::uint8_t> actual(order[b]->begin(), order[b]->end());
        const std::vector<std::uint8_t> wanted(expected.begin() + static_cast<long>(b * kBlockSize),
                                               expected.begin() + static_cast<long>((b + 1) * kBlockSize));
        EXPECT_EQ(actual, wanted) << "random block " << b << " of the draw order";
        // A constant fill has one distinct value, so requiring more than 100 distinct bytes also
        // rules out a block filled with a single repeated value.
        EXPECT_GT(std::set<std::uint8_t>(actual.begin(), actual.end()).size(), 100u) << "not a repeated byte";
    }
}

// Equal seeds must give identical tables. Seeds one apart must differ at least in the first and
// last random blocks of the draw order.
TEST(PatternTable, SeedingWithTheSecondDecidesTheRandomBlocks) {
    PatternTable a, b, c;
    BuildPatternTable(a, 1700000000);
    BuildPatternTable(b, 1700000000);
    BuildPatternTable(c, 1700000001);
    EXPECT_EQ(a.shortSet, b.shortSet);
    EXPECT_EQ(a.longSet, b.longSet);
    EXPECT_NE(a.shortSet[2], c.shortSet[2]);
    EXPECT_NE(a.longSet[88], c.longSet[88]);

    // The unseeded form uses the current time in whole seconds.
    const auto before = static_cast<unsigned>(std::time(nullptr));
    PatternTable now;
    BuildPatternTable(now);
    const auto after = static_cast<unsigned>(std::time(nullptr));
    PatternTable atBefore, atAfter;
    BuildPatternTable(atBefore, before);
    BuildPatternTable(atAfter, after);
    EXPECT_TRUE(now.longSet == atBefore.longSet || now.longSet == atAfter.longSet);
}

// Comparing addresses, not contents, proves BlockFor returns a reference to the exact slot. Fast
// and Professional both index the short set, and Government maps pass j to longSet[j] for all 89
// passes.
TEST(PatternTable, BlockForPicksTheSetOfTheLevel) {
    PatternTable table;
    BuildPatternTable(table, 3);
    EXPECT_EQ(&table.BlockFor(WipeLevel::Fast, 0), &table.shortSet[0]);
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(&table.BlockFor(WipeLevel::Professional, j), &table.shortSet[static_cast<std::size_t>(j)]);
    for (int j = 0; j < 89; ++j)
        EXPECT_EQ(&table.BlockFor(WipeLevel::Government, j), &table.longSet[static_cast<std::size_t>(j)]);
}
