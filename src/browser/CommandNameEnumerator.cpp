// SPDX-License-Identifier: GPL-3.0-or-later
// Lists processes by the name they were started under.
#include "browser/CommandNameEnumerator.h"

#include "platform/ProcFs.h"

#include <cstdint>
#include <vector>

CommandNameEnumerator::CommandNameEnumerator(ProcessEntryList& list, std::string procRoot)
    : ProcessEnumerator(list), m_strProcRoot(std::move(procRoot)) {}

bool CommandNameEnumerator::FillProcessList() {
    std::vector<std::uint32_t> ids;
    if (ListProcessIds(m_strProcRoot, ids))
        return false;
    m_list.Clear();
    for (const auto id : ids) {
        std::string name;
        if (ReadProcessCommandName(m_strProcRoot, id, name))
            continue;                                  // gone since the listing
        m_list.Add(ProcessEntry(std::move(name), id)); // empty for kernel threads
    }
    return true;
}
