// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's per-volume trash folders and the steps that replace one of its lists.
#include "platform/DesktopPlaces.h"

#include <fstream>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

namespace {

// A mount point from /proc/self/mountinfo: octal escapes (\040 for a space) undone.
std::string unescapeMountPath(const std::string& text) {
    std::string path;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const int value = (text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0');
            path += static_cast<char>(value);
            i += 3;
        } else {
            path += text[i];
        }
    }
    return path;
}

bool isWritableFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(path.c_str(), W_OK | X_OK) == 0;
}

std::string joinTop(const std::string& top, const std::string& name) {
    return top == "/" ? "/" + name : top + "/" + name;
}

} // namespace

std::vector<std::string> VolumeTrashFolders(const std::string& except) {
    std::vector<std::string> folders;
    std::set<std::string> seen{except};
    std::ifstream mountinfo("/proc/self/mountinfo");
    const std::string uid = std::to_string(getuid());
    std::string line;
    while (std::getline(mountinfo, line)) {
        // "ID PARENT MAJ:MIN ROOT MOUNTPOINT ...": the fifth field is where it is mounted.
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point))
            continue;
        const std::string top = unescapeMountPath(point);
        // The shared .Trash must be a real folder with the sticky bit, or users could plant
        // each other's trash; a link there is never followed.
        struct stat shared {};
        const std::string sharedTrash = joinTop(top, ".Trash");
        if (lstat(sharedTrash.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) != 0) {
            const std::string own = sharedTrash + "/" + uid;
            if (isWritableFolder(own) && seen.insert(own).second)
                folders.push_back(own);
        }
        const std::string own = joinTop(top, ".Trash-" + uid);
        if (isWritableFolder(own) && seen.insert(own).second)
            folders.push_back(own);
    }
    return folders;
}

std::error_code WriteNewFile(const std::string& path, const std::string& content, unsigned mode) {
    UniqueFd fd(RetryOnEintr([&] {
        return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
    }));
    if (!fd)
        return LastError();
    std::error_code error;
    std::size_t done = 0;
    while (!error && done < content.size()) {
        const ssize_t n = RetryOnEintr([&] { return write(fd.get(), content.data() + done, content.size() - done); });
        if (n <= 0)
            error = n < 0 ? LastError() : std::error_code(EIO, std::generic_category());
        else
            done += static_cast<std::size_t>(n);
    }
    // The umask narrowed the mode at creation; the list keeps the mode it had.
    if (!error && fchmod(fd.get(), static_cast<mode_t>(mode)) != 0)
        error = LastError();
    if (!error && fsync(fd.get()) != 0)
        error = LastError();
    if (!error && close(fd.release()) != 0)
        error = LastError();
    if (error)
        unlink(path.c_str());
    return error;
}

std::error_code ExchangeEntries(const std::string& a, const std::string& b) {
    if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
        return LastError();
    return {};
}
