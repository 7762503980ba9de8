// SPDX-License-Identifier: GPL-3.0-or-later
// The running processes, and whether one of them runs a given executable.
#include "browser/RunningProcesses.h"

#include "browser/CommandNameEnumerator.h"
#include "browser/ExecutableEnumerator.h"
#include "platform/ProcFs.h"

#include <cstdint>
#include <vector>

namespace {

ProcessStrategy chooseStrategy(const std::string& procRoot) {
    // Being able to read this program's own executable under `procRoot` is what selects the
    // Executable strategy.
    if (CanReadOwnExecutable(procRoot))
        return ProcessStrategy::Executable;
    std::vector<std::uint32_t> ids;
    if (!ListProcessIds(procRoot, ids))
        return ProcessStrategy::CommandName;
    return ProcessStrategy::None;
}

// ASCII only: the comparison must not depend on the user's locale.
std::string lowerCase(std::string text) {
    // Bytes outside A–Z, UTF-8 ones included, pass unchanged, so "FireFox" becomes "firefox" in
    // any locale.
    for (auto& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

RunningProcesses::RunningProcesses(ProcessStrategy strategy, const std::string& procRoot) {
    // Automatic is resolved once here; after the switch m_nStrategy is never Automatic.
    m_nStrategy = strategy == ProcessStrategy::Automatic ? chooseStrategy(procRoot) : strategy;
    switch (m_nStrategy) {
    case ProcessStrategy::Executable:
        m_pEnumerator = std::make_unique<ExecutableEnumerator>(m_list, procRoot);
        break;
    case ProcessStrategy::CommandName:
        m_pEnumerator = std::make_unique<CommandNameEnumerator>(m_list, procRoot);
        break;
    case ProcessStrategy::Automatic:
    // Both leave m_pEnumerator null, so Refresh then only clears the list.
    case ProcessStrategy::None:
        m_nStrategy = ProcessStrategy::None;
        break;
    }
}

void RunningProcesses::Refresh() {
    // Clearing first matters: a FillProcessList that fails leaves the list as it was, which is now
    // empty rather than stale.
    m_list.Clear();
    if (m_pEnumerator)
        m_pEnumerator->FillProcessList();
}

bool RunningProcesses::IsProcessRunning(const std::string& name) {
    Refresh();
    // Only the listed names are lower-cased: `name` "Firefox" never matches, so callers pass
    // "firefox".
    for (int i = 0; i < GetCount(); ++i) {
        if (lowerCase(GetFileName(i)) == name)
            return true;
    }
    return false;
}
