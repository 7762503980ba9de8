// SPDX-License-Identifier: GPL-3.0-or-later
// The running processes, and whether one of them runs a given executable.
#pragma once

#include "browser/ProcessEntryList.h"
#include "browser/ProcessEnumerator.h"
#include "platform/ProcFs.h"

#include <memory>
#include <string>

enum class ProcessStrategy {
    Automatic,   // executables when they can be read, else command names, else none
    Executable,  // ExecutableEnumerator
    CommandName, // CommandNameEnumerator
    None,        // nothing can be listed
};

// Holds the latest process list and the one way of listing chosen when it was created.
// Used from one thread only.
class RunningProcesses {
public:
    // Chooses the strategy once. `procRoot` is where the process table is read; tests pass a
    // tree of their own.
    explicit RunningProcesses(ProcessStrategy strategy = ProcessStrategy::Automatic,
                              const std::string& procRoot = kProcRoot);

    RunningProcesses(const RunningProcesses&) = delete;
    RunningProcesses& operator=(const RunningProcesses&) = delete;

    // The strategy in use (never Automatic).
    ProcessStrategy GetStrategy() const noexcept { return m_nStrategy; }

    // Lists the processes running now. Without a strategy, or when listing fails, the list
    // is left empty.
    void Refresh();

    int GetCount() const noexcept { return m_list.GetCount(); }

    // Throws std::out_of_range for an index outside 0 .. GetCount() - 1.
    const ProcessEntry& GetAt(int index) const { return m_list.GetAt(index); }

    // The file name of the executable of entry `index`; throws like GetAt.
    std::string GetFileName(int index) const { return GetAt(index).GetFileName(); }

    // Refreshes, then answers whether any listed file name, lower-cased, equals `name`
    // exactly. `name` is compared as given, so callers pass it in lower case.
    bool IsProcessRunning(const std::string& name);

private:
    ProcessEntryList m_list;
    std::unique_ptr<ProcessEnumerator> m_pEnumerator;
    ProcessStrategy m_nStrategy = ProcessStrategy::None;
};
