// SPDX-License-Identifier: GPL-3.0-or-later
// Guards that put the environment and the current directory back when a test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <stdlib.h>

// Sets (or unsets, with nullopt) one environment variable and puts it back afterwards.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Puts the process's current directory back when the test ends.
class CwdGuard {
public:
    CwdGuard() : m_old(std::filesystem::current_path()) {}
    ~CwdGuard() {
        std::error_code ignored;
        std::filesystem::current_path(m_old, ignored);
    }
    CwdGuard(const CwdGuard&) = delete;
    CwdGuard& operator=(const CwdGuard&) = delete;

private:
    std::filesystem::path m_old;
};
