// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's own settings: one enum and one table, kept in
// $XDG_CONFIG_HOME/vanexa/vanexa.conf (INI, section [General]) so that scripts can set them too.
#pragma once

#include <string>

enum class Setting {
    ConfirmBeforeShredding, // ask before any command destroys files; "Don't ask again" clears it
    RemoveDesktopTraces,    // a removed file's thumbnails, recent-list entries and trash record go too
};

// ConfigFolder() + "/vanexa.conf"; empty when no home folder is known.
std::string SettingsFilePath();

// The setting's value, read afresh from the file each time; its default when the file or the key
// is missing (a value that is not "false" or "0" reads as true).
bool GetSetting(Setting setting);

// Writes the value at once. Creates the configuration folder (0700) and the file (0600) when
// needed; throws FileError naming the file or folder when either cannot be written.
void SetSetting(Setting setting, bool value);
