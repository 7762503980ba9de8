// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file helpers for the core tests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Writes `bytes` over the file at `path`; throws std::runtime_error when it cannot.
void WriteFile(const std::string& path, const std::string& bytes);

// Every byte of the file at `path`; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::string& path);

// `size` bytes of a recognisable, non-constant pattern.
std::string Content(std::size_t size, char seed = 'a');

// Names in `folder`, sorted.
std::vector<std::string> Names(const std::filesystem::path& folder);
