// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's own settings.
#include "ui/Settings.h"

#include "platform/ExclusiveFile.h"
#include "platform/FileError.h"
#include "shell/InstallLocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace {

// Ties one Setting to its key in the INI file's [General] section and to the value used when that
// key is absent.
struct SettingEntry {
    Setting setting;
    const char* key; // in [General]
    bool byDefault;
};

// Each Setting enumerator has exactly one row; entryOf searches this table in order.
constexpr SettingEntry kSettings[] = {
    {Setting::ConfirmBeforeShredding, "confirmBeforeShredding", true},
    {Setting::RemoveDesktopTraces, "removeDesktopTraces", true},
};

// Linear search over the table; every current enumerator has a row, so the final return is reached
// only for a value the table does not list.
const SettingEntry& entryOf(Setting setting) {
    for (const SettingEntry& entry : kSettings)
        if (entry.setting == setting)
            return entry;
    return kSettings[0];
}

} // namespace

std::string SettingsFilePath() {
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + "/vanexa.conf";
}

// Opens the file anew on every call, so an edit made by a script between calls is seen; with no
// known home folder the table default is returned without touching the disk.
bool GetSetting(Setting setting) {
    const SettingEntry& entry = entryOf(setting);
    const std::string path = SettingsFilePath();
    if (path.empty())
        return entry.byDefault;
    const QSettings file(QString::fromStdString(path), QSettings::IniFormat);
    return file.value(QLatin1String(entry.key), entry.byDefault).toBool();
}

void SetSetting(Setting setting, bool value) {
    const std::string path = SettingsFilePath();
    if (path.empty())
        throw FileError("vanexa.conf",
                        QCoreApplication::translate("Settings", "no home folder is known").toStdString());
    // The folder must exist before QSettings can create the file inside it.
    MakeFolders(ConfigFolder());
    {
        QSettings file(QString::fromStdString(path), QSettings::IniFormat);
        file.setValue(QLatin1String(entryOf(setting).key), value);
        // Forces the write now; without it the write could be deferred and status() would not yet
        // report a failure to write.
        file.sync();
        if (file.status() != QSettings::NoError)
            throw FileError(path, QCoreApplication::translate("Settings", "it cannot be written").toStdString());
    }
    // QSettings writes a new file and renames it into place (never through a link planted there)
    // with the default mode; the file is the user's alone.
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
