// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting of paths for the entry files.
#include "shell/extension/Quoting.h"

std::string QuoteArgument(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // These four are the characters that stay special inside double quotes. For example, a"b$c
        // becomes "a\"b\$c".
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string EscapeKeyFileValue(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // Only the backslash is doubled. Every other byte, including a newline, passes through
        // unchanged.
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string EscapeXmlText(std::string_view text) {
    std::string escaped;
    // Quote characters are not escaped, so the result fits element text only, not attribute
    // values.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool IsRecordablePath(std::string_view path) {
    if (path.empty() || path.front() != '/')
        return false;
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass, so UTF-8 names are accepted. Bytes below 0x20 and 0x7f are
        // refused.
        if (u < 0x20 || u == 0x7f || c == '%')
            return false;
    }
    return true;
}
