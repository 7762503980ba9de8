// Directory listings over POSIX opendir/fstatat.
#include "platform/Directory.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <string_view>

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

std::error_code ListDirectory(const std::string& folder, ListKind kind, std::vector<std::string>& names) {
    names.clear();
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return {errno, std::generic_category()};
    const int dirFd = dirfd(dir.get());
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        // lstat semantics: a link is never taken for what it points at.
        if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // vanished since readdir
        const bool wanted = kind == ListKind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
        if (wanted)
            names.push_back(name);
        errno = 0;
    }
    if (errno != 0) {
        const std::error_code error(errno, std::generic_category());
        names.clear();
        return error;
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    return {};
}

std::error_code ListDirectoryBatch(const std::string& folder, ListKind kind, const std::string& after,
                                   std::size_t limit, std::vector<std::string>& names) {
    names.clear();
    if (limit == 0)
        return {};
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return {errno, std::generic_category()};
    const int dirFd = dirfd(dir.get());
    // A max-heap of the smallest names seen so far: `limit` names at most.
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if ((!after.empty() && !LessNoCase(after, name)) ||
            (names.size() == limit && !LessNoCase(name, names.front()))) {
            errno = 0;
            continue;
        }
        bool wanted = false;
        if (entry->d_type != DT_UNKNOWN) {
            wanted = kind == ListKind::Files ? entry->d_type == DT_REG : entry->d_type == DT_DIR;
        } else {
            struct stat st {};
            // lstat semantics: a link is never taken for what it points at.
            if (fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                wanted = kind == ListKind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
        }
        if (wanted) {
            if (names.size() == limit) {
                std::pop_heap(names.begin(), names.end(), LessNoCase);
                names.pop_back();
            }
            names.push_back(name);
            std::push_heap(names.begin(), names.end(), LessNoCase);
        }
        errno = 0;
    }
    if (errno != 0) {
        const std::error_code error(errno, std::generic_category());
        names.clear();
        return error;
    }
    std::sort_heap(names.begin(), names.end(), LessNoCase);
    return {};
}

std::error_code CountDirectory(const std::string& folder, ListKind kind, std::uint64_t& count, std::uint64_t& bytes) {
    count = 0;
    bytes = 0;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return {errno, std::generic_category()};
    const int dirFd = dirfd(dir.get());
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        struct stat st {};
        if (name != "." && name != ".." && fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (kind == ListKind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode))) {
            ++count;
            bytes += static_cast<std::uint64_t>(st.st_size);
        }
        errno = 0;
    }
    if (errno != 0)
        return {errno, std::generic_category()};
    return {};
}

std::string CurrentDirectory() {
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    return cwd ? std::string(cwd.get()) : std::string();
}

std::error_code ChangeDirectory(const std::string& folder) {
    if (chdir(folder.c_str()) != 0)
        return {errno, std::generic_category()};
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
