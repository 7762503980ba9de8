// SPDX-License-Identifier: GPL-3.0-or-later
// Settling which process serves the session's right-click runs.
#include "app/SingleInstance.h"

#include "app/HandOver.h"
#include "platform/Directory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

namespace {

// An unset variable and an empty one both give "".
std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// FNV-1a, 64 bits: a short stable name for a session, not a secret.
std::string shortHash(const std::string& text) {
    // The FNV-1a offset basis; each byte is XORed in and then multiplied by the FNV prime,
    // wrapping modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Shifts from 60 down to 0 in steps of 4 give 16 hex digits, the most significant nibble
    // first.
    for (int shift = 60; shift >= 0; shift -= 4)
        out.push_back(digits[(hash >> shift) & 0xf]);
    return out;
}

} // namespace

std::optional<InstanceChannel> SessionInstanceChannel(std::string& problem) {
    const std::string runtime = envValue("XDG_RUNTIME_DIR");
    // A missing or relative runtime folder is refused, and the caller then runs alone.
    if (runtime.empty() || runtime.front() != '/') {
        problem = "XDG_RUNTIME_DIR is not set";
        return std::nullopt;
    }
    const std::string folder = JoinPath(runtime, "vanexa");
    if (const std::error_code error = EnsurePrivateFolder(folder)) {
        problem = folder + ": " + error.message();
        return std::nullopt;
    }
    std::string home = envValue("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME falls back to HOME.
    if (home.empty() || home.front() != '/')
        home = envValue("HOME");
    // The newline separators keep different splits apart: WAYLAND_DISPLAY "a" with DISPLAY ""
    // differs from "" with "a". Equal session values give every process the same socket and lock
    // names.
    const std::string session = envValue("WAYLAND_DISPLAY") + '\n' + envValue("DISPLAY") + '\n' + home;
    const std::string name = JoinPath(folder, "instance-" + shortHash(session));
    return InstanceChannel{name + ".socket", name + ".lock"};
}

HandOverOutcome HandOverOrServe(const InstanceChannel& channel, const std::vector<std::string>& paths,
                                std::chrono::milliseconds patience) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so all retries share one patience.
    const Clock::time_point deadline = Clock::now() + patience;
    const std::string message = EncodeHandOver(paths);
    HandOverOutcome outcome;
    if (message.empty())
        return outcome; // not expressible (a path over the limits): this process runs it
    for (;;) {
        char answer = 0;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const LocalSendResult sent =
            SendLocalMessage(channel.socketPath, message, std::max(left, std::chrono::milliseconds(1000)), answer);
        // Any other answer byte or send result falls through to the lock attempt.
        if (sent == LocalSendResult::Answered && answer == kHandOverTaken) {
            outcome.kind = HandOverOutcome::Kind::Delivered;
            return outcome;
        }
        // A listener of another user in our private folder is no instance of ours.
        if (sent == LocalSendResult::Refused)
            return outcome;
        std::error_code error;
        InstanceLock lock(channel.lockPath, error);
        if (error)
            return outcome;
        // An unheld lock means another process holds it, being about to listen or about to end.
        // The loop then retries after 15 ms.
        if (lock.Held()) {
            outcome.kind = HandOverOutcome::Kind::Serve;
            outcome.lock = std::move(lock);
            outcome.socketPath = channel.socketPath;
            return outcome;
        }
        // The deadline is checked only after one send and one lock attempt, so at least one of
        // each always happens.
        if (Clock::now() >= deadline)
            return outcome;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}
