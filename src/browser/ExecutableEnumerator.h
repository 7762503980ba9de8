// SPDX-License-Identifier: GPL-3.0-or-later
// Lists processes by the executable file each one runs.
#pragma once

#include "browser/ProcessEnumerator.h"

#include <string>

// Reads each process's executable link. Only processes the user may inspect are listed (the
// user's own, or all for a privileged user); kernel threads have no executable and are left out.
class ExecutableEnumerator : public ProcessEnumerator {
public:
    // `procRoot` is where the process table is read, normally the system's /proc.
    ExecutableEnumerator(ProcessEntryList& list, std::string procRoot);

    bool FillProcessList() override;

private:
    std::string m_strProcRoot;
};
