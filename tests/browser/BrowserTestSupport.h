// SPDX-License-Identifier: GPL-3.0-or-later
// File helpers for the browser tests; temporary folders and guards come from tests/support.
#pragma once

#include "support/EnvGuard.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace browsertest {

inline void writeFile(const std::filesystem::path& file, const std::string& content = "x") {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace browsertest
