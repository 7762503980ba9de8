// vanexa-shred: options, job list, the run and its exit status.
#include "cli/ShredCommand.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/PathJobs.h"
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
constexpr auto kPollInterval = std::chrono::milliseconds(100);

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

const char* levelName(int level) {
    switch (level) {
    case 0:
        return "fast";
    case 1:
        return "professional";
    default:
        return "government";
    }
}

// Pass number (1-based) and percent of a job from its progress value, which counts within the
// single pass at Fast, in steps of 10 per pass at Professional and one per pass at Government.
void passAndPercent(int level, int progress, int& pass, int& percent) {
    const auto wipe = WipeLevelFromInt(level).value_or(WipeLevel::Government);
    const int passes = PassCount(wipe);
    if (wipe == WipeLevel::Fast) {
        pass = 1;
        percent = progress;
    } else {
        const int done = wipe == WipeLevel::Professional ? progress / 10 : progress;
        pass = std::min(done + 1, passes);
        percent = done * 100 / passes;
    }
}

void drawProgress(int job, int jobCount, const ShredJob& entry, int progress) {
    int pass = 1;
    int percent = 0;
    passAndPercent(entry.level, progress, pass, percent);
    std::fprintf(stderr, "\r\033[K[%d/%d] %s pass %d/%d %3d%% %s", job, jobCount, levelName(entry.level), pass,
                 PassCount(WipeLevelFromInt(entry.level).value_or(WipeLevel::Government)), percent,
                 QuoteName(FileNameOf(entry.path)).c_str());
    std::fflush(stderr);
}

void clearProgress() {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

// A folder becomes one job per file directly inside it; anything else is one job.
bool addPath(JobQueue& queue, const std::string& path, int level, int keepFlag) {
    return AddPathJobs(queue, path, kJobTitle, level, keepFlag, std::cerr);
}

} // namespace

int RunShredCommand(int argc, char** argv) {
    CLI::App app("Shreds files: overwrites them in place, empties, renames and removes them.", "vanexa-shred");
    std::string levelText = "fast";
    bool keep = false;
    bool quiet = false;
    std::string taskFile;
    std::vector<std::string> paths;
    app.add_option("-l,--level", levelText, "fast | professional | government, or 0 | 1 | 2")->capture_default_str();
    app.add_flag("-k,--keep", keep, "wipe and empty the files but keep them (no renames, no removal)");
    app.add_option("-t,--task", taskFile, "also run the jobs of a task file; its jobs keep their files");
    app.add_flag("-q,--quiet", quiet, "no progress output");
    app.add_option("PATH", paths, "files, or folders whose files are shredded");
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
    if (paths.empty() && taskFile.empty()) {
        std::cerr << "vanexa-shred: no PATH given\n" << app.help();
        return kExitUsage;
    }

    ShredEngine engine;
    engine.BuildPatternTable();
    ShredStatus& status = engine.Status();
    JobQueue queue(engine);

    // The task file is read before any job runs: a bad one stops everything.
    JobQueue taskJobs(engine);
    if (!taskFile.empty()) {
        try {
            if (LoadTaskFile(taskFile, taskJobs) == TaskFileLoad::Invalid) {
                std::cerr << "Invalid Task File!\n";
                return kExitUsage;
            }
        } catch (const FileError& e) {
            std::cerr << "vanexa-shred: " << QuoteName(e.fileName()) << ": " << e.cause() << "\n";
            return kExitUsage;
        }
    }

    bool anyFailed = false;
    const int levelValue = static_cast<int>(*level);
    for (const auto& path : paths)
        anyFailed |= !addPath(queue, path, levelValue, keep ? 1 : 0);
    for (const auto& job : taskJobs.Jobs())
        queue.AddJob(job.title, job.level, job.keepFlag, job.path);

    InstallStopSignals(status.abortFlag);
    const bool showProgress = !quiet && StderrIsTerminal();
    status.completedJobs = 0;
    status.ClearErrorLog();
    const int jobCount = queue.GetLastIndex() + 1;
    bool last = jobCount == 0;
    while (!last && StopSignalReceived() == 0) {
        const int completedBefore = status.completedJobs.load();
        last = queue.StartNextJob();
        const ShredJob& job = queue.JobAt(queue.GetCurrentIndex());
        if (showProgress)
            drawProgress(queue.GetCurrentIndex() + 1, jobCount, job, status.progress.load());
        while (!engine.WaitForWorker(kPollInterval)) {
            if (StopSignalReceived() != 0)
                status.abortFlag = 1; // a signal that came while the job was being started
            if (showProgress)
                drawProgress(queue.GetCurrentIndex() + 1, jobCount, job, status.progress.load());
        }
        if (showProgress)
            clearProgress();
        if (status.completedJobs.load() == completedBefore)
            anyFailed = true;
        std::cout << JobResultLine(job, status.GetStatusText()) << std::endl;
    }

    std::cerr << status.GetErrorLog() << std::flush;
    // A status line that could not be written (stdout closed or full) must not read as success.
    if (!std::cout.flush()) {
        std::cerr << "vanexa-shred: write error on standard output" << std::endl;
        anyFailed = true;
    }
    if (const int signal = StopSignalReceived())
        return ExitStatusForSignal(signal);
    return anyFailed ? kExitJobFailed : kExitCompleted;
}
