// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before any command destroys files, and the setting that turns it off.
#pragma once

#include "queue/ui/ShredTexts.h"

#include <vector>

class QWidget;

// Asks over `parent` whether `items` may be shredded, unless the user chose not to be asked
// (Setting::ConfirmBeforeShredding). Returns true to go on. The buttons are "Shred" and "Cancel",
// Cancel the default one, so that a Return typed ahead changes nothing. "Don't ask again" ticked
// and answered with Shred turns the setting off. Throws FileError when that setting cannot be
// written (the files are then not shredded).
bool ConfirmShredding(QWidget* parent, const std::vector<ShredItem>& items);
// The same for a question of the caller's own words (the TraceSweep run).
bool ConfirmShredding(QWidget* parent, const std::string& text);
