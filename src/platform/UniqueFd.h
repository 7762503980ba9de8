// SPDX-License-Identifier: GPL-3.0-or-later
// An owned file descriptor, closed when its owner goes.
#pragma once

#include <system_error>
#include <utility>

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }

    // Closes the descriptor held, if any, and holds `fd` instead. A close error is lost: call
    // Close() where a write's last error matters.
    void reset(int fd = -1);

    // Closes now and returns close's error; EINTR counts as closed (Linux has released the
    // descriptor already, so a retry could close someone else's).
    std::error_code Close();

private:
    int m_fd = -1;
};
