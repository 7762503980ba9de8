// Task files (.tsk): the queue saved as lines of text and loaded back.
#pragma once

#include <string>
#include <vector>

#include "engine/ShredJob.h"

class JobQueue;

inline constexpr const char* kTaskBeginLine = "BGNTSK||VNXA||BGNTSK";
inline constexpr const char* kTaskEndLine = "ENDTSK||VNXA||ENDTSK";

// Writes `jobs` in order (begin line, title/level/path per job, end line without CR LF). Never
// writes through a symbolic link; a created file gets mode 0600. Throws FileError on failure.
void SaveTaskFile(const std::string& path, const std::vector<ShredJob>& jobs);

enum class TaskFileLoad {
    Loaded,
    Invalid, // bad first line; the queue is left as it was
};

// Replaces the queue with the jobs of the task file, each with keep flag 1. Records whose level
// line is not "0", "1" or "2" are dropped; a missing end line keeps the jobs read so far. The whole
// file is read before the queue changes, so a FileError (cannot open or read) leaves it as it was.
TaskFileLoad LoadTaskFile(const std::string& path, JobQueue& queue);
