// SPDX-License-Identifier: GPL-3.0-or-later
// How vanexa-shred tells how each job ended.
#include "cli/JobResult.h"

#include "platform/QuotedName.h"

std::string JobResultLine(const ShredJob& job, const JobReport& report) {
    const std::string text =
        report.outcome == JobOutcome::Kept ? std::string("Successfully Wiped and Kept!") : JobStatusText(report);
    return QuoteName(job.path) + ": " + text;
}
