// SPDX-License-Identifier: GPL-3.0-or-later
// The jobs of a vanexa-shred run, produced in order one at a time.
#include "cli/JobStream.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Directory.h"
#include "platform/QuotedName.h"
#include "queue/DesktopTraces.h"

namespace {

// The names the shredder renames files to in their own folder while it removes them.
constexpr const char* kThrowAwayA = "aaaaaaaa";
constexpr const char* kThrowAwayZ = "ZZZZZZZZ";
// The tag of a trace's job: it belongs to no folder, and its own traces are not looked for.
constexpr std::uint64_t kTraceTag = ~std::uint64_t{0};

// The desktop names a file by its absolute path with "." and ".." taken out, links kept.
std::string AbsolutePath(const std::string& path) {
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return ignored ? path : absolute.lexically_normal().string();
}

} // namespace

JobStream::JobStream(std::vector<JobSource> sources, std::size_t batch)
    : m_sources(std::move(sources)), m_nBatch(batch == 0 ? 1 : batch) {}

void JobStream::listError(const std::string& path, const std::string& what) {
    m_listErrors.push_back("vanexa-shred: " + QuoteName(path) + ": " + what);
}

// Reads the next names of the current folder. Called only while none of its jobs runs: a running
// job may have renamed its file to a throw-away name, which a listing must not take for a file of
// the folder. Those names count only if they were there before the first job started.
bool JobStream::readBatch() {
    const JobSource& source = m_sources[m_nSource];
    std::vector<std::string> names;
    if (!m_held) {
        // Held open from here on: every job of the folder is reached through this descriptor, so a
        // folder renamed or replaced mid-run cannot send a later job elsewhere.
        m_strFolder = source.path;
        if (auto error = HeldFolder::Open(source.path, m_held)) {
            listError(source.path, error.message());
            return false;
        }
        if (source.recursive) {
            m_walk = std::make_unique<FolderWalk>(m_held, source.path, source.crossFileSystems);
            m_roots.push_back(TreeRoot{source.path, m_held, source.crossFileSystems, source.keepFolder});
        }
    }
    if (!m_bFolderOpen) {
        m_bFolderOpen = true;
        m_bHadAaaa = m_held->HasFile(kThrowAwayA);
        m_bHadZzzz = m_held->HasFile(kThrowAwayZ);
        if (m_walk)
            takeSubfolders();
    }
    // In a tree every entry but a folder is a job: a link or a device there is refused visibly
    // and left, rather than passed over in silence.
    const ListKind kind = source.recursive ? ListKind::NotFolders : ListKind::Files;
    if (auto error = m_held->ListBatch(kind, m_strAfter, m_nBatch, names)) {
        listError(m_strFolder, error.message());
        return false;
    }
    if (names.empty())
        return false;
    // A short batch was the rest of the folder: no need to wait for its jobs before moving on.
    if (names.size() < m_nBatch)
        m_bFolderDone = true;
    m_strAfter = names.back();
    for (auto& name : names) {
        if ((name == kThrowAwayA && !m_bHadAaaa) || (name == kThrowAwayZ && !m_bHadZzzz))
            continue;
        if (name == kThrowAwayA)
            m_bHadAaaa = false; // taken now; a later one is a renamed file
        if (name == kThrowAwayZ)
            m_bHadZzzz = false;
        m_names.push_back(std::move(name));
    }
    return true;
}

// The subfolders of a tree's folder are taken before any of its own jobs starts: the folder's last
// jobs are still renaming and removing their files when the walk goes on below it, and a listing
// then would only race them.
void JobStream::takeSubfolders() {
    std::vector<std::string> subfolders;
    if (auto error = m_held->List(ListKind::Folders, subfolders))
        listError(m_strFolder, "its subfolders cannot be listed: " + error.message());
    m_walk->SetSubfolders(std::move(subfolders));
}

NextJob JobStream::Next(ShredJob& job, std::uint64_t& tag) {
    const NextJob next = nextJob(job, tag);
    if (next == NextJob::Job)
        ++m_nRunning;
    return next;
}

