// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the jobs of a vanexa-shred run on several workers at once.
#include "cli/ParallelRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "cli/JobResult.h"
#include "cli/JobStream.h"
#include "engine/ShredEngine.h"
#include "engine/WipeLevel.h"
#include "platform/Directory.h"
#include "platform/QuotedName.h"
#include "queue/QueueRun.h"

namespace {

// Ended jobs that may wait for an earlier, slower one before new jobs are held back: bounds the
// memory of the ordered output whatever the number of jobs.
constexpr std::uint64_t kMaxWaitingResults = 1024;
// How long the run sleeps when no job reports: the stop signal and unlaunched workers are seen
// within this time.
constexpr auto kWakeInterval = std::chrono::milliseconds(50);
// The progress line is redrawn at most this often, however fast the jobs end.
constexpr auto kDrawInterval = std::chrono::milliseconds(100);

const char* levelName(WipeLevel level) {
    switch (level) {
    case WipeLevel::Fast:
        return "fast";
    case WipeLevel::Professional:
        return "professional";
    case WipeLevel::Government:
        break;
    }
    return "government";
}

struct RunningJob {
    std::uint64_t number = 0; // 1-based, in job order
    std::uint64_t tag = 0;
    std::uint64_t bytes = 0; // measured for the progress line and for bigJobsAlone
    bool big = false;        // runs alone
    ShredJob job;
};

struct Result {
    std::string line;
    std::string log;
    bool failed = false;
    ShredJob job;
    JobReport report;
    double seconds = 0;
};

// One worker with its own engine and status; its consecutive jobs follow the queue-run rule.
struct Lane {
    std::unique_ptr<ShredEngine> engine;
    std::unique_ptr<QueueRun> run;
    std::optional<RunningJob> current;
    int completedBefore = 0;
    std::chrono::steady_clock::time_point started;
};

class Runner {
public:
    Runner(JobStream& stream, const ParallelRunOptions& options, std::ostream& out, std::ostream& err)
        : m_stream(stream), m_options(options), m_out(out), m_err(err) {
        const int lanes = std::max(1, options.jobs);
        for (int i = 0; i < lanes; ++i) {
            auto& lane = m_lanes.emplace_back();
            lane.engine = std::make_unique<ShredEngine>();
            lane.engine->BuildPatternTable();
            lane.engine->SetVerify(options.verify);
            lane.engine->Status().progress = 100; // idle: no job of its own yet
            lane.engine->Status().warningSink = options.warningSink;
        }
        // Each job's end is handled on the worker that ran it, which starts the lane's next job
        // itself: no job waits for this thread, which only prints and redraws.
        for (std::size_t i = 0; i < m_lanes.size(); ++i)
            m_lanes[i].engine->SetJobEndedHandler([this, i] { m_lanes[i].run->JobEnded(); });
    }

    ~Runner() {
        for (auto& lane : m_lanes) {
            lane.engine->AbortAndJoin();
            lane.engine->SetJobEndedHandler({});
        }
    }

    ParallelRunResult Run() {
        std::uint64_t seen = 0;
        for (;;) {
            if (stopRequested())
                abortAll();
            bool anyRunning = false;
            for (std::size_t i = 0; i < m_lanes.size(); ++i) {
                Lane& lane = m_lanes[i];
                if (!lane.run || lane.run->Ended()) {
                    if (noMoreStarts())
                        continue;
                    // An idle lane begins a new stretch of jobs when the stream has one for it. The
                    // ended stretch goes only once its worker has left it.
                    while (lane.run && !lane.engine->WaitForWorker(kWakeInterval))
                        continue;
                    lane.run = std::make_unique<QueueRun>(
                        lane.engine->Status(), [this, i] { return startNext(i); }, [this, i] { jobEnded(i); },
                        [this] { wakeRunner(); });
                    lane.run->Start();
                }
                if (!lane.run->Ended())
                    anyRunning = true;
            }
            printReady();
            if (m_options.showProgress && std::chrono::steady_clock::now() >= m_nextDraw) {
                drawProgress();
                m_nextDraw = std::chrono::steady_clock::now() + kDrawInterval;
            }
            if (!anyRunning && noMoreStarts())
                break;
            std::unique_lock lock(m_wakeMutex);
            m_wake.wait_for(lock, kWakeInterval, [&] { return m_nWakeups != seen; });
            seen = m_nWakeups;
        }
        if (m_options.showProgress)
            std::fputs("\r\033[K", stderr);
        printReady();
        return m_result;
    }

private:
    bool stopRequested() const { return m_options.stop && m_options.stop->load() != 0; }

