// SPDX-License-Identifier: GPL-3.0-or-later
// The three shredding levels and their pass counts.
#pragma once

#include <optional>

// Stored by this value in the queue, in task files and in rcm.cfg; shown by its name.
enum class WipeLevel : int { Fast = 0, Professional = 1, Government = 2 };

// Number of overwrite passes of `level`: 1, 8 or 89.
int PassCount(WipeLevel level);

// The level stored as `value` (0..2), or nullopt for any other number.
std::optional<WipeLevel> WipeLevelFromInt(int value);

// The level's name, as every window shows it: "Fast", "Professional", "Government".
const char* LevelName(WipeLevel level);