NextJob JobStream::nextJob(ShredJob& job, std::uint64_t& tag) {
    if (!m_traceJobs.empty()) {
        job = std::move(m_traceJobs.front());
        m_traceJobs.pop_front();
        tag = kTraceTag;
        return NextJob::Job;
    }
    while (m_nSource < m_sources.size()) {
        const JobSource& source = m_sources[m_nSource];
        if (!source.folder) {
            job = source.job;
            tag = 0;
            ++m_nSource;
            return NextJob::Job;
        }
        if (m_names.empty() && !m_bFolderDone) {
            if (m_nRunningInFolder > 0)
                return NextJob::Wait;
            if (!readBatch())
                m_bFolderDone = true;
        }
        if (!m_names.empty()) {
            job = source.job;
            job.path = JoinPath(m_strFolder, m_names.front());
            job.folder = m_held;
            m_names.pop_front();
            tag = m_nTag + 1;
            ++m_nRunningInFolder;
            return NextJob::Job;
        }
        // The folder is finished: its remaining running jobs no longer hold anything back.
        ++m_nTag;
        m_nRunningInFolder = 0;
        m_strAfter.clear();
        m_bFolderOpen = m_bFolderDone = false;
        if (m_walk && enterNextFolder())
            continue;
        ++m_nSource;
        m_walk.reset();
        m_held.reset(); // closed once its last running job lets it go
    }
    return finishTraces(job, tag);
}

// The recent lists are rewritten once, after the last job: every removed file is known then, and
// a trashed folder's record can go once the folder has.
NextJob JobStream::finishTraces(ShredJob& job, std::uint64_t& tag) {
    if (!m_traces || m_bTracesFinished)
        return NextJob::End;
    if (m_nRunning > 0)
        return NextJob::Wait;
    m_bTracesFinished = true;
    RemoveEmptiedFolders();
    std::vector<ListProblem> problems;
    for (auto& path : m_traces->Finish(problems))
        m_traceJobs.push_back(ShredJob{m_strTraceTitle, std::move(path), m_nTraceLevel, false});
    for (const ListProblem& problem : problems)
        listError(problem.list, ListProblemLine(problem));
    return nextJob(job, tag);
}

// Depth first: after a folder's own entries come its subfolders, each with its whole tree.
bool JobStream::enterNextFolder() {
    const auto missed = [this](const std::string& path, FolderWalk::Miss miss, std::error_code error) {
        switch (miss) {
        case FolderWalk::Miss::NotOpened:
            listError(path, error.message());
            break;
        case FolderWalk::Miss::OtherMount:
            listError(path, "a mount point, not entered (--cross-file-systems enters it)");
            break;
        case FolderWalk::Miss::Loop:
            listError(path, "the same folder as one above it (a mount of it), not entered");
            break;
        case FolderWalk::Miss::Lost:
            listError(path, "moved away during the run; its subfolders not reached yet were not entered");
            break;
        }
    };
    if (!m_walk->Next(missed))
        return false;
    m_held = m_walk->Folder();
    m_strFolder = m_walk->Path();
    return true;
}

void JobStream::RemoveEmptiedFolders() {
    for (const auto& root : m_roots) {
        RemoveEmptyFoldersBelow(root.held, root.crossFileSystems);
        if (!root.keepFolder)
            root.held->RemoveIfEmpty(root.path);
    }
}

void JobStream::JobEnded(std::uint64_t tag) {
    if (m_nRunning > 0)
        --m_nRunning;
    if (tag != 0 && tag == m_nTag + 1 && m_nRunningInFolder > 0)
        --m_nRunningInFolder;
}

void JobStream::JobEnded(std::uint64_t tag, const ShredJob& job, const JobReport& report) {
    JobEnded(tag);
    if (!m_traces || tag == kTraceTag || job.keepFlag || report.outcome != JobOutcome::Removed)
        return;
    // The traces are shredded at the level of the file they show.
    m_strTraceTitle = job.title;
    m_nTraceLevel = job.level;
    for (auto& path : m_traces->FileRemoved(AbsolutePath(job.path)))
        m_traceJobs.push_back(ShredJob{job.title, std::move(path), job.level, false});
}

void JobStream::SetTraces(std::shared_ptr<DesktopTraces> traces) {
    m_traces = std::move(traces);
}

std::vector<std::string> JobStream::TakeListErrors() {
    return std::exchange(m_listErrors, {});
}

void CountJobs(const std::vector<JobSource>& sources, std::uint64_t& jobs, std::uint64_t& bytes) {
    jobs = 0;
    bytes = 0;
    for (const auto& source : sources) {
        if (source.folder) {
            std::uint64_t count = 0;
            std::uint64_t size = 0;
            const auto error = source.recursive ? CountTree(source.path, source.crossFileSystems, count, size)
                                                : CountDirectory(source.path, ListKind::Files, count, size);
            if (!error) {
                jobs += count;
                bytes += size;
            }
            continue;
        }
        ++jobs;
        std::error_code ignored;
        const auto size = std::filesystem::file_size(source.path, ignored);
        bytes += ignored ? 0 : size;
    }
}
