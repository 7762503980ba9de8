// SPDX-License-Identifier: GPL-3.0-or-later
// File names made safe to print: control bytes escaped as GNU coreutils quotes them.
#pragma once

#include <string>
#include <string_view>

// `name` unchanged when it holds no control byte and no invalid UTF-8; otherwise the whole name
// quoted as coreutils' shell-escape style does ('a'$'\n''b'), so that a name can neither forge a
// line of output nor send escape sequences to a terminal. Stored files (task files) keep the real
// bytes; this is for what is shown: stdout, stderr, progress lines, status texts and the error log.
std::string QuoteName(std::string_view name);
