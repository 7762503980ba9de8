// SPDX-License-Identifier: GPL-3.0-or-later
// Process information read from /proc, and the account's home folder from the user database.
#include "platform/ProcFs.h"
#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

#include "platform/Directory.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel appends this to the exe link target when the executable has been unlinked.
constexpr std::string_view kDeletedMark = " (deleted)";

// "1234" → 1234; anything but a plain decimal number that fits in 32 bits → false.
bool parseProcessId(const std::string& name, std::uint32_t& id) {
    // Ten digits is the length of UINT32_MAX, and ten digits cannot overflow the 64-bit
    // accumulator. So "4294967296" passes this length check but fails the range check below, and
    // names such as "self" fail on their first character.
    if (name.empty() || name.size() > 10)
        return false;
    std::uint64_t value = 0;
    for (const char c : name) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

std::string processEntryPath(const std::string& procRoot, const std::string& process, const char* entry) {
    return JoinPath(JoinPath(procRoot, process), entry);
}

// readlink without a length limit of its own: the buffer grows until the whole target fits.
std::error_code readLink(const std::string& link, std::string& target) {
    // readlink neither terminates nor reports truncation, so a result that fills the buffer may be
    // cut short. For a 300-byte target the first call returns 256, the buffer grows to 512, and
    // the second call returns 300.
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return LastError();
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            target = std::move(buffer);
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::error_code readExecutableLink(const std::string& link, std::string& path) {
    path.clear();
    std::string target;
    if (const auto error = readLink(link, target))
        return error;
    if (target.size() > kDeletedMark.size() && target.ends_with(kDeletedMark)) {
        // A file really named "... (deleted)" keeps its name; only the kernel's mark goes.
        struct stat st {};
        // The mark is stripped only when nothing exists under the full name, including the mark.
        if (lstat(target.c_str(), &st) != 0)
            target.resize(target.size() - kDeletedMark.size());
    }
    path = std::move(target);
    return {};
}

} // namespace

bool FileHeldOpenElsewhere(const std::string& procRoot, std::uint64_t device, std::uint64_t inode, int ownFd,
                           bool& complete) {
    // `complete` starts true and becomes false whenever some process could not be examined. A
    // false result with `complete` false therefore means only that none of the examined processes
    // holds the file.
    complete = true;
    std::vector<std::uint32_t> ids;
    if (ListProcessIds(procRoot, ids)) {
        complete = false;
        return false;
    }
    // The caller's own descriptor `ownFd` in its own fd folder is skipped, so the caller's handle
    // does not count as being held elsewhere.
    const auto self = static_cast<std::uint32_t>(getpid());
    for (const auto id : ids) {
        const std::string folder = processEntryPath(procRoot, std::to_string(id), "fd");
        UniqueFd dirFd(RetryOnEintr([&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
        if (!dirFd) {
            // A process that ended meanwhile holds nothing; one we may not look into might.
            if (errno != ENOENT)
                complete = false;
            continue;
        }
        // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate
        // is listed while `dirFd` stays open for fstatat. When fdopendir fails, the duplicate is
        // closed here.
        const int listFd = dup(dirFd.get());
        DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
        if (dir == nullptr) {
            if (listFd >= 0)
                close(listFd);
            complete = false;
            continue;
        }
        const std::string own = std::to_string(ownFd);
        bool held = false;
        while (const dirent* entry = readdir(dir)) {
            // This skips "." and "..", since every real entry is a number.
            if (entry->d_name[0] == '.' || (id == self && own == entry->d_name))
                continue;
            struct stat st {};
            // The fd entry is a link to the open file itself: stat follows it to that file.
            if (fstatat(dirFd.get(), entry->d_name, &st, 0) == 0 && static_cast<std::uint64_t>(st.st_dev) == device &&
                static_cast<std::uint64_t>(st.st_ino) == inode) {
                held = true;
                break;
            }
        }
        closedir(dir);
        // The search stops at the first holder found, so later processes are never examined.
        if (held)
            return true;
    }
    return false;
}

std::error_code ListProcessIds(const std::string& procRoot, std::vector<std::uint32_t>& ids) {
    ids.clear();
    std::vector<std::string> names;
    if (const auto error = ListDirectory(procRoot, ListKind::Folders, names))
        return error;
    for (const auto& name : names) {
        std::uint32_t id = 0;
        if (parseProcessId(name, id))
            ids.push_back(id);
    }
    // The ids are sorted ascending and do not depend on the order of the directory listing.
    std::sort(ids.begin(), ids.end());
    return {};
}

std::error_code ReadProcessExecutable(const std::string& procRoot, std::uint32_t pid, std::string& path) {
    return readExecutableLink(processEntryPath(procRoot, std::to_string(pid), "exe"), path);
}

bool CanReadOwnExecutable(const std::string& procRoot) {
    std::string path;
    // True only when the link to the caller's own executable resolves to a non-empty path.
    return !readExecutableLink(processEntryPath(procRoot, "self", "exe"), path) && !path.empty();
}

std::error_code ReadProcessCommandName(const std::string& procRoot, std::uint32_t pid, std::string& name) {
    name.clear();
    const std::string file = processEntryPath(procRoot, std::to_string(pid), "cmdline");
    const UniqueFd fd(RetryOnEintr([&] { return open(file.c_str(), O_RDONLY | O_CLOEXEC); }));
    if (!fd)
        return LastError();
    // Only argv[0] is wanted: read until its terminating NUL, not the whole command line.
    std::string text;
    // The arguments in cmdline are separated by NULs. For "bash\0-c\0..." the result is "bash",
    // and if no NUL arrives, the whole content is kept.
    char chunk[4096];
    for (;;) {
        const ssize_t got = RetryOnEintr([&] { return read(fd.get(), chunk, sizeof chunk); });
        if (got < 0)
            return LastError();
        if (got == 0)
            break;
        const std::string_view part(chunk, static_cast<std::size_t>(got));
        const auto end = part.find('\0');
        text.append(part.substr(0, end));
        if (end != std::string_view::npos)
            break;
    }
    name = std::move(text);
    return {};
}

std::string AccountHomeDirectory() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it knows no size, so 16384 is used instead.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    for (;;) {
        passwd entry{};
        passwd* result = nullptr;
        const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result);
        // ERANGE means the buffer was too small, so it is doubled until it reaches 1 MiB; past
        // that the error falls through and an empty string is returned.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A null `result` with no error means this uid has no entry.
        if (error != 0 || result == nullptr || result->pw_dir == nullptr)
            return {};
        return result->pw_dir;
    }
}
