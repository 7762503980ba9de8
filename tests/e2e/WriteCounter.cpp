// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the program under test: adds up the bytes written through pwritev (the engine's
// only write call) and, at exit, writes the total to $VANEXA_WRITE_COUNT_FILE, or to a file named
// by the process id in the folder $VANEXA_WRITE_COUNT_DIR (several processes of one test).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long long> g_written{0};

using PwritevFn = ssize_t (*)(int, const struct iovec*, int, off_t);

PwritevFn next() {
    static PwritevFn fn = reinterpret_cast<PwritevFn>(dlsym(RTLD_NEXT, "pwritev"));
    return fn;
}

__attribute__((destructor)) void report() {
    char perProcess[4096];
    const char* path = std::getenv("VANEXA_WRITE_COUNT_FILE");
    if (const char* dir = std::getenv("VANEXA_WRITE_COUNT_DIR")) {
        std::snprintf(perProcess, sizeof perProcess, "%s/%d", dir, static_cast<int>(getpid()));
        path = perProcess;
    }
    if (!path)
        return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld", g_written.load());
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (write(fd, text, static_cast<size_t>(n)) < 0) {
    }
    close(fd);
}

} // namespace

extern "C" ssize_t pwritev(int fd, const struct iovec* iov, int iovcnt, off_t offset) {
    const ssize_t n = next()(fd, iov, iovcnt, offset);
    if (n > 0)
        g_written += n;
    return n;
}

extern "C" ssize_t pwritev64(int fd, const struct iovec* iov, int iovcnt, off_t offset) {
    return pwritev(fd, iov, iovcnt, offset);
}
