// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every system call of the platform code follows: errno as an error code, and the one
// retry of a call that a signal interrupted.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>

#include "platform/FileOps.h"

#include <dirent.h>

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

// One pwritev of `buffers` (at most kMaxWriteBuffers) at `offset`, retried on EINTR. `written`
// receives the bytes written, which may be fewer than asked: the caller continues from there.
// EINVAL for too many buffers.
std::error_code WriteVectorAt(int fd, std::uint64_t offset, std::span<const ConstBuffer> buffers, std::size_t& written);

// The next entry of a listing; nullptr at its end or on failure, told apart by `error`. errno is
// cleared before every readdir, which leaves it alone at the end: a value left over from an earlier
// call (an fstatat of an entry that vanished meanwhile) would otherwise read as a failed listing.
inline const dirent* NextEntry(DIR* dir, std::error_code& error) {
    errno = 0;
    const dirent* entry = readdir(dir);
    error = entry == nullptr && errno != 0 ? LastError() : std::error_code{};
    return entry;
}
