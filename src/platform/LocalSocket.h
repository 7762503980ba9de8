// SPDX-License-Identifier: GPL-3.0-or-later
// What the single running instance needs of the system: a folder only this user can reach, a
// lock that names the one instance and dies with its process, the identity of a socket's peer,
// the listening socket, and a short client that delivers one message over a local socket and
// reads the one-byte answer.
#pragma once

#include "platform/UniqueFd.h"

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <system_error>

#include <sys/types.h>

// Creates `folder` (one level, mode 0700) when missing, then checks that it is a folder itself
// (no link), owned by this user, and closed to everyone else. Errors: mkdir's or lstat's;
// EPERM when it belongs to another user or others may enter it; ENOTDIR when it is no folder.
std::error_code EnsurePrivateFolder(const std::string& folder);

// An exclusive lock on a file, taken without waiting and held until Release or destruction;
// the kernel lets it go when the process ends, however it ends.
class InstanceLock {
public:
    InstanceLock() = default;
    // Opens or creates `path` (0600, never through a link) and tries to lock it. Held() tells
    // whether it is ours; `error` is set only when the file itself cannot be opened.
    InstanceLock(const std::string& path, std::error_code& error);
    bool Held() const noexcept { return static_cast<bool>(m_fd); }
    void Release() { m_fd.reset(); }

private:
    UniqueFd m_fd;
};

// Whether the process at the other end of the connected local socket `fd` runs as this user
// (the kernel's credentials of the peer, not anything the peer says). False when unknown.
bool PeerIsThisUser(int fd);

// A listening local stream socket at a path, non-blocking; the socket file goes with it.
class LocalListener {
public:
    // Listens on `path`. A socket file already there is replaced: the caller holds the lock that
    // proves nobody listens on it. Anything else there is left alone, and binding fails.
    LocalListener(const std::string& path, std::error_code& error);
    LocalListener(const LocalListener&) = delete;
    LocalListener& operator=(const LocalListener&) = delete;
    ~LocalListener() { Close(); }

    int Fd() const noexcept { return m_fd.get(); }
    // The next waiting connection, non-blocking and close-on-exec; empty when none waits.
    UniqueFd Accept() const;
    // Removes the socket file, unless another file has taken its place, then stops listening.
    void Close();

private:
    UniqueFd m_fd;
    std::string m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// One read of a non-blocking connection: the bytes that had come, or that nothing waits yet, or
// (neither) that the peer closed or the connection failed.
struct LocalRead {
    std::size_t bytes = 0;
    bool wouldBlock = false;
};
LocalRead ReadLocal(int fd, std::span<char> buffer);
// Sends one byte without waiting and without SIGPIPE; false when it did not go.
bool SendLocalByte(int fd, char byte);

// The outcome of SendLocalMessage.
enum class LocalSendResult {
    Answered,   // the peer read the message and answered with one byte
    NoListener, // nobody listens there: no socket file, or a stale one
    NoAnswer,   // connected, but the peer closed, failed or stayed silent past the timeout
    Refused,    // the listener runs as another user; nothing was sent
};

// Connects to the local socket `path`, checks that the listener runs as this user, sends all of
// `message`, and waits for one byte of answer, all within `timeout`. Never raises SIGPIPE.
LocalSendResult SendLocalMessage(const std::string& path, const std::string& message, std::chrono::milliseconds timeout,
                                 char& answer);
