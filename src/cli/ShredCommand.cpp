// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred: options, job list, the run and its exit status.
#include "cli/ShredCommand.h"
#include "cli/FreeSpace.h"
#include "cli/StorageCheck.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/BrowserCommand.h"
#include "cli/JobStream.h"
#include "cli/ParallelRun.h"
#include "cli/Vocabulary.h"
#include "engine/ShredEngine.h"
#include "engine/WipeLevel.h"
#include "platform/Console.h"
#include "platform/Directory.h"
#include "platform/FileError.h"
#include "platform/QuotedName.h"
#include "queue/DesktopTraces.h"
#include "queue/JobQueue.h"
#include "queue/TaskFile.h"

namespace {

constexpr const char* kJobTitle = "vanexa-shred";
constexpr const char* kTryHelp = "Try 'vanexa-shred --help' for more information.\n";

// The level's word, for the -v and --json lines.
const char* levelName(WipeLevel level) {
    for (const auto& word : kLevelWords)
        if (word.level == level)
            return word.name;
    return "unknown";
}

// A level word (any case) or its number.
std::optional<WipeLevel> parseLevel(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& word : kLevelWords)
        if (text == word.name || text == std::to_string(static_cast<int>(word.level)))
            return word.level;
    return std::nullopt;
}

// What happened to a job that did not end as asked, for "NAME: what happened: reason".
const char* outcomeText(JobOutcome outcome) {
    switch (outcome) {
    case JobOutcome::Removed:
        return "removed";
    case JobOutcome::Kept:
        return "wiped and kept";
    case JobOutcome::Refused:
        return "cannot shred";
    case JobOutcome::Failed:
        return "shred failed";
    case JobOutcome::Aborted:
        return "aborted";
    case JobOutcome::Changed:
        return "left in place";
    case JobOutcome::Unverified:
        return "verification failed";
    }
    return "shred failed";
}

const char* outcomeWord(JobOutcome outcome) {
    switch (outcome) {
    case JobOutcome::Removed:
        return "removed";
    case JobOutcome::Kept:
        return "kept";
    case JobOutcome::Refused:
        return "refused";
    case JobOutcome::Failed:
        return "failed";
    case JobOutcome::Aborted:
        return "aborted";
    case JobOutcome::Changed:
        return "changed";
    case JobOutcome::Unverified:
        return "unverified";
    }
    return "failed";
}

std::string reasonFor(const JobReport& report) {
    std::string reason = JobReasonText(report);
    if (reason.empty() && report.outcome == JobOutcome::Unverified)
        reason = "the disk does not hold what was written";
    return reason;
}

bool succeeded(const JobReport& report) {
    return report.outcome == JobOutcome::Removed || report.outcome == JobOutcome::Kept;
}

// A folder (itself, not a link to one) becomes one job per file directly inside it, read as the
// run reaches it; anything else, a link to a folder included, is one file job (the engine refuses
// links).
// A link, also one to a folder, is a file job, which the shredder refuses without following it.
JobSource sourceFor(const std::string& path, WipeLevel level, bool keepFlag, bool recursive, bool crossFileSystems) {
    JobSource source;
    source.path = path;
    source.folder = IsFolderNotLink(path);
    source.recursive = recursive;
    source.crossFileSystems = crossFileSystems;
    source.job = ShredJob{kJobTitle, path, level, keepFlag};
    return source;
}

// The usage lines as a man page's synopsis writes them: PATH is required unless a task file,
// --browser or --free-space gives the work.
class UsageFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return "Usage: vanexa-shred [OPTION]... PATH...\n"
               "  or:  vanexa-shred [OPTION]... --task FILE [PATH]...\n"
               "  or:  vanexa-shred [OPTION]... --browser NAME[,NAME]... [--traces LIST]\n"
               "  or:  vanexa-shred [OPTION]... --free-space DIR\n"
               "  or:  vanexa-shred [OPTION]... --trash [PATH]...\n";
    }
};

// Everything the command line asks for: filled by parseCommandLine, checked and converted by
// validateOptions, then run.
struct ShredOptions {
    std::string levelText = "fast";
    WipeLevel level = WipeLevel::Fast; // from levelText, once validated
    bool keep = false;
    bool quiet = false;
    bool verbose = false;
    bool json = false;
    bool check = false;
    bool verify = false;
    bool recursive = false;
    bool crossFileSystems = false;
    bool trash = false;
    bool keepTraces = false;
    std::string taskFile;
    std::string freeSpaceFolder;
    std::string jobsText;
    int jobs = 0; // from jobsText; 0: chosen from the work
    std::vector<std::string> paths;
    BrowserOption browsers;
};

