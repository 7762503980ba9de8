// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entries of the common Linux file managers: where each lives, what it holds,
// and how register/unregister put them in and take them out for the current user.
#pragma once

#include <string>
#include <vector>

// A file manager's native "Vanexa it" module, installed system-wide by its own package.
struct ModuleFile {
    std::string manager; // as in EntryFile
    std::string path;    // where the file manager loads it from
};

// The XDG folders of the current user, from the environment, and the modules that would stand in
// for per-user entries.
struct UserFolders {
    std::string configHome;              // $XDG_CONFIG_HOME, default ~/.config
    std::string dataHome;                // $XDG_DATA_HOME, default ~/.local/share
    std::vector<std::string> configDirs; // $XDG_CONFIG_DIRS, default /etc/xdg (system defaults)
    std::vector<ModuleFile> modules;     // a manager whose module file exists gets no entry of ours
};

// Empty configHome/dataHome when no home folder is known. The module files are where the module
// packages install them; VANEXA_MODULE_ROOT (an absolute folder) stands for "/" there, so tests
// do not depend on what this machine has installed.
UserFolders UserFoldersFromEnvironment();

// The file that lists the folders register created (NUL-terminated paths), so that unregister
// takes out again those it left empty: $XDG_DATA_HOME/vanexa/created-folders.
std::string CreatedFoldersRecord(const UserFolders& folders);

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

// Adds or refreshes every entry, except for a file manager whose module is installed: there an
// entry of ours is taken out instead, so a menu never shows "Vanexa it" twice. A file of the same
// name that register did not write, a uca.xml that is a link or not well-formed, is left alone
// and reported in `errors`. The other entries are still written. Every folder it had to create is
// added to CreatedFoldersRecord. Returns true when no error was reported.
bool RegisterEntries(const UserFolders& folders, const EntryCommand& command, std::vector<std::string>& errors);

// Whether anything RegisterEntries adds is in place: a file of ours (it holds the owner marker)
// or our action in Thunar's uca.xml.
bool EntriesRegistered(const UserFolders& folders);

// Removes exactly what RegisterEntries added, then the folders it created when they are empty (and
// the record of them); everything else stays untouched.
bool UnregisterEntries(const UserFolders& folders, std::vector<std::string>& errors);
