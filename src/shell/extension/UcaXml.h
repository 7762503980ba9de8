// SPDX-License-Identifier: GPL-3.0-or-later
// Careful edits of Thunar's custom-actions file (uca.xml): one <action>, found by its
// <unique-id>, is put in or taken out; every other byte of the user's file stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file with `action` (a whole "<action>...</action>" element) in place of every action
// whose unique-id is `uniqueId`, or appended as the last child of <actions> when there is none.
// nullopt when `xml` is not a well-formed <actions> document (it is then left alone).
std::optional<std::string> PutUcaAction(std::string_view xml, std::string_view uniqueId, std::string_view action);

// The file without the actions whose unique-id is `uniqueId` (and without the lines they stood
// on when they stood alone). nullopt when `xml` is not a well-formed <actions> document.
std::optional<std::string> RemoveUcaAction(std::string_view xml, std::string_view uniqueId);

// A document with an empty <actions> element, for a user who has neither a file nor defaults.
inline constexpr std::string_view kEmptyUcaFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";
