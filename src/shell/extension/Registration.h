// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entries of the common Linux file managers: where each lives, what it holds,
// and how register/unregister put them in and take them out for the current user.
#pragma once

#include <string>
#include <vector>

// The XDG folders of the current user, from the environment.
struct UserFolders {
    std::string configHome;              // $XDG_CONFIG_HOME, default ~/.config
    std::string dataHome;                // $XDG_DATA_HOME, default ~/.local/share
    std::vector<std::string> configDirs; // $XDG_CONFIG_DIRS, default /etc/xdg (system defaults)
};

// Empty configHome/dataHome when no home folder is known.
UserFolders UserFoldersFromEnvironment();

// What every entry runs: the extension itself with "open", told where vanexa lives.
struct EntryCommand {
    std::string extensionPath; // absolute
    std::string programPath;   // absolute path of vanexa
};

// The file a file manager reads our entry from.
struct EntryFile {
    std::string manager; // "GNOME Files", "Caja", "Nemo", "Dolphin", "Thunar", "PCManFM"
    std::string path;
};
std::vector<EntryFile> EntryFiles(const UserFolders& folders);

inline constexpr const char* kMenuText = "Vanexa it";
inline constexpr const char* kThunarUniqueId = "vanexa-shell-extension-vanexa-it";
// The line that marks a file as written by register; unregister removes only files holding it.
inline constexpr const char* kOwnerMarker = "# Written by vanexa-shell-extension register; unregister removes it.";

// Adds or refreshes every entry. A file of the same name that register did not write, a
// uca.xml that is a link or not well-formed, is left alone and reported in `errors`.
// The other entries are still written. Returns true when no error was reported.
bool RegisterEntries(const UserFolders& folders, const EntryCommand& command, std::vector<std::string>& errors);

// Whether anything RegisterEntries adds is in place: a file of ours (it holds the owner marker)
// or our action in Thunar's uca.xml.
bool EntriesRegistered(const UserFolders& folders);

// Removes exactly what RegisterEntries added; everything else stays untouched.
bool UnregisterEntries(const UserFolders& folders, std::vector<std::string>& errors);
