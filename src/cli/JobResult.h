// SPDX-License-Identifier: GPL-3.0-or-later
// How vanexa-shred tells how each job ended.
#pragma once

#include <string>

#include "engine/JobReport.h"
#include "engine/ShredJob.h"

// The line printed for a job that ended with `report`: the escaped path, ": " and what happened.
// A kept file says it was kept.
std::string JobResultLine(const ShredJob& job, const JobReport& report);
