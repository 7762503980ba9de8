// SPDX-License-Identifier: GPL-3.0-or-later
// How vanexa-shred tells how each job ended.
#pragma once

#include <string>

#include "engine/ShredJob.h"

// The line printed for a job that ended with `statusText`: the escaped path, ": " and what
// happened. A kept file says it was kept, and a path the system cannot take says it is too long.
std::string JobResultLine(const ShredJob& job, const std::string& statusText);
