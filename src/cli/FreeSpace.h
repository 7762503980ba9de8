// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --free-space: overwrites the free space of the file system holding a folder.
#pragma once

#include <string>

#include "engine/WipeLevel.h"

// Fills the free space of the file system holding `folder` with each pass of `level` in nameless
// files (see FillFile), syncs, and gives the space back after every pass, on failure and on a stop
// signal. Says beforehand on stderr how much it will write and, unless `quiet`, shows a progress
// line while stderr is a terminal. Returns the exit status: 0 done, 1 failed, 128 + signal.
int RunFreeSpaceWipe(const std::string& folder, WipeLevel level, bool quiet);
