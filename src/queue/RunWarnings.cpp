// SPDX-License-Identifier: GPL-3.0-or-later
// The storage warnings of one queue run.
#include "queue/RunWarnings.h"

#include "platform/QuotedName.h"
#include "platform/StorageProbe.h"

#include <utility>

namespace {

// Splits on "; " and drops empty pieces: "a; ; b" gives "a" (separator at 1), then an empty piece
// at 3 that is dropped, then "b" with no further separator, which ends the loop. An empty warning
// gives an empty list.
std::vector<std::string> splitConcerns(const std::string& warning) {
    std::vector<std::string> concerns;
    std::size_t start = 0;
    while (start <= warning.size()) {
        const std::size_t end = warning.find("; ", start);
        const std::string concern = warning.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!concern.empty())
            concerns.push_back(concern);
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return concerns;
}

// Puts the concerns back together with "; " between them and none before the first.
std::string joined(const std::vector<std::string>& concerns) {
    std::string text;
    for (const std::string& concern : concerns)
        text += (text.empty() ? "" : "; ") + concern;
    return text;
}

} // namespace

void RunWarnings::Clear() {
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
}

// File-system concerns and file concerns are split apart here so that the file-system probe runs
// outside the lock and only when it is needed.
void RunWarnings::Add(const std::string& path, const std::string& warning) {
    std::vector<std::string> ofFileSystem, ofFile;
    for (std::string& concern : splitConcerns(warning))
        (IsFileSystemConcern(concern) ? ofFileSystem : ofFile).push_back(std::move(concern));
    // A file whose file system cannot be told has a line of its own.
    const FileSystemIdentity identity = ofFileSystem.empty() ? FileSystemIdentity{} : FileSystemOf(path);
    const std::lock_guard lock(m_mutex);
    if (!ofFileSystem.empty()) {
        const std::string what = joined(ofFileSystem);
        // The key joins the device with the concern text, so a file system with different concerns
        // gets a line of its own. With no device the key stays empty and never matches any entry.
        const std::string key = identity.device.empty() ? std::string() : identity.device + "\n" + what;
        bool seen = false;
        // Matching is by key alone, so the first file on a file system keeps the line and each
        // later one only adds to its count.
        for (Entry& entry : m_entries)
            if (!key.empty() && entry.key == key) {
                ++entry.moreFiles;
                seen = true;
                break;
            }
        if (!seen)
            m_entries.push_back({key, what, QuoteName(path), identity.mountPoint, 0});
    }
    // A file's own concerns are never merged: each call adds a new line for them.
    if (!ofFile.empty())
        m_entries.push_back({std::string(), joined(ofFile), QuoteName(path), std::string(), 0});
}

void RunWarnings::TakeFrom(RunWarnings& other) {
    // Without this check the scoped_lock below would lock the same mutex twice.
    if (&other == this)
        return;
    // Locking both mutexes together keeps two opposite TakeFrom calls from deadlocking.
    const std::scoped_lock lock(m_mutex, other.m_mutex);
    m_entries = std::exchange(other.m_entries, {});
}

bool RunWarnings::Empty() const {
    const std::lock_guard lock(m_mutex);
    return m_entries.empty();
}

std::string RunWarnings::Lines() const {
    const std::lock_guard lock(m_mutex);
    std::string lines;
    for (const Entry& entry : m_entries) {
        lines += "Warning - " + entry.what + " - " + entry.path;
        // Example: a line with moreFiles 2 and mount point "/mnt" ends " and 2 more files on "
        // followed by the quoted mount point.
        if (entry.moreFiles > 0) {
            lines += " and " + std::to_string(entry.moreFiles) + (entry.moreFiles == 1 ? " more file" : " more files");
            lines += entry.mountPoint.empty() ? " on the same file system" : " on " + QuoteName(entry.mountPoint);
        }
        lines += "\r\n";
    }
    return lines;
}