// Fills `o` from the command line. Returns the exit status when the program ends here (help,
// version, a usage error already told), nothing when the options are to be checked and run.
std::optional<int> parseCommandLine(int argc, char** argv, ShredOptions& o) {
    CLI::App app("Shreds files: overwrites them in place, empties, renames and removes them.", "vanexa-shred");
    app.formatter(std::make_shared<UsageFormatter>());
    app.add_option("-l,--level", o.levelText, "how many passes over each file (default: fast)")->type_name("LEVEL");
    app.add_flag("-k,--keep", o.keep, "wipe and empty the files but keep them (no renames, no removal)");
    app.add_option("-t,--task", o.taskFile, "also run the jobs of a task file; its jobs keep their files")
        ->type_name("FILE");
    app.add_flag("-q,--quiet", o.quiet, "no progress line and no warnings; errors are still told");
    app.add_flag("-v,--verbose", o.verbose, "tell each file shredded on standard output");
    app.add_flag("--json", o.json, "one JSON object per job on standard output, for scripts");
    app.add_flag("--check", o.check, "print a storage verdict per PATH, shred nothing");
    app.add_option("-j,--jobs", o.jobsText, "N jobs in flight at once, 1 to 256 (default: chosen from the work)")
        ->type_name("N");
    app.add_flag("--verify", o.verify, "read the last pass back past the cache and compare");
    app.add_option("--free-space", o.freeSpaceFolder, "wipe the free space of the file system holding DIR")
        ->type_name("DIR");
    app.add_flag("-r,--recursive", o.recursive,
                 "a folder PATH becomes every file of its tree; emptied folders are removed");
    app.add_flag("--cross-file-systems", o.crossFileSystems, "with -r, also enter folders on other file systems");
    app.add_flag("--trash", o.trash,
                 "shred everything in the user's Trash (home and mounted volumes); links there are left");
    app.add_flag("--keep-traces", o.keepTraces,
                 "leave the thumbnails, recent-file entries and trash records of removed files");
    app.add_option("PATH", o.paths, "files to shred; a folder needs -r")->type_name("");
    o.browsers.Register(app);
    app.set_help_flag("-h,--help", "display this help and exit");
    app.set_version_flag("--version",
                         std::string("vanexa-shred (Vanexa) ") + VANEXA_VERSION +
                             "\nCopyright (C) 2026 Vanexa developers.\n"
                             "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.",
                         "output version information and exit");
    std::string levelNumbers;
    for (const auto& word : kLevelWords)
        levelNumbers += " " + std::to_string(static_cast<int>(word.level));
    // The "is one of" lines are read by the shell completions: one line each, words apart by spaces.
    app.footer("LEVEL is one of: " + JoinWords(kLevelWords, " ") + levelNumbers +
               "\n"
               "NAME is one of: " +
               JoinWords(kBrowserWords, " ") +
               "\n"
               "LIST is a comma-separated list of: " +
               JoinWords(kTraceWords, " ") +
               "\n\n"
               "Exit status:\n"
               "  0    every file was shredded\n"
               "  1    some file was not shredded (each one is named on standard error)\n"
               "  2    usage error, or a task file that cannot be read\n"
               "  129, 130, 143  stopped by SIGHUP, SIGINT or SIGTERM (128 + the signal)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ExtrasError& e) {
        // The parser's text names the first unexpected argument after its last ": ".
        const std::string what = e.what();
        const auto colon = what.rfind(": ");
        std::cerr << "vanexa-shred: unknown option '" << (colon == std::string::npos ? what : what.substr(colon + 2))
                  << "'\n"
                  << kTryHelp;
        return kExitUsage;
    } catch (const CLI::ParseError& e) {
        std::cerr << "vanexa-shred: " << e.what() << "\n" << kTryHelp;
        return kExitUsage;
    }
    return std::nullopt;
}

