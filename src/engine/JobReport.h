// SPDX-License-Identifier: GPL-3.0-or-later
// How one job ended, as the engine hands it to whoever watches: the desktop's status and error log
// and vanexa-shred's lines are all built from it, never parsed back from a text.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

enum class JobOutcome {
    Removed,    // overwritten, emptied, renamed and removed
    Kept,       // overwritten and emptied, kept under its name as asked
    Refused,    // not touched: the probe refused it
    Failed,     // a step after the probe failed; `step` and `error` say which and why
    Aborted,    // stopped by the user: the file keeps its name and length
    Changed,    // its length changed while it was overwritten: left in place, not emptied
    Unverified, // the read-back differs from the last pass: left in place
};

enum class JobReason {
    None,
    Missing,          // nothing at the path
    InUse,            // another program holds it open
    ReadOnly,         // no write bit for anyone
    PermissionDenied, // the system refused access
    NotRegularFile,   // a link, folder, device, FIFO or socket; `error` tells which
    NameTooLong,
    RemovedDuringShred,  // another program removed (or moved) it while it was shredded
    ReplacedDuringShred, // its name now leads to another file
    LengthChanged,       // another program wrote to it meanwhile
    System,              // any other failure; `error` holds it
};

// The step of a job that failed after the probe. The engine hands over the value; the words are
// made where they are shown (JobStepText in English for vanexa-shred, the desktop's own texts).
enum class JobStep {
    None,            // no step named
    Write,           // writing a pass
    Sync,            // flushing to the disk
    VerifyMemory,    // no memory for the read-back
    VerifyRead,      // reading back the last pass
    Rename,          // a throw-away rename
    Remove,          // removing the renamed file
    NameReplaced,    // the name now leads to another file
    ReadStatus,      // reading the file's status
    ResetAttributes, // resetting the file's attributes
    Truncate,        // emptying the file
    Close,           // closing the file
    OutOfMemory,     // the job ran out of memory
    Exception,       // something the job threw; `stepDetail` holds its text
    Unexpected,      // something else the job threw
    WorkerThread,    // the worker thread could not be started
};

struct JobReport {
    JobOutcome outcome = JobOutcome::Failed;
    JobReason reason = JobReason::None;
    std::error_code error;        // the system's error where there is one
    JobStep step = JobStep::None; // the step that failed, for Failed
    std::string stepDetail;       // the text of what the job threw, for JobStep::Exception
    int passesDone = 0;           // whole passes written and synced
    int passes = 0;               // passes of the job's level
    std::uint64_t bytesWritten = 0;
    std::uint64_t length = 0; // the file's length when it was opened
    int renames = 0;          // throw-away renames done
    // The renames stopped early because a throw-away name was taken by a file that is not ours.
    bool renamesStopped = false;
};

// The step in English words ("Write failed"); empty for JobStep::None.
std::string JobStepText(const JobReport& report);

// The status text of a job that ended with `report` ("Successfully Removed!", "Error: ...!").
std::string JobStatusText(const JobReport& report);

// The error-log line of `report` for the already escaped path, without line end: "PREFIX - PATH"
// and " - reason" where one is known. Empty for a job that needs no line.
std::string JobLogLine(const JobReport& report, const std::string& quotedPath);

// The warning of a removed file whose renames stopped early, in plain words, without path or line
// end ("renames stopped after 5 of 33: a file named ZZZZZZZZ is in the way"); empty for any other
// report.
std::string JobWarningText(const JobReport& report);

// The reason alone in plain words ("No such file or directory", "held open by another program"),
// or empty when there is none beyond the outcome.
std::string JobReasonText(const JobReport& report);

// The report of a file the probe refused with `error`.
JobReport RefusedReport(std::error_code error);
