// SPDX-License-Identifier: GPL-3.0-or-later
// Vanexa's own small state files (rcm.cfg, VanexaTracker): opened without following links,
// created with mode 0600, held under an exclusive lock while open. Errors are thrown as FileError.
#pragma once

#include "platform/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ExclusiveFile {
public:
    enum class Mode {
        Read,      // an existing file, read only
        ReadWrite, // an existing file, read and write; refused when it has no write bit
        Create,    // created when missing (0600), kept as it is until Truncate
    };

    // Opens `path` and takes an exclusive lock on it without waiting. Throws FileError naming
    // `path` when the name is a link, is not a regular file, is read-only (ReadWrite, Create:
    // refused even for root), is locked by another holder, or cannot be opened.
    ExclusiveFile(const std::string& path, Mode mode);
    // The same, but a lock held by another holder is waited for, retrying for up to `wait`
    // before it counts as "in use": our own runs hold these files only for a few reads or writes.
    ExclusiveFile(const std::string& path, Mode mode, std::chrono::milliseconds wait);
    ExclusiveFile(ExclusiveFile&& other) noexcept = default;
    ExclusiveFile& operator=(ExclusiveFile&&) = delete;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // The first `count` lines from the start of the file; a missing line reads as "".
    // A line ends at LF, at CR LF or at a lone CR, or at the end of the file; nothing is trimmed.
    std::vector<std::string> ReadLines(std::size_t count);

    void Truncate();
    // Writes all of `bytes` at the current position (short writes and EINTR are continued).
    void Write(std::string_view bytes);

    const std::string& path() const noexcept { return m_strPath; }

private:
    std::string m_strPath;
    UniqueFd m_fd; // closing it releases the lock
};

// Splits `text` into its first `count` lines by the rule of ExclusiveFile::ReadLines.
std::vector<std::string> SplitLines(std::string_view text, std::size_t count);

// Creates `folder` and any missing parents with mode 0700. Throws FileError naming the folder.
void MakeFolders(const std::string& folder);
