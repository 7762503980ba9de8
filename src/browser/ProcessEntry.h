// SPDX-License-Identifier: GPL-3.0-or-later
// One process of a process listing: its executable's path and its ID.
#pragma once

#include <cstdint>
#include <string>

class ProcessEntry {
public:
    // An empty path stands for a process whose executable was not reported.
    ProcessEntry(std::string path, std::uint32_t processId);

    const std::string& GetPath() const noexcept { return m_strPath; }
    std::uint32_t GetProcessId() const noexcept { return m_nProcessId; }

    // The text after the path's last "/", or the whole path when it has none.
    std::string GetFileName() const;

private:
    std::string m_strPath;
    std::uint32_t m_nProcessId;
};
