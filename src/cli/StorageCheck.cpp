// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --check and the storage warnings of a run.
#include "cli/StorageCheck.h"

#include <cstdio>

#include "platform/StorageProbe.h"

// Each path is probed in turn, and a failed probe does not stop the loop: it sets the status to 1
// and moves on, so every path gets its own line. An empty list prints nothing and returns 0.
int RunStorageCheck(const std::vector<std::string>& paths, std::ostream& out) {
    int status = 0;
    for (const auto& path : paths) {
        StorageFacts facts;
        if (const auto error = ProbeStoragePath(path, facts)) {
            out << EscapeControlBytes(path) << ": cannot be checked: " << error.message() << "\n";
            status = 1;
            continue;
        }
        out << EscapeControlBytes(path) << ": " << StorageVerdict(facts) << "\n";
    }
    out.flush();
    return status;
}

std::string StorageWarningLine(const std::string& path, const std::string& warning) {
    return "vanexa-shred: warning: " + EscapeControlBytes(path) + ": " + warning + "\n";
}

std::string EscapeControlBytes(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a name that really contains the text \x0a can be told
        // apart from an escaped newline byte. Bytes from 0x80 up pass through unchanged, so UTF-8
        // names stay readable.
        if (byte < 0x20 || byte == 0x7f || c == '\\') {
            char hex[8];
            // "\xHH" needs 4 characters plus the terminator, so 8 bytes is enough for any byte
            // value.
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}
