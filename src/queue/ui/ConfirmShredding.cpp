// SPDX-License-Identifier: GPL-3.0-or-later
// The question asked before any command destroys files.
#include "queue/ui/ConfirmShredding.h"

#include "framework/MessageBox.h"
#include "framework/Win32Ids.h"
#include "ui/Settings.h"

#include <QCoreApplication>

bool ConfirmShredding(QWidget* parent, const std::vector<ShredItem>& items) {
    // An empty list asks nothing and lets the command go ahead.
    if (items.empty())
        return true;
    return ConfirmShredding(parent, ConfirmationText(items));
}

bool ConfirmShredding(QWidget* parent, const std::string& text) {
    // With confirmation turned off, every call returns true without showing anything.
    if (!GetSetting(Setting::ConfirmBeforeShredding))
        return true;
    MessageBoxRequest request;
    request.text = text;
    request.caption = ConfirmationCaption();
    request.icon = MsgIcon::Exclamation;
    request.buttons = MsgButtons::OkCancel;
    request.acceptText = QCoreApplication::translate("ConfirmShredding", "&Shred").toStdString();
    request.rejectText = QCoreApplication::translate("ConfirmShredding", "&Cancel").toStdString();
    // Cancel is the default, so pressing Enter does not destroy files.
    request.rejectIsDefault = true;
    request.checkBoxText = QCoreApplication::translate("ConfirmShredding", "&Don't ask again").toStdString();
    if (ShowMessageBox(parent, request) != IDOK)
        return false;
    // The tick takes effect only after Shred; a cancelled question has already returned.
    if (request.checked)
        SetSetting(Setting::ConfirmBeforeShredding, false);
    return true;
}
