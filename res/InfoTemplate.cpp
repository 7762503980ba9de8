// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 139: the information window.
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The information window is a captionless popup, 246 by 334, whose owner-drawn default button
// spanning the full width takes the user back to the main window.
DialogTemplate MakeInfoTemplate() {
    // The default button comes first in the list, ahead of the pictures. The centred group box
    // caption holds a %1 slot for the version. Inside it, a read-only multi-line disclaimer edit
    // (23 to 123) sits beside a picture (123 to 236), and two owner-drawn buttons share the row at
    // 286.
    return {IDD_INFO,
            "",
            246,
            334,
            dlgPopup,
            {
                {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Return to Main"), 7, 304, 232,
                 13, ctlOwnerDraw},
                {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
                {IDC_STATIC, ControlKind::Picture, "", 0, 316, 246, 18, ctlNone, 136},
                {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
                {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Vanexa ver. %1"), 7, 62, 232,
                 238, ctlCenter},
                {IDC_INFO_WALKTHROUGH, ControlKind::PushButton,
                 QT_TRANSLATE_NOOP("DialogTemplate", "&New User Walkthrough"), 112, 286, 120, 11, ctlOwnerDraw},
                {IDC_INFO_UPDATES, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Updates"), 63, 286,
                 48, 11, ctlOwnerDraw},
                {IDC_INFO_DISCLAIMER, ControlKind::Edit, "", 23, 90, 100, 194, ctlMultiLine | ctlReadOnly},
                {IDC_STATIC, ControlKind::Picture, "", 123, 76, 113, 197, ctlNone, 179},
            }};
}
