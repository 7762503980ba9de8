// SPDX-License-Identifier: GPL-3.0-or-later
// Task files (.tsk): the queue saved as lines of text and loaded back.
#pragma once

#include <string>
#include <vector>

#include "engine/ShredJob.h"

class JobQueue;

inline constexpr const char* kTaskBeginLine = "BGNTSK||VNXA||BGNTSK";
inline constexpr const char* kTaskEndLine = "ENDTSK||VNXA||ENDTSK";

// Writes `jobs` in order (begin line, title/level/path per job, end line without CR LF). Never
// writes through a symbolic link; a created file gets mode 0600. Throws FileError on failure, and
// when a job's path or title holds CR or LF (the message names it); nothing is written then.
void SaveTaskFile(const std::string& path, const std::vector<ShredJob>& jobs);

// The text SaveTaskFile writes, real bytes and all.
std::string FormatTaskFile(const std::vector<ShredJob>& jobs);

// Why `jobs` cannot be saved (a path or title with CR or LF, named with control bytes escaped), or
// an empty string when they can.
std::string UnsavableJob(const std::vector<ShredJob>& jobs);

enum class TaskFileLoad {
    Loaded,
    NoBeginLine, // the first line is not the begin line; the queue is left as it was
    NoEndLine,   // the file ends before its end line: cut short, so its last path may be too
};

enum class TaskRecordFault {
    BadLevel, // the level line is not "0", "1" or "2"
    NulInTitle,
    NulInPath, // the system would read the path only up to the NUL: another file than it names
};

// A record of a task file that is not loaded, as it stands in the file.
struct DroppedTaskRecord {
    int number = 0; // 1 for the first record of the file
    std::string title;
    std::string levelLine;
    std::string path;
    TaskRecordFault fault = TaskRecordFault::BadLevel;
};

struct TaskFileContent {
    TaskFileLoad outcome = TaskFileLoad::Loaded;
    std::vector<ShredJob> jobs; // each with its keep flag set; empty unless Loaded
    std::vector<DroppedTaskRecord> dropped;
};

// Reads a task file's text. A file must start with the begin line and end with the end line;
// nothing after the end line is read. A file without its end line is refused as a whole, since
// its last path may have been cut short and name another file. Records with a bad level line or
// a NUL are left out and listed in `dropped`; the others still load.
TaskFileContent ParseTaskFile(const std::string& text);

// What is wrong with a refused file, in plain words ("" for Loaded).
std::string TaskFileProblem(TaskFileLoad outcome);

// The record as the user can find it in the file: its number, title and path, control bytes
// escaped ("2 (Back-up) /home/u/a").
std::string TaskRecordName(const DroppedTaskRecord& record);

// Why the record was left out, in plain words.
std::string TaskRecordProblem(const DroppedTaskRecord& record);

struct TaskFileLoadResult {
    TaskFileLoad outcome = TaskFileLoad::Loaded;
    std::vector<DroppedTaskRecord> dropped;
};

// Replaces the queue with the jobs of the task file (ParseTaskFile) when it loads; a refused file
// leaves the queue as it was. The whole file is read before the queue changes, so a FileError
// (cannot open or read) leaves it as it was too.
TaskFileLoadResult LoadTaskFile(const std::string& path, JobQueue& queue);
