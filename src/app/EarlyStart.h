// SPDX-License-Identifier: GPL-3.0-or-later
// What a start does before the windows load: a right-click start hands its paths to the session's
// running instance, or begins shredding at once when it asks nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "queue/EarlyRun.h"

// The words of a start by the file-manager extension that refused a selection (its reason follows).
bool IsShellErrorStart(const std::vector<std::string>& words);

// For a right-click start: hands the paths to the session's running instance (then this process
// has nothing left to do: Delivered) or makes this process that instance (Serve). Alone for a
// plain start or when no instance can be reached. Runs before the windows load, so a start that
// hands over never loads them nor touches the display.
HandOverOutcome ReachRunningInstance(const std::vector<std::string>& words);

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
