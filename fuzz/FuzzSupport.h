// SPDX-License-Identifier: GPL-3.0-or-later
// Shared pieces of the fuzz harnesses: a scratch folder for one process and whole-file writes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <stdlib.h>

// A folder under /tmp for this harness process (libFuzzer runs inputs in one process).
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/vanexa-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return pattern;
    }();
    return folder;
}

inline void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

// Stops the run with a message: libFuzzer saves the input that broke the property.
[[noreturn]] inline void PropertyBroken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}
