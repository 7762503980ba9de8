// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting of paths for the command lines that file managers read from their entry files.
#pragma once

#include <string>
#include <string_view>

// One argument in double quotes with ", `, $ and \ escaped by a backslash. The POSIX shell,
// GLib's g_shell_parse_argv and the desktop-entry Exec rules all read it back unchanged.
std::string QuoteArgument(std::string_view text);

// A value for a key file line (desktop entries, Nemo actions): backslashes doubled.
std::string EscapeKeyFileValue(std::string_view text);

// Text content for XML: &, < and > escaped.
std::string EscapeXmlText(std::string_view text);

// Whether `path` can be written into every entry format: absolute, with no control character
// and no "%" (the field-code character of Exec lines).
bool IsRecordablePath(std::string_view path);
