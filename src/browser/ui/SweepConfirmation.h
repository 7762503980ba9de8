// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before the TraceSweep run cleans and shreds a browser's traces.
#pragma once

#include "engine/WipeLevel.h"

#include <string>
#include <vector>

class QWidget;

struct SweepChoice {
    bool siteHistory = false, formInfo = false, cookies = false, cache = false;
    WipeLevel level = WipeLevel::Fast;
    int queuedJobs = 0;                      // jobs already in the queue, which the run shreds too
    std::string browser = "Mozilla Firefox"; // the chosen browser's product name; empty for several
};

// The question: which traces, of how many profiles (the first few named), the level with its
// passes, what happens to them, the queued jobs that run too, and that it cannot be undone.
std::string SweepConfirmationText(const SweepChoice& choice, const std::vector<std::string>& profileNames);

// Asks over `parent` (see ConfirmShredding) for the user's Firefox profiles as found now; true to
// go on. Nothing to clean and nothing queued asks nothing.
bool ConfirmSweep(QWidget* parent, const SweepChoice& choice);
// The same for the profile folders `profiles` (each ending in "/") of the browsers chosen.
bool ConfirmSweep(QWidget* parent, const SweepChoice& choice, const std::vector<std::string>& profiles);
