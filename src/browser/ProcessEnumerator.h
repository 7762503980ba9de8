// SPDX-License-Identifier: GPL-3.0-or-later
// A way of listing the running processes; RunningProcesses picks one when it is created.
#pragma once

#include "browser/ProcessEntryList.h"

class ProcessEnumerator {
public:
    // `list` is filled by FillProcessList and must outlive the enumerator.
    explicit ProcessEnumerator(ProcessEntryList& list) : m_list(list) {}
    virtual ~ProcessEnumerator() = default;

    ProcessEnumerator(const ProcessEnumerator&) = delete;
    ProcessEnumerator& operator=(const ProcessEnumerator&) = delete;

    // Replaces the list's content with the processes running now. Returns false, leaving the
    // list as it was, when the system's process table cannot be read at all.
    virtual bool FillProcessList() = 0;

protected:
    ProcessEntryList& m_list;
};
