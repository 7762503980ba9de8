// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred: options, job list, the run and its exit status.
#include "cli/ShredCommand.h"
#include "cli/FreeSpace.h"
#include "cli/StorageCheck.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/FirefoxCommand.h"
#include "cli/JobStream.h"
#include "cli/ParallelRun.h"
#include "engine/ShredEngine.h"
#include "engine/WipeLevel.h"
#include "platform/Console.h"
#include "platform/Directory.h"
#include "platform/FileError.h"
#include "platform/QuotedName.h"
#include "queue/JobQueue.h"
#include "queue/TaskFile.h"

namespace {

constexpr const char* kJobTitle = "vanexa-shred";

std::optional<WipeLevel> parseLevel(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "fast" || text == "0")
        return WipeLevel::Fast;
    if (text == "professional" || text == "1")
        return WipeLevel::Professional;
    if (text == "government" || text == "2")
        return WipeLevel::Government;
    return std::nullopt;
}

// A folder (itself, not a link to one) becomes one job per file directly inside it, read as the
// run reaches it; anything else, a link to a folder included, is one file job (the engine refuses
// links).
// A link, also one to a folder, is a file job, which the shredder refuses without following it.
JobSource sourceFor(const std::string& path, int level, int keepFlag, bool recursive, bool crossFileSystems) {
    JobSource source;
    source.path = path;
    source.folder = IsFolderNotLink(path);
    source.recursive = recursive;
    source.crossFileSystems = crossFileSystems;
    source.job = ShredJob{kJobTitle, path, level, keepFlag};
    return source;
}

} // namespace

