// SPDX-License-Identifier: GPL-3.0-or-later
// Lists processes by the name they were started under, which every user can see.
#pragma once

#include "browser/ProcessEnumerator.h"

#include <string>

// Reads the first element of each process's command line: the program path or name it was
// started as. Used where executables cannot be read; it lists other users' processes too.
// The kernel's short thread name is not used: it is cut at 15 characters and Firefox renames
// its main thread.
class CommandNameEnumerator : public ProcessEnumerator {
public:
    // `procRoot` is where the process table is read, normally the system's /proc.
    CommandNameEnumerator(ProcessEntryList& list, std::string procRoot);

    bool FillProcessList() override;

private:
    std::string m_strProcRoot;
};
