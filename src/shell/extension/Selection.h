// SPDX-License-Identifier: GPL-3.0-or-later
// What a file manager handed over as the selection, read back exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The local path a "file://" URI names: every "%XX" decoded to its byte, whatever it is. Refused
// (nullopt, with `problem` set): another scheme, a host other than "localhost", a query or
// fragment, a "%" without two hex digits after it, an encoded NUL or "/", a relative path.
std::optional<std::string> FilePathFromUri(std::string_view uri, std::string& problem);

// The paths of a newline-separated URI list as GNOME Files and Caja give scripts (each URI
// followed by a newline). One bad line refuses the whole list.
std::optional<std::vector<std::string>> PathsFromUriList(std::string_view list, std::string& problem);

// A name as it can be shown in one line: control bytes and backslashes written as \xNN.
std::string PrintableName(std::string_view name);
