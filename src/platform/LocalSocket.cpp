// SPDX-License-Identifier: GPL-3.0-or-later
// POSIX side of the single running instance.
#include "platform/LocalSocket.h"
#include "platform/SysCall.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, for poll; 0 once it has passed.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `fd` is ready for `events` or the deadline passes; false on timeout or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int n = poll(&entry, 1, msLeft(deadline));
        if (n > 0)
            return (entry.revents & events) != 0 || (entry.revents & POLLHUP) != 0;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// The address of the socket file `path`; false when the path does not fit in one.
bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

std::error_code EnsurePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return LastError();
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0)
        return LastError();
    if (!S_ISDIR(st.st_mode))
        return std::make_error_code(std::errc::not_a_directory);
    if (st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        return std::make_error_code(std::errc::operation_not_permitted);
    return {};
}

InstanceLock::InstanceLock(const std::string& path, std::error_code& error) {
    error.clear();
    UniqueFd fd(RetryOnEintr(
        [&] { return open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600); }));
    if (!fd) {
        error = LastError();
        return;
    }
    if (RetryOnEintr([&] { return flock(fd.get(), LOCK_EX | LOCK_NB); }) == 0)
        m_fd = std::move(fd);
    else if (errno != EWOULDBLOCK)
        error = LastError();
}

bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

LocalListener::LocalListener(const std::string& path, std::error_code& error) {
    error.clear();
    sockaddr_un address{};
    if (!socketAddress(path, address)) {
        error = std::make_error_code(std::errc::filename_too_long);
        return;
    }
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        unlink(path.c_str());
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd || bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = LastError();
        return;
    }
    // Remembered before listening, so that Close removes this file and no other.
    if (lstat(path.c_str(), &st) != 0 || listen(fd.get(), SOMAXCONN) != 0) {
        error = LastError();
        unlink(path.c_str());
        return;
    }
    m_fd = std::move(fd);
    m_path = path;
    m_device = st.st_dev;
    m_inode = st.st_ino;
}

UniqueFd LocalListener::Accept() const {
    if (!m_fd)
        return {};
    return UniqueFd(RetryOnEintr([&] { return accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); }));
}

void LocalListener::Close() {
    if (!m_fd)
        return;
    struct stat st {};
    if (lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        unlink(m_path.c_str());
    m_fd.reset();
}

LocalRead ReadLocal(int fd, std::span<char> buffer) {
    const ssize_t n = RetryOnEintr([&] { return recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT); });
    if (n > 0)
        return {static_cast<std::size_t>(n), false};
    return {0, n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)};
}

bool SendLocalByte(int fd, char byte) {
    return RetryOnEintr([&] { return send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT); }) == 1;
}

LocalSendResult SendLocalMessage(const std::string& path, const std::string& message, std::chrono::milliseconds timeout,
                                 char& answer) {
    const Clock::time_point deadline = Clock::now() + timeout;
    sockaddr_un address{};
    if (!socketAddress(path, address))
        return LocalSendResult::NoListener;
    const UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd)
        return LocalSendResult::NoAnswer;
    // A local connect does not wait for the listener to accept: it fails at once when there is
    // no listener (ENOENT, ECONNREFUSED) and lands in its backlog otherwise.
    if (RetryOnEintr([&] { return connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address); }) !=
        0) {
        const int error = errno;
        return error == ENOENT || error == ECONNREFUSED ? LocalSendResult::NoListener : LocalSendResult::NoAnswer;
    }
    // The paths go to nobody but ourselves.
    if (!PeerIsThisUser(fd.get()))
        return LocalSendResult::Refused;
    std::size_t sent = 0;
    while (sent < message.size()) {
        if (!waitFor(fd.get(), POLLOUT, deadline))
            return LocalSendResult::NoAnswer;
        const ssize_t n = send(fd.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return LocalSendResult::NoAnswer;
        }
        sent += static_cast<std::size_t>(n);
    }
    // No half-close: the message carries its own length, and a listener that saw the end of the
    // stream would take the connection for closed before it could answer.
    for (;;) {
        if (!waitFor(fd.get(), POLLIN, deadline))
            return LocalSendResult::NoAnswer;
        const ssize_t n = recv(fd.get(), &answer, 1, MSG_DONTWAIT);
        if (n == 1)
            return LocalSendResult::Answered;
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return LocalSendResult::NoAnswer;
    }
}
