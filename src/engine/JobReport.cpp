// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a job's report.
#include "engine/JobReport.h"

#include <cerrno>

#include "engine/ShredFile.h"
#include "platform/FileOps.h"

namespace {

// JobStatusText uses this for a refused report whose reason has no text of its own: Missing,
// InUse, None and any other reason it does not list.
constexpr const char* kOpenFailedText = "Error: File does not exist or is in use by another program!";

// RefusedReport also files no_such_device and no_such_device_or_address under NotRegularFile, and
// both end up in this last text.
const char* notRegularKind(const std::error_code& error) {
    if (error == std::errc::too_many_symbolic_link_levels)
        return "a symbolic link";
    if (error == std::errc::is_a_directory)
        return "a folder";
    return "a device, FIFO or socket";
}

// Only a non-empty reason adds the " - " separator, so a report without a reason text never gets a
// trailing dash.
std::string withReason(std::string line, const std::string& reason) {
    if (!reason.empty())
        line += " - " + reason;
    return line;
}

} // namespace

// The read-only test comes first, so an error it accepts counts as ReadOnly even if it also
// matches a later test, such as permission_denied. An error that matches no test becomes System
// and keeps `error` for the message.
JobReport RefusedReport(std::error_code error) {
    JobReport report;
    report.outcome = JobOutcome::Refused;
    report.error = error;
    if (IsReadOnlyFileError(error))
        report.reason = JobReason::ReadOnly;
    else if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
        report.reason = JobReason::Missing;
    else if (error == std::errc::device_or_resource_busy || error == std::errc::text_file_busy)
        report.reason = JobReason::InUse;
    else if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        report.reason = JobReason::PermissionDenied;
    else if (error == std::errc::too_many_symbolic_link_levels || error == std::errc::is_a_directory ||
             error == std::errc::no_such_device || error == std::errc::no_such_device_or_address)
        report.reason = JobReason::NotRegularFile;
    else if (error == std::errc::filename_too_long)
        report.reason = JobReason::NameTooLong;
    else
        report.reason = JobReason::System;
    return report;
}

// Reasons that the outcome line already says in full read the same way here. None breaks out of
// the switch and yields an empty string.
std::string JobReasonText(const JobReport& report) {
    switch (report.reason) {
    case JobReason::None:
        break;
    case JobReason::Missing:
        return "No such file or directory";
    case JobReason::InUse:
        return "held open by another program";
    case JobReason::ReadOnly:
        return "the file is read-only";
    case JobReason::PermissionDenied:
        return "Permission denied";
    case JobReason::NotRegularFile:
        return std::string("not a regular file but ") + notRegularKind(report.error);
    case JobReason::NameTooLong:
        return "File name too long";
    case JobReason::RemovedDuringShred:
        return "removed by another program during the shred";
    case JobReason::ReplacedDuringShred:
        return "replaced by another file during the shred";
    case JobReason::LengthChanged:
        return "its length changed during the shred";
    case JobReason::System:
        // With a named step the text is the step plus the error, for example "Write failed: No
        // space left on device". Without a step it is the error message alone, and with neither it
        // is empty.
        if (const std::string step = JobStepText(report); !step.empty())
            return report.error ? step + ": " + report.error.message() : step;
        return report.error ? report.error.message() : std::string();
    }
    // Reached for JobReason::None, and for any value outside the enum.
    return {};
}

std::string JobStepText(const JobReport& report) {
    switch (report.step) {
    case JobStep::None:
        return {};
    case JobStep::Write:
        return "Write failed";
    case JobStep::Sync:
        return "Sync failed";
    case JobStep::VerifyMemory:
        return "Verify failed";
    case JobStep::VerifyRead:
        return "Verify read failed";
    case JobStep::Rename:
        return "Rename failed";
    case JobStep::Remove:
        return "Remove failed";
    case JobStep::NameReplaced:
        return "The name now leads to another file";
    case JobStep::ReadStatus:
        return "Reading the file's status failed";
    case JobStep::ResetAttributes:
        return "Resetting the file's attributes failed";
    case JobStep::Truncate:
        return "Truncate failed";
    case JobStep::Close:
        return "Close failed";
    case JobStep::OutOfMemory:
        return "Out of memory";
    case JobStep::Exception:
        // This may be empty. Callers then treat it like JobStep::None, so JobStatusText falls back
        // to "Unexpected failure".
        return report.stepDetail;
    case JobStep::Unexpected:
        return "Unexpected failure";
    case JobStep::WorkerThread:
        return "The worker thread could not be started";
    }
    return {};
}

