// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every system call of the platform code follows: errno as an error code, and the one
// retry of a call that a signal interrupted.
#pragma once

#include <cerrno>
#include <system_error>

// errno of the call that just failed.
inline std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Runs `call` until it does not fail with EINTR, and returns its last result. For calls that
// return -1 on failure (open, read, write, fcntl, ...); never for close.
template <class Call> auto RetryOnEintr(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR)
            return result;
    }
}