    bool noMoreStarts() {
        std::lock_guard lock(m_stateMutex);
        return m_bStopping || m_bStreamEnded;
    }

    void wakeRunner() {
        std::lock_guard lock(m_wakeMutex);
        ++m_nWakeups;
        m_wake.notify_one();
    }

    void abortAll() {
        {
            std::lock_guard lock(m_stateMutex);
            if (m_bStopping)
                return;
            m_bStopping = true;
        }
        // Without the state lock: a run calls back into this runner with its own lock held.
        for (auto& lane : m_lanes)
            if (lane.run && !lane.run->Ended())
                lane.run->Abort();
    }

    // Starts the lane's next job, on the worker whose job just ended (or on this thread for a
    // stretch's first). True when it started none: the stretch then ends at once.
    bool startNext(std::size_t i) {
        const bool started = startNextJob(i);
        if (!started)
            m_lanes[i].run->JobEnded(); // no job will report: the run takes this as the last end
        return !started;
    }

    bool startNextJob(std::size_t i) {
        std::unique_lock lock(m_stateMutex);
        Lane& lane = m_lanes[i];
        lane.current.reset();
        if (m_bStopping || stopRequested() || m_bBigRunning)
            return false;
        RunningJob running;
        if (m_held) {
            if (m_nRunning > 0)
                return false;
            running = *std::exchange(m_held, std::nullopt);
        } else {
            if (m_nNextNumber - m_nNextToPrint >= kMaxWaitingResults)
                return false;
            switch (m_stream.Next(running.job, running.tag)) {
            case NextJob::End:
                m_bStreamEnded = true;
                reportListErrors();
                return false;
            case NextJob::Wait:
                return false;
            case NextJob::Job:
                break;
            }
            reportListErrors();
            running.number = m_nNextNumber++;
            if (m_options.showProgress || m_options.bigJobsAlone) {
                std::error_code ignored;
                const auto size = std::filesystem::file_size(running.job.path, ignored);
                running.bytes = ignored ? 0 : size;
            }
            running.big = m_options.bigJobsAlone && running.bytes >= kBigJobBytes;
            // A big file gets the disk to itself: it waits for the running jobs, and none starts beside it.
            if (running.big && m_nRunning > 0) {
                m_held = running;
                return false;
            }
        }
        lane.completedBefore = lane.engine->Status().completedJobs.load();
        lane.current = running;
        m_nRunning++;
        m_bBigRunning = running.big;
        lane.started = std::chrono::steady_clock::now();
        const ShredJob job = lane.current->job;
        lock.unlock();
        lane.engine->StartQueueWorker(job);
        return true;
    }

    // The lane's job has reported 100 (called on its worker): its result waits for its turn in
    // the output, which this thread prints when it next wakes (within kWakeInterval). Waking it
    // for every job would cost each small file a hand-over between threads.
    void jobEnded(std::size_t i) {
        std::lock_guard lock(m_stateMutex);
        recordEnd(m_lanes[i]);
    }

    void recordEnd(Lane& lane) {
        if (!lane.current)
            return;
        ShredStatus& status = lane.engine->Status();
        Result result;
        result.job = lane.current->job;
        result.report = status.GetReport();
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - lane.started).count();
        result.line = JobResultLine(result.job, result.report);
        result.log = status.GetErrorLog();
        status.ClearErrorLog();
        result.failed = status.completedJobs.load() == lane.completedBefore;
        m_stream.JobEnded(lane.current->tag, result.job, result.report);
        m_results.emplace(lane.current->number, std::move(result));
        m_nDoneBytes += lane.current->bytes;
        if (lane.current->big)
            m_bBigRunning = false;
        ++m_nDone;
        --m_nRunning;
        lane.current.reset();
    }

