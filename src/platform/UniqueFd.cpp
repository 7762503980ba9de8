// SPDX-License-Identifier: GPL-3.0-or-later
// An owned file descriptor.
#include "platform/UniqueFd.h"

#include "platform/SysCall.h"

#include <unistd.h>

void UniqueFd::reset(int fd) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

std::error_code UniqueFd::Close() {
    // Releasing first leaves this object holding -1, so neither the destructor nor a later reset
    // closes the descriptor a second time, even after a failed close.
    const int fd = release();
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        return LastError();
    return {};
}
