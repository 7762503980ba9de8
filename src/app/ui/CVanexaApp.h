// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: reads the command line and runs the main window for the whole program.
#pragma once

#include "app/SingleInstance.h"
#include "queue/EarlyRun.h"

#include <string>
#include <vector>

class CVanexaApp {
public:
    // `argv[0]` is the program; the words after it are the command line (see
    // CVanexaCommandLineInfo). Builds the shell path list, runs the main window modally in
    // right-click mode when the list is not empty, and returns once the main window has ended.
    // Always false: the program ends when it returns. Needs a QApplication.
    // `instance` is what ReachRunningInstance (app/EarlyStart.h) answered; a Serve outcome makes the right-click run
    // listen for the paths of later starts. `early`, when not null, is the right-click run that
    // StartRunBeforeWindows began for these words: the window takes it over.
    bool InitInstance(int argc, const char* const* argv);
    bool InitInstance(const std::vector<std::string>& words, HandOverOutcome instance = {}, EarlyRun* early = nullptr);
};
