// SPDX-License-Identifier: GPL-3.0-or-later
// Lists processes by the executable file each one runs.
#include "browser/ExecutableEnumerator.h"

#include "platform/ProcFs.h"

#include <cstdint>
#include <vector>

ExecutableEnumerator::ExecutableEnumerator(ProcessEntryList& list, std::string procRoot)
    : ProcessEnumerator(list), m_strProcRoot(std::move(procRoot)) {}

bool ExecutableEnumerator::FillProcessList() {
    std::vector<std::uint32_t> ids;
    if (ListProcessIds(m_strProcRoot, ids))
        return false;
    m_list.Clear();
    // Every process is looked at: a fixed cap would let a browser with a high ID go unseen.
    for (const auto id : ids) {
        std::string path;
        if (ReadProcessExecutable(m_strProcRoot, id, path))
            continue; // not ours to inspect, a kernel thread, or gone since the listing
        m_list.Add(ProcessEntry(std::move(path), id));
    }
    return true;
}
