// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary folder for one test.
#include "support/TempDir.h"

#include <stdexcept>

#include <stdlib.h>
#include <sys/stat.h>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vanexa-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    m_path = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Read-only folders and files that a test left behind must not stop the clean-up.
    chmod(m_path.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec))
            chmod(it->path().c_str(), it->is_directory(ec) ? 0700 : 0600);
    std::filesystem::remove_all(m_path, ec);
}
