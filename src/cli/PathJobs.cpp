// How vanexa-shred turns PATH arguments into jobs and tells how each job ended.
#include "cli/PathJobs.h"

#include <vector>

#include "platform/Directory.h"
#include "platform/QuotedName.h"
#include "queue/JobQueue.h"

namespace {
// The engine's status texts that JobResultLine matches exactly; any other text is printed
// unchanged.
constexpr const char* kRemovedText = "Successfully Removed!";
constexpr const char* kKeptText = "Successfully Wiped and Kept!";
constexpr const char* kOpenFailedText = "Error: File does not exist or is in use by another program!";
constexpr const char* kTooLongText = "Error: File name too long!";
} // namespace

bool AddPathJobs(JobQueue& queue, const std::string& path, const std::string& title, int level, int keepFlag,
                 std::ostream& err) {
    // A link to a folder fails this test and so becomes one file job.
    if (!IsFolderNotLink(path)) {
        queue.AddJob(title, level, keepFlag, path);
        return true;
    }
    std::shared_ptr<const HeldFolder> folder;
    std::vector<std::string> names;
    std::error_code error = HeldFolder::Open(path, folder);
    if (!error)
        error = folder->List(ListKind::Files, names);
    // A failed open skips the listing; either error prints one line and queues no job for this
    // PATH.
    if (error) {
        err << "vanexa-shred: " << QuoteName(path) << ": " << error.message() << "\n";
        return false;
    }
    // Only names directly inside the folder become jobs; an empty folder adds none and still
    // returns true.
    for (const auto& name : names) {
        ShredJob job;
        job.title = title;
        job.path = JoinPath(path, name);
        job.level = level;
        job.keepFlag = keepFlag;
        job.folder = folder;
        queue.AddJob(std::move(job));
    }
    return true;
}

std::string JobResultLine(const ShredJob& job, const std::string& statusText) {
    std::string text = statusText;
    // With keepFlag 1, "Successfully Removed!" prints as "Successfully Wiped and Kept!"; an open
    // failure on a path PathTooLong rejects reads as too long.
    if (job.keepFlag == 1 && text == kRemovedText)
        text = kKeptText;
    else if (text == kOpenFailedText && PathTooLong(job.path))
        text = kTooLongText;
    return QuoteName(job.path) + ": " + text;
}
