// SPDX-License-Identifier: GPL-3.0-or-later
// Whole folder trees, walked without following links, and small questions about one path.
#include "platform/FileTree.h"
#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

#include "platform/Directory.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Depth counts from 0 at the folder given to ListTree; folders beyond this depth are still listed
// but never opened, so their contents are left out.
constexpr int kMaxDepth = 64; // deeper trees are not what a browser writes

// Lists the folder open on `fd` (taken over and closed) into files and folders.
std::error_code walk(int fd, const std::string& path, int depth, std::vector<std::string>& files,
                     std::vector<std::string>& folders) {
    // On success fdopendir owns `fd` and closedir releases it; on failure it is closed here, so
    // walk always consumes the descriptor.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        const auto error = LastError();
        ::close(fd);
        return error;
    }
    std::vector<std::string> fileNames;
    std::vector<std::string> folderNames;
    std::error_code error;
    while (const dirent* entry = NextEntry(dir, error)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        // Each name is checked relative to the open folder without following links, so a link
        // lands in neither list and a renamed parent cannot redirect the check.
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since readdir
        if (S_ISREG(st.st_mode))
            fileNames.push_back(name);
        else if (S_ISDIR(st.st_mode))
            folderNames.push_back(name);
    }
    // A failed read of the folder drops everything gathered from it: nothing from this folder is
    // appended.
    if (error) {
        ::closedir(dir);
        return error;
    }
    std::sort(fileNames.begin(), fileNames.end(), LessNoCase);
    std::sort(folderNames.begin(), folderNames.end(), LessNoCase);
    for (const auto& name : fileNames)
        files.push_back(JoinPath(path, name));
    // Files come first, then each subfolder is walked before it is appended, giving deepest first:
    // for a/b/c, ListTree("a") lists a/b/c, then a/b, and never "a" itself.
    for (const auto& name : folderNames) {
        const std::string sub = JoinPath(path, name);
        if (depth < kMaxDepth) {
            // O_NOFOLLOW refuses a link swapped in since the fstatat; an unopenable subfolder or a
            // failed recursive walk is ignored, yet the folder is still appended.
            const int subFd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (subFd >= 0)
                walk(subFd, sub, depth + 1, files, folders);
        }
        folders.push_back(sub);
    }
    ::closedir(dir);
    return {};
}

} // namespace

PathKind KindOfPath(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return PathKind::Missing;
    if (S_ISREG(st.st_mode))
        return PathKind::File;
    if (S_ISDIR(st.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

std::error_code ListTree(const std::string& folder, std::vector<std::string>& files,
                         std::vector<std::string>& folders) {
    // Unlike subfolders, the top folder is opened even when its path ends in a link.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    std::string path = folder;
    // "/tmp/x//" becomes "/tmp/x" before names are joined; a lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return walk(fd, path, 0, files, folders);
}

bool GetFolderId(const std::string& path, FolderId& id) {
    struct stat st {};
    // stat follows links here, unlike KindOfPath.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
}

std::error_code RemoveEmptyFolder(const std::string& folder) {
    if (::rmdir(folder.c_str()) != 0)
        return LastError();
    return {};
}

bool ReadSmallFile(const std::string& path, std::string& text) {
    // O_NONBLOCK keeps a FIFO at the path from blocking the open; fstat then rejects anything not
    // regular.
    const UniqueFd fd(
        RetryOnEintr([&] { return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }));
    if (!fd)
        return false;
    struct stat st {};
    // The 1 MiB limit is checked once at open; the loop below still reads to the end if the file
    // grows.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20))
        return false;
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = RetryOnEintr([&] { return ::read(fd.get(), buffer, sizeof buffer); });
        // Zero is the end of the file (success); a failed read returns false with `text` partly
        // filled.
        if (n <= 0)
            return n == 0;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}
