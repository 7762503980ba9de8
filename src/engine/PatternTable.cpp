// SPDX-License-Identifier: GPL-3.0-or-later
// The 97 ready-made overwrite blocks.
#include "engine/PatternTable.h"

#include <ctime>
#include <initializer_list>

namespace {

// A 15-bit linear congruential generator (the classic C runtime constants). Only the output range
// and the seeding matter; the sequence itself is not part of any contract.
class Generator {
public:
    explicit Generator(unsigned seed) : m_state(seed) {}
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state;
};

void fillConstant(Block& block, std::uint8_t value) {
    block.fill(value);
}

// Each byte drawn separately, from byte 0 to byte 1023.
void fillRandom(Block& block, Generator& generator) {
    for (auto& byte : block)
        byte = RandomByte(generator.Next());
}

// Three-byte Gutmann patterns, one single-byte block per pattern byte.
constexpr std::uint8_t kPattern924[] = {0x92, 0x49, 0x24, 0x49, 0x24, 0x92, 0x24, 0x92, 0x49};
constexpr std::uint8_t kPattern6DB[] = {0x6D, 0xB6, 0xDB, 0xB6, 0xDB, 0x6D, 0xDB, 0x6D, 0xB6};

} // namespace

const Block& PatternTable::BlockFor(WipeLevel level, int pass) const {
    const auto index = static_cast<std::size_t>(pass);
    return level == WipeLevel::Government ? longSet.at(index) : shortSet.at(index);
}

std::uint8_t RandomByte(int r) {
    return static_cast<std::uint8_t>(255 * r / 32767);
}

void BuildPatternTable(PatternTable& table) {
    BuildPatternTable(table, static_cast<unsigned>(std::time(nullptr)));
}

void BuildPatternTable(PatternTable& table, unsigned seed) {
    Generator generator(seed);
    auto& s = table.shortSet;
    fillConstant(s[0], 0x00);
    fillConstant(s[1], 0xFF);
    for (std::size_t i = 2; i <= 5; ++i)
        fillRandom(s[i], generator);
    fillConstant(s[6], 0xFF);
    fillConstant(s[7], 0x00);

    auto& l = table.longSet;
    for (std::size_t i = 0; i <= 3; ++i)
        fillRandom(l[i], generator);
    std::size_t next = 4;
    for (std::uint8_t v : std::initializer_list<std::uint8_t>{0x55, 0x55, 0x55, 0xAA, 0xAA, 0xAA})
        fillConstant(l[next++], v);
    for (std::uint8_t v : kPattern924)
        fillConstant(l[next++], v);
    for (unsigned v = 0x00; v <= 0xFF; v += 0x11)
        for (int copy = 0; copy < 3; ++copy)
            fillConstant(l[next++], static_cast<std::uint8_t>(v));
    for (std::uint8_t v : kPattern924)
        fillConstant(l[next++], v);
    for (std::uint8_t v : kPattern6DB)
        fillConstant(l[next++], v);
    for (; next <= 88; ++next)
        fillRandom(l[next], generator);
}

const PatternTable& RunPatternTable() {
    static const PatternTable table = [] {
        PatternTable built;
        BuildPatternTable(built);
        return built;
    }();
    return table;
}
