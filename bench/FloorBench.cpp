// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-bench-floor: the least work that shreds a file, as the floor the benchmark holds
// vanexa-shred against. Per file: open, one write of zeros over its length, fdatasync, truncate,
// close, (with --renames: 33 renames in its own folder that never replace anything, one folder at
// a time as vanexa-shred does,) unlink and a sync of the folder. No checks, no reports.
//   vanexa-bench-floor [--renames] [-j THREADS] FILE...
// Exit status 1 when a file could not be shredded (the first failure is printed).
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRenames = 33;

std::atomic<bool> g_failed{false};
std::mutex g_renameLock; // one folder's renames at a time: the throw-away names are shared

void fail(const std::string& path, const char* step) {
    if (!g_failed.exchange(true))
        std::fprintf(stderr, "vanexa-bench-floor: %s: %s: %s\n", path.c_str(), step, std::strerror(errno));
}

bool shred(const std::string& path, bool renames, std::vector<char>& zeros) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(path, "open folder"), false;
    const int fd = openat(dir, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0;
    if (!ok)
        fail(path, "open");
    struct stat st {};
    if (ok && fstat(fd, &st) != 0)
        ok = false, fail(path, "fstat");
    const auto length = static_cast<std::size_t>(st.st_size);
    if (ok && zeros.size() < length)
        zeros.resize(length);
    for (std::size_t done = 0; ok && done < length;) {
        const ssize_t n = pwrite(fd, zeros.data() + done, length - done, static_cast<off_t>(done));
        if (n <= 0)
            ok = false, fail(path, "write");
        else
            done += static_cast<std::size_t>(n);
    }
    if (ok && fdatasync(fd) != 0)
        ok = false, fail(path, "fdatasync");
    if (ok && ftruncate(fd, 0) != 0)
        ok = false, fail(path, "ftruncate");
    if (fd >= 0)
        close(fd);
    std::string current = name;
    if (ok) {
        std::lock_guard lock(g_renameLock);
        for (int i = 0; renames && ok && i < kRenames; ++i) {
            const char* next = i % 2 == 0 ? "aaaaaaaa" : "ZZZZZZZZ";
            if (renameat2(dir, current.c_str(), dir, next, RENAME_NOREPLACE) != 0)
                ok = false, fail(path, "rename");
            else
                current = next;
        }
        if (ok && unlinkat(dir, current.c_str(), 0) != 0)
            ok = false, fail(path, "unlink");
    }
    if (ok && fsync(dir) != 0)
        ok = false, fail(path, "folder sync");
    close(dir);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    bool renames = false;
    int threads = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--renames")
            renames = true;
        else if (arg == "-j" && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else
            files.push_back(arg);
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::vector<char> zeros;
        for (std::size_t i = next++; i < files.size(); i = next++)
            shred(files[i], renames, zeros);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    return g_failed ? 1 : 0;
}
