// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: reads the command line and runs the main window for the whole program.
#pragma once

#include <string>
#include <vector>

class CVanexaApp {
public:
    // `argv[0]` is the program; the words after it are the command line (see
    // CVanexaCommandLineInfo). Builds the shell path list, runs the main window modally in
    // right-click mode when the list is not empty, and returns once the main window has ended.
    // Always false: the program ends when it returns. Needs a QApplication.
    bool InitInstance(int argc, const char* const* argv);
    bool InitInstance(const std::vector<std::string>& words);
};
