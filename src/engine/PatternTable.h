// SPDX-License-Identifier: GPL-3.0-or-later
// The 97 ready-made overwrite blocks: 8 for Fast and Professional, 89 (Gutmann) for Government.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/WipeLevel.h"

inline constexpr std::size_t kBlockSize = 1024;
using Block = std::array<std::uint8_t, kBlockSize>;

// Built once before any shredding starts, read-only afterwards: workers read it without a lock.
struct PatternTable {
    std::array<Block, 8> shortSet{};
    std::array<Block, 89> longSet{};

    // The block of pass `pass` (0-based, below PassCount(level)) of `level`.
    const Block& BlockFor(WipeLevel level, int pass) const;
};

// Maps a 15-bit generator value r (0..32767) to a byte: floor(255 * r / 32767).
std::uint8_t RandomByte(int r);

// Fills both sets; the random blocks come from a 15-bit generator seeded with the current time in
// whole seconds, so two runs started in the same second get the same random bytes.
void BuildPatternTable(PatternTable& table);

// The same with an explicit seed.
void BuildPatternTable(PatternTable& table, unsigned seed);

// The one table of this program run, built on first use: every worker, lane and window shares it,
// so the random blocks are drawn once per run.
const PatternTable& RunPatternTable();
