// SPDX-License-Identifier: GPL-3.0-or-later
// Task files (.tsk): the queue saved as lines of text and loaded back.
#pragma once

#include <optional>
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

// The jobs of a task file's text, each with keep flag 1, or nullopt when the first line is not the
// begin line. Records whose level line is not "0", "1" or "2", and records holding a NUL, are
// dropped; a missing end line keeps the jobs read so far.
std::optional<std::vector<ShredJob>> ParseTaskFile(const std::string& text);

enum class TaskFileLoad {
    Loaded,
    Invalid, // bad first line; the queue is left as it was
};

// Replaces the queue with the jobs of the task file (ParseTaskFile). The whole
// file is read before the queue changes, so a FileError (cannot open or read) leaves it as it was.
TaskFileLoad LoadTaskFile(const std::string& path, JobQueue& queue);
