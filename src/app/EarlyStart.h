// SPDX-License-Identifier: GPL-3.0-or-later
// A right-click start that asks nothing begins shredding before the windows load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "queue/EarlyRun.h"

// Whether the settings file surely turns the question before shredding off: one line
// "confirmBeforeShredding=false" and no other line naming that key. Anything else (no file, another
// value, the key twice, an escaped key) leaves the question to the window, which reads the file
// in full.
bool QuestionSurelyOff(const std::string& settingsFile);

// The run of a right-click start (the program's words, after any hand-over) when it needs no
// question: its jobs are queued at the right-click level and already running. nullptr when the
// start is no right-click run, the question may be on, no display is named, or the settings
// cannot be read; the window then starts the run itself and reports any error.
std::unique_ptr<EarlyRun> StartRunBeforeWindows(const std::vector<std::string>& words);
