// SPDX-License-Identifier: GPL-3.0-or-later
// How vanexa-shred tells how each job ended.
#include "cli/JobResult.h"

#include "platform/Directory.h"
#include "platform/QuotedName.h"

namespace {
constexpr const char* kRemovedText = "Successfully Removed!";
constexpr const char* kKeptText = "Successfully Wiped and Kept!";
constexpr const char* kOpenFailedText = "Error: File does not exist or is in use by another program!";
constexpr const char* kTooLongText = "Error: File name too long!";
} // namespace

std::string JobResultLine(const ShredJob& job, const std::string& statusText) {
    std::string text = statusText;
    if (job.keepFlag == 1 && text == kRemovedText)
        text = kKeptText;
    else if (text == kOpenFailedText && PathTooLong(job.path))
        text = kTooLongText;
    return QuoteName(job.path) + ": " + text;
}
