// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back the selection of GNOME Files and Caja from their URI list.
#include "shell/extension/Selection.h"

#include <cstdio>

namespace {

// It returns -1 for any non-hex character, which the caller tests for.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> FilePathFromUri(std::string_view uri, std::string& problem) {
    if (!startsWithNoCase(uri, "file://")) {
        problem = "not a local file";
        return std::nullopt;
    }
    std::string_view rest = uri.substr(7);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || (!host.empty() && host != "localhost")) {
        problem = "not a local file";
        return std::nullopt;
    }
    // `rest` now starts at the slash, so the path is absolute.
    rest.remove_prefix(slash);
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        // A raw "#" or "?" would end the path part of a URI, so the name is refused rather than
        // cut.
        if (c == '#' || c == '?') {
            problem = "not a plain file address";
            return std::nullopt;
        }
        if (c != '%') {
            path += c;
            continue;
        }
        // The bounds checks make a "%" at the end, or one with a single character after it, count
        // as invalid.
        const int high = i + 1 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0) {
            problem = "a \"%\" that encodes nothing";
            return std::nullopt;
        }
        // For example, "%20" gives 2*16+0 = 32, a space.
        const char byte = static_cast<char>(high * 16 + low);
        // An encoded NUL cannot be in a name; an encoded "/" would make one name two.
        if (byte == '\0' || byte == '/') {
            problem = "an encoded byte that no file name holds";
            return std::nullopt;
        }
        path += byte;
        // This skips the two hex digits; the loop's ++i then moves past them.
        i += 2;
    }
    return path;
}

std::optional<std::vector<std::string>> PathsFromUriList(std::string_view list, std::string& problem) {
    std::vector<std::string> paths;
    std::size_t pos = 0;
    // A newline after the last URI adds no entry, because `pos` then equals the size. An empty
    // list gives an empty vector, while "a\n\nb" fails on the empty line.
    while (pos < list.size()) {
        std::size_t end = list.find('\n', pos);
        if (end == std::string_view::npos)
            end = list.size();
        const std::string_view uri = list.substr(pos, end - pos);
        pos = end + 1;
        std::optional<std::string> path = uri.empty() ? std::nullopt : FilePathFromUri(uri, problem);
        if (!path) {
            if (uri.empty())
                problem = "an empty line";
            // The line is shown through PrintableName, so control bytes in it stay visible in the
            // message.
            problem = "\"" + PrintableName(uri) + "\": " + problem;
            return std::nullopt;
        }
        paths.push_back(std::move(*path));
    }
    return paths;
}

std::string PrintableName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a shown "\x0a" always stands for one byte and never for
        // literal text. Bytes of 0x80 and above are kept.
        if (u < 0x20 || u == 0x7f || c == '\\') {
            char hex[5];
            // Five bytes hold the four characters "\xNN" plus the terminating NUL.
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}