// Checks the values together and converts them. Returns kExitUsage after telling the error, nothing
// when the options can run.
std::optional<int> validateOptions(ShredOptions& o) {
    if (!o.jobsText.empty()) {
        char* end = nullptr;
        const long value = std::strtol(o.jobsText.c_str(), &end, 10);
        if (*end != '\0' || value < 1 || value > 256) {
            std::cerr << "vanexa-shred: invalid job count '" << o.jobsText << "' (1 to 256)\n" << kTryHelp;
            return kExitUsage;
        }
        o.jobs = static_cast<int>(value);
    }
    if (o.crossFileSystems && !o.recursive) {
        std::cerr << "vanexa-shred: --cross-file-systems needs -r\n" << kTryHelp;
        return kExitUsage;
    }
    const auto level = parseLevel(o.levelText);
    if (!level) {
        std::cerr << "vanexa-shred: invalid level '" << o.levelText << "' (" << JoinWords(kLevelWords, ", ") << ")\n"
                  << kTryHelp;
        return kExitUsage;
    }
    o.level = *level;
    if (const std::string error = o.browsers.Validate(); !error.empty()) {
        std::cerr << "vanexa-shred: " << error << "\n" << kTryHelp;
        return kExitUsage;
    }
    if (!o.freeSpaceFolder.empty()) {
        if (!o.paths.empty() || !o.taskFile.empty() || o.check || o.browsers.Enabled()) {
            std::cerr << "vanexa-shred: --free-space runs on its own, without PATH, --task, --check or --browser\n"
                      << kTryHelp;
            return kExitUsage;
        }
        return std::nullopt;
    }
    if (o.trash && (o.keep || o.check)) {
        std::cerr << "vanexa-shred: --trash removes what it shreds; it cannot go with -k or --check\n" << kTryHelp;
        return kExitUsage;
    }
    if (o.paths.empty() && o.taskFile.empty() && !o.browsers.Enabled() && !o.trash) {
        std::cerr << "vanexa-shred: missing PATH\n" << kTryHelp;
        return kExitUsage;
    }
    // As rm does: the whole tree of the root folder is never what was meant.
    for (const auto& path : o.paths) {
        if (o.recursive && IsRootFolder(path)) {
            std::cerr << "vanexa-shred: " << QuoteName(path)
                      << ": refusing to shred the whole tree of the root folder\n";
            return kExitUsage;
        }
    }
    return std::nullopt;
}

// The paths of the command line that may run. As rm does, a folder without -r is refused untouched
// rather than emptied of its top-level files; `anyFailed` is set for each one refused.
std::vector<std::string> acceptedPaths(const ShredOptions& o, bool& anyFailed) {
    std::vector<std::string> accepted;
    for (const auto& path : o.paths) {
        if (!o.recursive && IsFolderNotLink(path)) {
            std::cerr << "vanexa-shred: " << QuoteName(path) << ": is a folder (use -r to shred the whole tree)\n";
            anyFailed = true;
            continue;
        }
        accepted.push_back(path);
    }
    return accepted;
}

// Reads the task file, when one is given, into `jobs` before any job runs: a bad one (also one cut
// short) stops everything, with the exit status returned; a record left out is named, and sets
// `anyFailed` so the run ends with status 1.
std::optional<int> loadTaskJobs(const ShredOptions& o, JobQueue& jobs, bool& anyFailed) {
    if (o.taskFile.empty())
        return std::nullopt;
    try {
        const TaskFileLoadResult loaded = LoadTaskFile(o.taskFile, jobs);
        if (loaded.outcome != TaskFileLoad::Loaded) {
            std::cerr << "vanexa-shred: " << QuoteName(o.taskFile) << ": Invalid Task File! ("
                      << TaskFileProblem(loaded.outcome) << "); nothing was shredded\n";
            return kExitUsage;
        }
        for (const DroppedTaskRecord& record : loaded.dropped)
            std::cerr << "vanexa-shred: " << QuoteName(o.taskFile) << ": task record " << TaskRecordName(record)
                      << " left out: " << TaskRecordProblem(record) << "\n";
        anyFailed |= !loaded.dropped.empty();
    } catch (const FileError& e) {
        std::cerr << "vanexa-shred: " << QuoteName(e.fileName()) << ": cannot read the task file: " << e.cause()
                  << "\n";
        return kExitUsage;
    }
    return std::nullopt;
}

// Each trash's files/ folder as a job, shredded as -r would; the folder itself stays, as does info/.
void queueTrashFolders(DesktopTraces& traces, WipeLevel level, std::vector<JobSource>& sources) {
    for (const auto& trash : traces.TrashFolders()) {
        const std::string files = trash + "/files";
        if (!IsFolderNotLink(files))
            continue;
        traces.EmptyTrash(trash);
        JobSource source = sourceFor(files, level, false, true, false);
        source.keepFolder = true;
        sources.push_back(std::move(source));
    }
}

// Prints a file's warnings from its worker as they arise: its storage's after the open, renames
// stopped early at its end. Always set, so a warning never becomes an error-log line and never
// fails the run; -q only silences it.
auto warningPrinter(bool quiet, bool showProgress) {
    return [quiet, showProgress](const std::string& path, const std::string& warning) {
        if (quiet)
            return;
        static std::mutex lock;
        const std::lock_guard<std::mutex> hold(lock);
        std::cerr << (showProgress ? "\r\033[K" : "") << StorageWarningLine(path, warning) << std::flush;
    };
}