int RunShredCommand(int argc, char** argv) {
    CLI::App app("Shreds files: overwrites them in place, empties, renames and removes them.", "vanexa-shred");
    std::string levelText = "fast";
    bool keep = false;
    bool quiet = false;
    bool check = false;
    std::string taskFile;
    std::vector<std::string> paths;
    app.add_option("-l,--level", levelText, "fast | professional | government, or 0 | 1 | 2")->capture_default_str();
    app.add_flag("-k,--keep", keep, "wipe and empty the files but keep them (no renames, no removal)");
    app.add_option("-t,--task", taskFile, "also run the jobs of a task file; its jobs keep their files");
    app.add_flag("-q,--quiet", quiet, "no progress output and no warnings");
    app.add_flag("--check", check, "print a storage verdict per PATH, shred nothing");
    int jobs = 0;
    bool verify = false;
    app.add_option("-j,--jobs", jobs, "jobs in flight at once (default: chosen from the work)")
        ->check(CLI::Range(1, 256));
    app.add_flag("--verify", verify, "read the last pass back past the cache and compare");
    std::string freeSpaceFolder;
    app.add_option("--free-space", freeSpaceFolder, "wipe the free space of the file system holding DIR")
        ->type_name("DIR");
    bool recursive = false;
    bool crossFileSystems = false;
    auto* recursiveFlag = app.add_flag("-r,--recursive", recursive,
                                       "a folder PATH becomes every file of its tree; emptied folders are removed");
    app.add_flag("--cross-file-systems", crossFileSystems, "with -r, also enter folders on other file systems")
        ->needs(recursiveFlag);
    app.add_option("PATH", paths, "files, or folders whose files are shredded");
    FirefoxOption firefox;
    firefox.Register(app);
    app.set_version_flag("--version", VANEXA_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitUsage;
    }
    const auto level = parseLevel(levelText);
    if (!level) {
        std::cerr << "vanexa-shred: unknown level \"" << levelText << "\"\n" << app.help();
        return kExitUsage;
    }
    if (const std::string error = firefox.Validate(); !error.empty()) {
        std::cerr << "vanexa-shred: " << error << "\n";
        return kExitUsage;
    }
    if (!freeSpaceFolder.empty()) {
        if (!paths.empty() || !taskFile.empty() || check || firefox.Enabled()) {
            std::cerr << "vanexa-shred: --free-space runs on its own, without PATH, --task, --check or --firefox\n";
            return kExitUsage;
        }
        return RunFreeSpaceWipe(freeSpaceFolder, *level, quiet);
    }
    if (paths.empty() && taskFile.empty() && !firefox.Enabled()) {
        std::cerr << "vanexa-shred: no PATH given\n" << app.help();
        return kExitUsage;
    }
    if (check)
        return RunStorageCheck(paths, std::cout);
    // As rm does: the whole tree of the root folder is never what was meant.
    for (const auto& path : paths) {
        if (recursive && IsRootFolder(path)) {
            std::cerr << "vanexa-shred: " << QuoteName(path)
                      << ": refusing to shred the whole tree of the root folder\n";
            return kExitUsage;
        }
    }

    // The task file is read before any job runs: a bad one (also one cut short) stops everything;
    // a record left out is named, and the run ends with status 1.
    ShredEngine taskEngine;
    JobQueue taskJobs(taskEngine);
    bool anyFailed = false;
    if (!taskFile.empty()) {
        try {
            const TaskFileLoadResult loaded = LoadTaskFile(taskFile, taskJobs);
            if (loaded.outcome != TaskFileLoad::Loaded) {
                std::cerr << "vanexa-shred: " << QuoteName(taskFile) << ": Invalid Task File! ("
                          << TaskFileProblem(loaded.outcome) << "); nothing was shredded\n";
                return kExitUsage;
            }
            for (const DroppedTaskRecord& record : loaded.dropped)
                std::cerr << "vanexa-shred: " << QuoteName(taskFile) << ": task record " << TaskRecordName(record)
                          << " left out: " << TaskRecordProblem(record) << "\n";
            anyFailed = !loaded.dropped.empty();
        } catch (const FileError& e) {
            std::cerr << "vanexa-shred: " << QuoteName(e.fileName()) << ": " << e.cause() << "\n";
            return kExitUsage;
        }
    }

    const int levelValue = static_cast<int>(*level);
    std::vector<JobSource> sources;
    for (const auto& path : paths)
        sources.push_back(sourceFor(path, levelValue, keep ? 1 : 0, recursive, crossFileSystems));
    for (const auto& job : taskJobs.Jobs())
        sources.push_back(JobSource{job.path, false, job});
    // Firefox's traces are queued after the task file's jobs; the profiles stay locked until the
    // run has ended.
    JobQueue firefoxJobs(taskEngine);
    if (firefox.Enabled())
        anyFailed |= !firefox.Queue(firefoxJobs, levelValue);
    for (const auto& job : firefoxJobs.Jobs())
        sources.push_back(JobSource{job.path, false, job});

    static std::atomic<int> stopFlag{0};
    InstallStopSignals(stopFlag);
    ParallelRunOptions options;
    // Chosen from the work unless given: several small jobs at once, a big file alone.
    options.jobs = jobs > 0 ? jobs : kDefaultJobs;
    options.bigJobsAlone = jobs == 0;
    options.showProgress = !quiet && StderrIsTerminal();
    options.verify = verify;
    options.stop = &stopFlag;
    // A file's warnings are printed from its worker as they arise: its storage's after the open,
    // renames stopped early at its end. Always set, so a warning never becomes an error-log line
    // here and never fails the run; -q only silences it.
    options.warningSink = [quiet, showProgress = options.showProgress](const std::string& path,
                                                                       const std::string& warning) {
        if (quiet)
            return;
        static std::mutex lock;
        const std::lock_guard<std::mutex> hold(lock);
        std::cerr << (showProgress ? "\r\033[K" : "") << StorageWarningLine(path, warning) << std::flush;
    };
    if (options.showProgress)
        CountJobs(sources, options.totalJobs, options.totalBytes);
    JobStream stream(std::move(sources));
    const ParallelRunResult result = RunJobsInParallel(stream, options, std::cout, std::cerr);
    anyFailed |= result.anyFailed;
    // The emptied folders of each tree go, deepest first; one that still holds anything (a refused
    // link, a failed file) stays. Nothing goes after a stop signal or with -k.
    if (!keep && StopSignalReceived() == 0)
        stream.RemoveEmptiedFolders();

    firefox.Finish();
    std::cerr << result.errorLog << std::flush;
    // A status line that could not be written (stdout closed or full) must not read as success.
    if (!std::cout.flush()) {
        std::cerr << "vanexa-shred: write error on standard output" << std::endl;
        anyFailed = true;
    }
    if (const int signal = StopSignalReceived())
        return ExitStatusForSignal(signal);
    return anyFailed ? kExitJobFailed : kExitCompleted;
}
