// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over message.
#include "app/HandOver.h"

#include <algorithm>

namespace {

constexpr std::string_view kMagic("VNXA\x01", 5);

void putNumber(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
}

std::uint32_t getNumber(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

std::string EncodeHandOver(const std::vector<std::string>& paths) {
    std::string out(kMagic);
    putNumber(out, static_cast<std::uint32_t>(paths.size()));
    for (const std::string& path : paths) {
        if (path.size() > kHandOverMaxPathBytes || path.find('\0') != std::string::npos)
            return {};
        putNumber(out, static_cast<std::uint32_t>(path.size()));
        out += path;
        if (out.size() > kHandOverMaxBytes)
            return {};
    }
    return out;
}

HandOverReader::State HandOverReader::Feed(std::string_view bytes) {
    if (m_state != State::Incomplete)
        return m_state;
    m_nTotal += bytes.size();
    if (m_nTotal > kHandOverMaxBytes)
        return m_state = State::Malformed;
    m_buffer.append(bytes);
    return m_state = parse();
}

HandOverReader::State HandOverReader::Finish() {
    if (m_state == State::Incomplete)
        m_state = State::Malformed;
    return m_state;
}

// Consumes whole fields from the buffer; what is left waits for the next piece.
HandOverReader::State HandOverReader::parse() {
    const auto available = [this] { return m_buffer.size() - m_nOffset; };
    if (!m_count) {
        if (available() < kMagic.size() + 4) {
            // A wrong start is refused as soon as it shows, not after the sender is done.
            const std::size_t n = std::min(available(), kMagic.size());
            return std::string_view(m_buffer).substr(0, n) == kMagic.substr(0, n) ? State::Incomplete
                                                                                  : State::Malformed;
        }
        if (std::string_view(m_buffer).substr(0, kMagic.size()) != kMagic)
            return State::Malformed;
        m_count = getNumber(std::string_view(m_buffer).substr(kMagic.size(), 4));
        m_nOffset = kMagic.size() + 4;
        // Every path needs at least its length field: a count beyond what may come is a lie.
        if (*m_count > kHandOverMaxBytes / 4)
            return State::Malformed;
    }
    while (m_aPaths.size() < *m_count) {
        if (available() < 4)
            return State::Incomplete;
        const std::uint32_t length = getNumber(std::string_view(m_buffer).substr(m_nOffset, 4));
        if (length > kHandOverMaxPathBytes)
            return State::Malformed;
        if (available() < 4 + std::size_t{length})
            return State::Incomplete;
        std::string path = m_buffer.substr(m_nOffset + 4, length);
        if (path.find('\0') != std::string::npos)
            return State::Malformed;
        m_aPaths.push_back(std::move(path));
        m_nOffset += 4 + std::size_t{length};
        // The parsed part is dropped now and then, so a long message is not copied over and over.
        if (m_nOffset > (1u << 16)) {
            m_buffer.erase(0, m_nOffset);
            m_nOffset = 0;
        }
    }
    if (available() != 0)
        return State::Malformed;
    return State::Complete;
}
