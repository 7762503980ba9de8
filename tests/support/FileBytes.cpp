// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file helpers for the core tests.
#include "support/FileBytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked once after the write: a file that cannot be opened leaves the stream failed, so this
    // one test catches both that and a write that fails.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    // Reads every byte to end of file through stream-buffer iterators; an empty file gives an
    // empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Content(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    // Byte i is seed plus i mod 23, so with the default seed 'a' the bytes run 'a' to 'w' and then
    // repeat.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + static_cast<char>(i % 23));
    return bytes;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields entries in no set order, so tests can compare with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
