// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the shell tests: whole-file bytes, modes, environment overrides.
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

// Returns nullopt when the file cannot be opened at all, for example when it is missing or is a
// dangling link, so tests can tell an absent file from an empty one; otherwise every byte, read in
// binary mode.
inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    // Makes the parent folders first so tests can write nested paths, and truncates so a shorter
    // write leaves no tail of the old bytes.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline unsigned ModeOf(const std::string& path) {
    struct stat st {};
    // lstat reports a symlink's own mode, not its target's; any failure gives 0, which no test
    // expects as a real mode.
    if (lstat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Sets environment variables for one test and puts the old values back afterwards.
class EnvOverride {
public:
    void Set(const std::string& name, const std::optional<std::string>& value) {
        // Only the first Set of a name records the value it had before the test, so later Sets in
        // the same test leave that saved value alone and the destructor restores it.
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        apply(name, value);
    }
    ~EnvOverride() {
        for (const auto& [name, value] : m_saved)
            apply(name, value);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    // Each name's value from before its first Set; nullopt means the variable was unset and is
    // unset again on destruction.
    std::map<std::string, std::optional<std::string>> m_saved;
};
