// SPDX-License-Identifier: GPL-3.0-or-later
// One process of a process listing.
#include "browser/ProcessEntry.h"

#include "platform/Directory.h"

ProcessEntry::ProcessEntry(std::string path, std::uint32_t processId)
    : m_strPath(std::move(path)), m_nProcessId(processId) {}

std::string ProcessEntry::GetFileName() const {
    return FileNameOf(m_strPath);
}
