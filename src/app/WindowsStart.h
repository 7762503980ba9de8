// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's start hands its windows. The start is Qt-free; the windows are a library it
// loads afterwards, so that a right-click run is shredding while Qt loads.
#pragma once

#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "queue/EarlyRun.h"

struct WindowsStart {
    char* program = nullptr;        // argv[0]
    std::vector<std::string> words; // the command line, the program first
    HandOverOutcome instance;       // what ReachRunningInstance answered
    EarlyRun* early = nullptr;      // the right-click run begun before the windows, if any
};

// The windows library's entry point: runs the windows for `start` until the program ends and
// returns its exit status.
inline constexpr const char* kWindowsEntry = "VanexaWindowsMain";
using WindowsEntry = int (*)(WindowsStart& start);