// Each job that did not end as asked gets one stderr line; -v and --json tell every job on stdout.
auto reportPrinter(bool verbose, bool json, bool showProgress) {
    return [verbose, json, showProgress](const ShredJob& job, const JobReport& report, double seconds) {
        if (showProgress)
            std::cerr << "\r\033[K";
        if (!succeeded(report)) {
            const std::string reason = reasonFor(report);
            std::cerr << "vanexa-shred: " << QuoteName(job.path) << ": " << outcomeText(report.outcome)
                      << (reason.empty() ? "" : ": " + reason) << "\n"
                      << std::flush;
        }
        if (json) {
            nlohmann::json line = {{"path", job.path},
                                   {"outcome", outcomeWord(report.outcome)},
                                   {"reason", reasonFor(report)},
                                   {"level", levelName(job.level)},
                                   {"passes", report.passesDone},
                                   {"bytes", report.bytesWritten},
                                   {"seconds", seconds}};
            // A name that is not UTF-8 gets U+FFFD for its bad bytes rather than losing the line.
            std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        } else if (verbose && succeeded(report)) {
            const int passes = report.passes;
            std::cout << QuoteName(job.path) << ": " << outcomeText(report.outcome) << " (" << levelName(job.level)
                      << ", " << passes << (passes == 1 ? " pass" : " passes") << ")\n";
        }
    };
}

// How the jobs run: chosen from the work unless -j is given (several small jobs at once, a big
// file alone), stopped by `stop`, the progress line only on a terminal.
ParallelRunOptions parallelOptions(const ShredOptions& o, std::atomic<int>& stop) {
    ParallelRunOptions options;
    options.jobs = o.jobs > 0 ? o.jobs : kDefaultJobs;
    options.bigJobsAlone = o.jobs == 0;
    options.showProgress = !o.quiet && StderrIsTerminal();
    options.verify = o.verify;
    options.stop = &stop;
    options.warningSink = warningPrinter(o.quiet, options.showProgress);
    options.reportSink = reportPrinter(o.verbose, o.json, options.showProgress);
    return options;
}

// After the jobs: the emptied folders of each tree go, deepest first (one that still holds
// anything, a refused link or a failed file, stays; nothing goes after a stop signal or with -k),
// the browsers' profiles are let go, and the exit status is chosen.
int endRun(ShredOptions& o, JobStream& stream, bool anyFailed) {
    if (!o.keep && StopSignalReceived() == 0)
        stream.RemoveEmptiedFolders();

    o.browsers.Finish();
    // A status line that could not be written (stdout closed or full) must not read as success.
    if (!std::cout.flush()) {
        std::cerr << "vanexa-shred: write error on standard output" << std::endl;
        anyFailed = true;
    }
    if (const int signal = StopSignalReceived())
        return ExitStatusForSignal(signal);
    return anyFailed ? kExitJobFailed : kExitCompleted;
}

// Runs what validated options ask for; returns the exit status.
int runOptions(ShredOptions& o) {
    if (!o.freeSpaceFolder.empty())
        return RunFreeSpaceWipe(o.freeSpaceFolder, o.level, o.quiet);
    if (o.check)
        return RunStorageCheck(o.paths, std::cout);
    bool anyFailed = false;
    const std::vector<std::string> accepted = acceptedPaths(o, anyFailed);
    ShredEngine taskEngine;
    JobQueue taskJobs(taskEngine);
    if (const auto status = loadTaskJobs(o, taskJobs, anyFailed))
        return *status;

    std::vector<JobSource> sources;
    for (const auto& path : accepted)
        sources.push_back(sourceFor(path, o.level, o.keep, o.recursive, o.crossFileSystems));
    for (const auto& job : taskJobs.Jobs())
        sources.push_back(JobSource{job.path, false, job});
    // The browsers' traces are queued after the task file's jobs; the profiles stay locked until
    // the run has ended.
    JobQueue browserJobs(taskEngine);
    if (o.browsers.Enabled())
        anyFailed |= !o.browsers.Queue(browserJobs, o.level);
    for (const auto& job : browserJobs.Jobs())
        sources.push_back(JobSource{job.path, false, job});
    // The traces of removed files go unless kept; an emptied trash always loses its records.
    std::shared_ptr<DesktopTraces> traces;
    if ((!o.keep && !o.keepTraces) || o.trash)
        traces = std::make_shared<DesktopTraces>(DesktopPlacesFromEnvironment(), !o.keep && !o.keepTraces);
    if (o.trash)
        queueTrashFolders(*traces, o.level, sources);

    static std::atomic<int> stopFlag{0};
    InstallStopSignals(stopFlag);
    ParallelRunOptions options = parallelOptions(o, stopFlag);
    if (options.showProgress)
        CountJobs(sources, options.totalJobs, options.totalBytes);
    JobStream stream(std::move(sources));
    stream.SetTraces(traces);
    const ParallelRunResult result = RunJobsInParallel(stream, options, std::cout, std::cerr);
    return endRun(o, stream, anyFailed || result.anyFailed);
}

} // namespace

int RunShredCommand(int argc, char** argv) {
    ShredOptions options;
    if (const auto status = parseCommandLine(argc, argv, options))
        return *status;
    if (const auto status = validateOptions(options))
        return *status;
    return runOptions(options);
}
