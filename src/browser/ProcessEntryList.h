// SPDX-License-Identifier: GPL-3.0-or-later
// The processes of one enumeration, in the order the system reported them.
#pragma once

#include "browser/ProcessEntry.h"

#include <vector>

class ProcessEntryList {
public:
    void Add(ProcessEntry entry) { m_entries.push_back(std::move(entry)); }
    void Clear() noexcept { m_entries.clear(); }

    int GetCount() const noexcept { return static_cast<int>(m_entries.size()); }

    // Throws std::out_of_range for an index outside 0 .. GetCount() - 1.
    const ProcessEntry& GetAt(int index) const;

private:
    std::vector<ProcessEntry> m_entries;
};
