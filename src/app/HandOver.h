// SPDX-License-Identifier: GPL-3.0-or-later
// The message in which a right-click start hands its paths to the running instance: a fixed
// header, then each path as a length and its bytes, so that any byte but NUL travels unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one-byte answer of the running instance: the paths are its own now.
inline constexpr char kHandOverTaken = 'A';

// Limits the running instance holds a sender to; a message beyond them is refused whole.
inline constexpr std::size_t kHandOverMaxPathBytes = 1 << 20;
inline constexpr std::size_t kHandOverMaxBytes = std::size_t{256} << 20;

// "VNXA", version 1, the path count, then per path its byte length and its bytes; every number
// is 4 bytes, little-endian. Empty when a path holds NUL or breaks the limits above.
std::string EncodeHandOver(const std::vector<std::string>& paths);

// Takes a message in pieces as they arrive. Thread: one owner.
class HandOverReader {
public:
    enum class State { Incomplete, Complete, Malformed };

    // Appends `bytes`. Once Complete or Malformed the state stays and further bytes are ignored;
    // bytes after a complete message make it Malformed (a sender says one thing, once).
    State Feed(std::string_view bytes);
    State Finish(); // the sender is done: an incomplete message becomes Malformed
    State GetState() const { return m_state; }
    // The paths of a Complete message, in the sender's order.
    const std::vector<std::string>& Paths() const { return m_aPaths; }

private:
    State parse();
    std::string m_buffer;
    std::size_t m_nOffset = 0;
    std::optional<std::uint32_t> m_count;
    std::size_t m_nTotal = 0;
    std::vector<std::string> m_aPaths;
    State m_state = State::Incomplete;
};
