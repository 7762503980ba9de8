// SPDX-License-Identifier: GPL-3.0-or-later
// File names made safe to print.
#include "platform/QuotedName.h"

#include <cstdint>
#include <cstdio>

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
std::size_t utf8Length(std::string_view s, std::size_t i, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// Whether the sequence of `length` bytes at `i` must be escaped: C0 and C1 controls, DEL, and
// bytes that are not UTF-8.
bool needsEscape(std::size_t length, std::uint32_t codePoint) {
    return length == 0 || codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
    case '\a':
        out += "\\a";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\v':
        out += "\\v";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\r':
        out += "\\r";
        return;
    default: {
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(c));
        out += octal;
    }
    }
}

} // namespace

std::string QuoteName(std::string_view name) {
    bool plain = true;
    for (std::size_t i = 0; i < name.size() && plain;) {
        std::uint32_t codePoint = 0;
        const std::size_t length = utf8Length(name, i, codePoint);
        plain = !needsEscape(length, codePoint);
        i += length;
    }
    if (plain)
        return std::string(name);

    // Plain runs go inside '...' (a quote as '\''), escaped runs inside $'...'.
    std::string out = "'";
    bool quoted = true;    // a '...' run is open
    bool escaping = false; // a $'...' run is open
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t codePoint = 0;
        std::size_t length = utf8Length(name, i, codePoint);
        if (needsEscape(length, codePoint)) {
            if (quoted)
                out += '\'';
            quoted = false;
            if (!escaping)
                out += "$'";
            escaping = true;
            const std::size_t count = length == 0 ? 1 : length;
            for (std::size_t k = 0; k < count; ++k)
                appendEscaped(out, static_cast<unsigned char>(name[i + k]));
            i += count;
            continue;
        }
        if (escaping)
            out += '\'';
        escaping = false;
        if (name[i] == '\'') {
            out += quoted ? "'\\''" : "\\''";
            quoted = true;
        } else {
            if (!quoted)
                out += '\'';
            quoted = true;
            out.append(name.substr(i, length));
        }
        i += length;
    }
    if (escaping || quoted)
        out += '\'';
    return out;
}
