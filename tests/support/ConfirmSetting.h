// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the desktop program's settings file as a script would, to switch the question before
// shredding off (or on) for tests that drive the windows without answering it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// `configHome` is the test's XDG_CONFIG_HOME.
inline void WriteConfirmSetting(const std::string& configHome, bool confirm) {
    std::filesystem::create_directories(configHome + "/vanexa");
    std::ofstream(configHome + "/vanexa/vanexa.conf", std::ios::trunc)
        << "[General]\nconfirmBeforeShredding=" << (confirm ? "true" : "false") << "\n";
}
