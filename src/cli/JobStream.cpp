// SPDX-License-Identifier: GPL-3.0-or-later
// The jobs of a vanexa-shred run, produced in order one at a time.
#include "cli/JobStream.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Directory.h"
#include "platform/QuotedName.h"

namespace {

// The names the shredder renames files to in their own folder while it removes them.
constexpr const char* kThrowAwayA = "aaaaaaaa";
constexpr const char* kThrowAwayZ = "ZZZZZZZZ";

} // namespace

JobStream::JobStream(std::vector<JobSource> sources, std::size_t batch)
    : m_sources(std::move(sources)), m_nBatch(batch == 0 ? 1 : batch) {}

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
            m_listErrors.push_back("vanexa-shred: " + QuoteName(source.path) + ": " + error.message());
            return false;
        }
        if (source.recursive) {
            m_nRootDevice = m_held->Device();
            m_roots.push_back(TreeRoot{source.path, m_held, source.crossFileSystems});
        }
    }
    // In a tree every entry but a folder is a job: a link or a device there is refused visibly
    // and left, rather than passed over in silence.
    const ListKind kind = source.recursive ? ListKind::NotFolders : ListKind::Files;
    if (auto error = m_held->ListBatch(kind, m_strAfter, m_nBatch, names)) {
        m_listErrors.push_back("vanexa-shred: " + QuoteName(m_strFolder) + ": " + error.message());
        return false;
    }
    if (!m_bFolderOpen) {
        m_bFolderOpen = true;
        m_bHadAaaa = m_held->HasFile(kThrowAwayA);
        m_bHadZzzz = m_held->HasFile(kThrowAwayZ);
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

NextJob JobStream::Next(ShredJob& job, std::uint64_t& tag) {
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
        if (source.recursive && enterNextFolder(source))
            continue;
        ++m_nSource;
        m_held.reset(); // closed once its last running job lets it go
    }
    return NextJob::End;
}

// Depth first: after a folder's own entries come its subfolders, each with its whole tree. Each is
// opened relative to its parent's descriptor, never through a link.
bool JobStream::enterNextFolder(const JobSource& source) {
    if (m_held) {
        TreeLevel level{m_strFolder, m_held, {}, 0};
        if (auto error = m_held->List(ListKind::Folders, level.subfolders))
            m_listErrors.push_back("vanexa-shred: " + QuoteName(m_strFolder) + ": " + error.message());
        m_tree.push_back(std::move(level));
        m_held.reset();
    }
    while (!m_tree.empty()) {
        TreeLevel& level = m_tree.back();
        if (level.next == level.subfolders.size()) {
            m_tree.pop_back();
            continue;
        }
        const std::string& name = level.subfolders[level.next++];
        const std::string path = JoinPath(level.path, name);
        std::shared_ptr<const HeldFolder> child;
        if (auto error = HeldFolder::OpenIn(*level.held, name, child)) {
            m_listErrors.push_back("vanexa-shred: " + QuoteName(path) + ": " + error.message());
            continue;
        }
        if (!source.crossFileSystems && child->Device() != m_nRootDevice) {
            m_listErrors.push_back("vanexa-shred: " + QuoteName(path) +
                                   ": on another file system, not entered (--cross-file-systems enters it)");
            continue;
        }
        m_held = std::move(child);
        m_strFolder = path;
        return true;
    }
    return false;
}

void JobStream::RemoveEmptiedFolders() {
    for (const auto& root : m_roots) {
        root.held->RemoveEmptyFoldersBelow(root.crossFileSystems);
        root.held->RemoveIfEmpty(root.path);
    }
}

void JobStream::JobEnded(std::uint64_t tag) {
    if (tag != 0 && tag == m_nTag + 1 && m_nRunningInFolder > 0)
        --m_nRunningInFolder;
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
