// How vanexa-shred turns PATH arguments into jobs and tells how each job ended.
#pragma once

#include <ostream>
#include <string>

#include "engine/ShredJob.h"

class JobQueue;

// Adds the jobs of one PATH. A folder (itself, not a link to one) becomes one job per file directly
// inside it, reached through the folder held open since its listing; anything else, a link to a
// folder included, is one file job (the engine refuses links). Returns false, after a message on
// `err`, when a folder cannot be listed.
bool AddPathJobs(JobQueue& queue, const std::string& path, const std::string& title, int level, int keepFlag,
                 std::ostream& err);

// The line printed for a job that ended with `statusText`: the escaped path, ": " and what
// happened. A kept file says it was kept, and a path the system cannot take says it is too long.
std::string JobResultLine(const ShredJob& job, const std::string& statusText);
