// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table.
#include "Strings.h"

#include <QtGlobal>

// Only the About entry is marked for translation. The socket message stays literal, and any other
// id gives an empty string.
std::string LoadString(int id) {
    switch (id) {
    case IDS_ABOUTBOX:
        return QT_TRANSLATE_NOOP("Strings", "&About Vanexa...");
    case IDP_SOCKETS_INIT_FAILED:
        return "Windows sockets initialization failed.";
    default:
        return {};
    }
}
