// Whole-file reads and writes of Vanexa's own small files.
#include "platform/OwnFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Opens `path` with `flags` plus the flags every own file gets; checks that it is a regular file.
std::error_code openRegular(const std::string& path, int flags, int& fd) {
    do
        fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return lastError();
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::error_code error =
            S_ISREG(st.st_mode) ? lastError() : std::error_code(EINVAL, std::generic_category());
        close(fd);
        fd = -1;
        return error;
    }
    return {};
}

} // namespace

std::error_code ReadOwnFile(const std::string& path, std::string& content) {
    content.clear();
    int fd = -1;
    if (auto error = openRegular(path, O_RDONLY, fd))
        return error;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        const auto error = lastError();
        close(fd);
        content.clear();
        return error;
    }
    close(fd);
    return {};
}

std::error_code WriteOwnFile(const std::string& path, const std::string& content) {
    int fd = -1;
    // Open without O_TRUNC and empty it only once it is known to be a regular file.
    if (auto error = openRegular(path, O_WRONLY | O_CREAT, fd))
        return error;
    if (ftruncate(fd, 0) != 0) {
        const auto error = lastError();
        close(fd);
        return error;
    }
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const auto error = n < 0 ? lastError() : std::error_code(EIO, std::generic_category());
            close(fd);
            return error;
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0 && errno != EINTR)
        return lastError();
    return {};
}