std::string JobWarningText(const JobReport& report) {
    // The warning applies only to a removed file whose renames stopped early. A kept, failed or
    // refused report gives an empty string even when renamesStopped is set.
    if (report.outcome != JobOutcome::Removed || !report.renamesStopped)
        return {};
    // The rename that found its name taken is the one after those done.
    return "renames stopped after " + std::to_string(report.renames) + " of " + std::to_string(kRenameCount) +
           ": a file named " + RenameName(report.renames) + " is in the way";
}

std::string JobStatusText(const JobReport& report) {
    switch (report.outcome) {
    case JobOutcome::Removed:
    case JobOutcome::Kept:
        // A kept file shares the removed file's text, so the status line does not tell the two
        // apart.
        return "Successfully Removed!";
    case JobOutcome::Aborted:
        return "Error: Aborted by user!";
    case JobOutcome::Changed:
        return "Error: The file changed while it was being shredded!";
    case JobOutcome::Unverified:
        return "Error: Verification failed - the disk does not hold what was written!";
    case JobOutcome::Refused:
        // Missing, InUse and None share the generic open-failed text. System adds the system's
        // message, for example "Error: Cannot open the file - Input/output error!".
        switch (report.reason) {
        case JobReason::ReadOnly:
            return "Error: File is read-only!";
        case JobReason::PermissionDenied:
            return "Error: Permission denied!";
        case JobReason::NotRegularFile:
            return "Error: Not a regular file (link, folder or device)!";
        case JobReason::NameTooLong:
            return "Error: File name too long!";
        case JobReason::System:
            return "Error: Cannot open the file - " + report.error.message() + "!";
        default:
            return kOpenFailedText;
        }
    // Failed falls through to the switches below, and so does any outcome value outside the enum.
    case JobOutcome::Failed:
        break;
    }
    // A file removed or replaced by another program gets its own text, whatever step and error the
    // report holds.
    switch (report.reason) {
    case JobReason::RemovedDuringShred:
        return "Error: The file was removed by another program during the shred!";
    case JobReason::ReplacedDuringShred:
        return "Error: The file was replaced by another file during the shred!";
    default:
        break;
    }
    const std::string step = JobStepText(report);
    // The step and the error are joined with " - ", for example "Error: Sync failed - Input/output
    // error!". With no step and no error the result is "Error: Unexpected failure!".
    std::string text = "Error: " + (step.empty() ? std::string("Unexpected failure") : step);
    if (report.error)
        text += " - " + report.error.message();
    return text + "!";
}

std::string JobLogLine(const JobReport& report, const std::string& quotedPath) {
    switch (report.outcome) {
    case JobOutcome::Removed:
    case JobOutcome::Kept:
        // An empty line tells the caller that this job writes nothing to the error log.
        return {};
    case JobOutcome::Aborted:
        return "Aborted by user - " + quotedPath;
    case JobOutcome::Changed:
        return "File changed while being shredded - " + quotedPath;
    case JobOutcome::Unverified:
        return "Verification failed - " + quotedPath;
    case JobOutcome::Refused:
        switch (report.reason) {
        case JobReason::ReadOnly:
            return "File is read-only - " + quotedPath;
        case JobReason::PermissionDenied:
            return "Permission denied - " + quotedPath;
        case JobReason::NotRegularFile:
            // The kind is appended directly rather than through withReason, for example "Not a
            // regular file - PATH - a folder".
            return "Not a regular file - " + quotedPath + " - " + notRegularKind(report.error);
        case JobReason::NameTooLong:
            return "File name too long - " + quotedPath;
        case JobReason::Missing:
        case JobReason::InUse:
            // This adds the plain reason, for example "File does not exist or is in use - PATH -
            // held open by another program".
            return withReason("File does not exist or is in use - " + quotedPath, JobReasonText(report));
        default:
            // This covers System, where JobReasonText gives the step and the error message, and
            // None, which gets no suffix.
            return withReason("Cannot open - " + quotedPath, JobReasonText(report));
        }
    case JobOutcome::Failed:
        break;
    }
    switch (report.reason) {
    case JobReason::RemovedDuringShred:
        return "Removed by another program during the shred - " + quotedPath;
    case JobReason::ReplacedDuringShred:
        return "Replaced by another file during the shred - " + quotedPath;
    default:
        // The suffix comes from JobReasonText. For LengthChanged that is "its length changed
        // during the shred". For System it is the failed step and the error, for example "Failed
        // to shred - PATH - Rename failed: Permission denied".
        return withReason("Failed to shred - " + quotedPath, JobReasonText(report));
    }
}
