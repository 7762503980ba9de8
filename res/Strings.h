// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table.
#pragma once

#include <string>

enum StringId {
    IDS_ABOUTBOX = 101,            // the About entry of the main window's system menu
    IDP_SOCKETS_INIT_FAILED = 103, // kept in the table; Linux has no socket library to initialise
};

// The string with `id`; empty for an id the table does not hold.
std::string LoadString(int id);

// What each level writes, shown beside its name wherever a level is chosen.
inline constexpr const char* kFastPassesTip = "1 pass of zeros";
inline constexpr const char* kProfessionalPassesTip = "8 passes: zeros, ones, four random, ones, zeros";
inline constexpr const char* kGovernmentPassesTip = "89 passes (the Gutmann method)";
