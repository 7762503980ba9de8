// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listings over POSIX opendir/fstatat.
#include "platform/Directory.h"
#include "platform/SysCall.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned char foldCase(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

} // namespace

bool LessNoCase(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) {
        return foldCase(static_cast<unsigned char>(x)) < foldCase(static_cast<unsigned char>(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less))
        return false;
    return a < b;
}

namespace {

bool isWanted(ListKind kind, mode_t mode) {
    switch (kind) {
    case ListKind::Files:
        return S_ISREG(mode);
    case ListKind::Folders:
        return S_ISDIR(mode);
    case ListKind::NotFolders:
        return !S_ISDIR(mode);
    }
    return false;
}

// Looks at the entry `name` of the listed folder `dirFd` as lstat does: a link is never taken for
// what it points at. False, with no error, when the entry vanished since readdir named it (a file
// being renamed or removed meanwhile); false with the error when it cannot be looked at.
bool statEntry(int dirFd, const char* name, struct stat& st, std::error_code& error) {
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        error = LastError();
    return false;
}

// Where a listing learns the type of an entry: from readdir where the file system gives it
// (no look at the entry, so no status), or always from a look at the entry.
enum class TypeFrom { Listing, Look };

// The one loop over a listing. Every entry of `opened` (consumed) but "." and ".." that
// `consider(name)` accepts and that is of `kind` goes to `take(name, status)`; the status is
// filled only when the entry was looked at. An entry that vanished since readdir named it is
// passed over. Returns the error of opendir (`opened` null), of readdir or of a look, which ends
// the loop.
template <class Consider, class Take>
std::error_code forEachEntry(DIR* opened, ListKind kind, TypeFrom typeFrom, Consider consider, Take take) {
    std::unique_ptr<DIR, DirCloser> dir(opened);
    if (!dir)
        return LastError();
    const int dirFd = dirfd(dir.get());
    std::error_code error;
    while (const dirent* entry = NextEntry(dir.get(), error)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || !consider(name))
            continue;
        struct stat st {};
        if (typeFrom == TypeFrom::Listing && entry->d_type != DT_UNKNOWN) {
            if (isWanted(kind, static_cast<mode_t>(DTTOIF(entry->d_type))))
                take(name, st);
        } else if (statEntry(dirFd, entry->d_name, st, error) && isWanted(kind, st.st_mode)) {
            take(name, st);
        }
        if (error)
            break;
    }
    return error;
}

