// SPDX-License-Identifier: GPL-3.0-or-later
// The three shredding levels and their pass counts.
#include "engine/WipeLevel.h"

int PassCount(WipeLevel level) {
    switch (level) {
    case WipeLevel::Fast:
        return 1;
    case WipeLevel::Professional:
        return 8;
    case WipeLevel::Government:
        return 89;
    }
    // Reached only by a value outside the three enumerators, such as one cast from an int; it
    // counts as a single pass, like Fast.
    return 1;
}

std::optional<WipeLevel> WipeLevelFromInt(int value) {
    // Only 0, 1 and 2 map to a level. For example, 3 or -1 give nullopt, so a stored number never
    // becomes a WipeLevel the switches above do not handle.
    if (value < 0 || value > 2)
        return std::nullopt;
    return static_cast<WipeLevel>(value);
}

const char* LevelName(WipeLevel level) {
    switch (level) {
    case WipeLevel::Fast:
        return "Fast";
    case WipeLevel::Professional:
        return "Professional";
    case WipeLevel::Government:
        return "Government";
    }
    // The same fallback as PassCount: an out-of-range value is named Fast.
    return "Fast";
}