    // Called with the state lock held: the lines wait for this thread to print them.
    void reportListErrors() {
        for (auto& line : m_stream.TakeListErrors())
            m_listErrors.push_back(std::move(line));
    }

    // Prints the list errors and the results whose turn has come, outside the state lock, so a
    // slow reader of the output holds up no worker.
    void printReady() {
        std::vector<std::string> errors;
        std::vector<Result> ready;
        {
            std::lock_guard lock(m_stateMutex);
            errors = std::exchange(m_listErrors, {});
            for (auto it = m_results.find(m_nNextToPrint); it != m_results.end(); it = m_results.find(m_nNextToPrint)) {
                ready.push_back(std::move(it->second));
                m_results.erase(it);
                ++m_nNextToPrint;
            }
        }
        if (errors.empty() && ready.empty())
            return;
        if (m_options.showProgress)
            std::fputs("\r\033[K", stderr);
        for (const std::string& line : errors) {
            m_err << line << std::endl;
            m_result.anyFailed = true;
        }
        for (const Result& result : ready) {
            if (m_options.reportSink)
                m_options.reportSink(result.job, result.report, result.seconds);
            else
                m_out << result.line << '\n';
            m_result.errorLog += result.log;
            m_result.anyFailed |= result.failed;
        }
        if (!ready.empty())
            m_out.flush();
    }

    // "[done/total] bytes of total, then the earliest running job: level, pass, percent, name.
    void drawProgress() {
        const std::string line = progressLine();
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }

    std::string progressLine() {
        std::lock_guard lock(m_stateMutex);
        const Lane* shown = nullptr;
        for (const auto& lane : m_lanes)
            if (lane.current && (!shown || lane.current->number < shown->current->number))
                shown = &lane;
        std::string line = "\r\033[K[" + std::to_string(m_nDone) + "/" +
                           std::to_string(std::max<std::uint64_t>(m_options.totalJobs, m_nNextNumber - 1)) + "] " +
                           SizeText(m_nDoneBytes) + " of " + SizeText(m_options.totalBytes);
        if (shown) {
            const WipeLevel wipe = shown->current->job.level;
            const int passes = PassCount(wipe);
            const ShredStatus& status = shown->engine->Status();
            const int done = std::min(status.passesDone.load(), passes - 1);
            const int pass = done + 1;
            // Fast's one pass reports its own percentage; longer levels count whole passes.
            const int percent = wipe == WipeLevel::Fast ? status.progress.load() : done * 100 / passes;
            char text[96];
            std::snprintf(text, sizeof text, " | %llu running | %s pass %d/%d %3d%% ",
                          static_cast<unsigned long long>(m_nRunning), levelName(wipe), pass, passes,
                          std::min(percent, 99));
            line += text;
            line += QuoteName(FileNameOf(shown->current->job.path));
        }
        return line;
    }

    JobStream& m_stream;
    const ParallelRunOptions& m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::vector<Lane> m_lanes;
    std::map<std::uint64_t, Result> m_results;
    std::uint64_t m_nNextNumber = 1;
    std::uint64_t m_nNextToPrint = 1;
    std::uint64_t m_nDone = 0;
    std::uint64_t m_nDoneBytes = 0;
    std::uint64_t m_nRunning = 0;
    std::optional<RunningJob> m_held; // a big job waiting for the running ones to end
    bool m_bBigRunning = false;
    bool m_bStopping = false;
    bool m_bStreamEnded = false;
    std::vector<std::string> m_listErrors; // not printed yet
    // Guards what the workers and this thread share: the stream, the lanes' current jobs, the
    // results and the counters above. Taken inside a run's lock, never the other way round.
    std::mutex m_stateMutex;
    ParallelRunResult m_result; // this thread's alone
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::uint64_t m_nWakeups = 0;
    std::chrono::steady_clock::time_point m_nextDraw;
};

} // namespace

ParallelRunResult RunJobsInParallel(JobStream& stream, const ParallelRunOptions& options, std::ostream& out,
                                    std::ostream& err) {
    Runner runner(stream, options, out, err);
    return runner.Run();
}

std::string SizeText(std::uint64_t bytes) {
    const char* units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
    return text;
}