// Lists `opened` (consumed).
std::error_code listOpen(DIR* opened, ListKind kind, std::vector<std::string>& names) {
    names.clear();
    const auto error = forEachEntry(
        opened, kind, TypeFrom::Look, [](const std::string&) { return true; },
        [&](std::string& name, const struct stat&) { names.push_back(std::move(name)); });
    if (error) {
        names.clear();
        return error;
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    return {};
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::error_code ListDirectory(const std::string& folder, ListKind kind, std::vector<std::string>& names) {
    return listOpen(opendir(folder.c_str()), kind, names);
}

std::error_code HeldFolder::Open(const std::string& folder, std::shared_ptr<const HeldFolder>& held) {
    held.reset();
    // A trailing slash would make the open follow a link in the last component.
    const std::string path = withoutTrailingSlashes(folder);
    UniqueFd fd(RetryOnEintr([&] { return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
    if (!fd)
        return LastError();
    held.reset(new HeldFolder(std::move(fd)));
    return {};
}

std::error_code HeldFolder::OpenIn(const HeldFolder& parent, const std::string& name,
                                   std::shared_ptr<const HeldFolder>& held) {
    held.reset();
    UniqueFd fd(RetryOnEintr(
        [&] { return openat(parent.m_fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
    if (!fd)
        return LastError();
    held.reset(new HeldFolder(std::move(fd)));
    return {};
}

namespace {

// Removes `name` in `dirFd` if it is still the folder `folder` (dev and inode) and empty.
void removeIfSame(int dirFd, const char* name, const struct stat& folder) {
    struct stat now {};
    if (fstatat(dirFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == folder.st_dev &&
        now.st_ino == folder.st_ino)
        unlinkat(dirFd, name, AT_REMOVEDIR); // fails, and leaves it, when it holds anything
}

} // namespace

void HeldFolder::RemoveIfEmpty(const std::string& path) const {
    const std::string folder = withoutTrailingSlashes(path);
    const auto slash = folder.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    struct stat st {};
    if (name.empty() || name == "." || name == ".." || fstat(m_fd.get(), &st) != 0)
        return;
    const UniqueFd parentFd(RetryOnEintr([&] { return open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (parentFd)
        removeIfSame(parentFd.get(), name.c_str(), st);
}

HeldFolder::~HeldFolder() = default;

namespace {

// A listing of the open folder `fd` from its start. fdopendir takes the descriptor over; a
// duplicate keeps `fd` open.
std::error_code openListing(int fd, DIR*& dir) {
    UniqueFd copy(RetryOnEintr([&] { return fcntl(fd, F_DUPFD_CLOEXEC, 0); }));
    if (!copy)
        return LastError();
    dir = fdopendir(copy.get());
    if (dir == nullptr)
        return LastError();
    copy.release(); // now the listing's
    rewinddir(dir);
    return {};
}

} // namespace

std::error_code HeldFolder::List(ListKind kind, std::vector<std::string>& names) const {
    DIR* dir = nullptr;
    if (auto error = openListing(m_fd.get(), dir)) {
        names.clear();
        return error;
    }
    return listOpen(dir, kind, names);
}

bool PathTooLong(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end - start > NAME_MAX)
            return true;
        start = end + 1;
    }
    return false;
}

bool IsRootFolder(const std::string& path) {
    struct stat st {};
    struct stat root {};
    return lstat(path.c_str(), &st) == 0 && stat("/", &root) == 0 && st.st_dev == root.st_dev &&
           st.st_ino == root.st_ino;
}

bool IsFolderNotLink(const std::string& path) {
    struct stat st {};
    return lstat(withoutTrailingSlashes(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// ListDirectoryBatch on `opened` (consumed).
std::error_code listBatchOpen(DIR* opened, ListKind kind, const std::string& after, std::size_t limit,
                              std::vector<std::string>& names) {
    names.clear();
    if (opened != nullptr && limit == 0) {
        closedir(opened);
        return {};
    }
    // A max-heap of the smallest names seen so far: `limit` names at most. A name that would not
    // be kept is passed over before any look at its entry.
    const auto consider = [&](const std::string& name) {
        return (after.empty() || LessNoCase(after, name)) && (names.size() < limit || LessNoCase(name, names.front()));
    };
    const auto take = [&](std::string& name, const struct stat&) {
        if (names.size() == limit) {
            std::pop_heap(names.begin(), names.end(), LessNoCase);
            names.pop_back();
        }
        names.push_back(std::move(name));
        std::push_heap(names.begin(), names.end(), LessNoCase);
    };
    const auto error = forEachEntry(opened, kind, TypeFrom::Listing, consider, take);
    if (error) {
        names.clear();
        return error;
    }
    std::sort_heap(names.begin(), names.end(), LessNoCase);
    return {};
}

} // namespace

std::error_code ListDirectoryBatch(const std::string& folder, ListKind kind, const std::string& after,
                                   std::size_t limit, std::vector<std::string>& names) {
    return listBatchOpen(opendir(folder.c_str()), kind, after, limit, names);
}

std::error_code HeldFolder::ListBatch(ListKind kind, const std::string& after, std::size_t limit,
                                      std::vector<std::string>& names) const {
    DIR* dir = nullptr;
    if (auto error = openListing(m_fd.get(), dir)) {
        names.clear();
        return error;
    }
    return listBatchOpen(dir, kind, after, limit, names);
}

bool HeldFolder::HasFile(const std::string& name) const {
    struct stat st {};
    return fstatat(m_fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

std::error_code CountDirectory(const std::string& folder, ListKind kind, std::uint64_t& count, std::uint64_t& bytes) {
    count = 0;
    bytes = 0;
    return forEachEntry(
        opendir(folder.c_str()), kind, TypeFrom::Look, [](const std::string&) { return true; },
        [&](const std::string&, const struct stat& st) {
            ++count;
            bytes += static_cast<std::uint64_t>(st.st_size);
        });
}

std::string CurrentDirectory() {
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    return cwd ? std::string(cwd.get()) : std::string();
}

std::error_code ChangeDirectory(const std::string& folder) {
    if (chdir(folder.c_str()) != 0)
        return LastError();
    return {};
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
