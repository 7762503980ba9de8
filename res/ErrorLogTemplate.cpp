// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 170: the error log window (errors above, storage warnings below).
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The error log is a captionless popup, 246 by 249, with the bottom picture placed at 231 so that
// its 18 rows end at the window's edge.
DialogTemplate MakeErrorLogTemplate() {
    // Each read-only, multi-line edit with a vertical scroll bar sits inside its own group box:
    // errors fill 57 to 140 and warnings 143 to 210. The owner-drawn Accept button below them is
    // the default.
    return {IDD_ERROR_LOG,
            "",
            246,
            249,
            dlgPopup,
            {
                {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
                {IDC_STATIC, ControlKind::Picture, "", 0, 18, 235, 38, ctlNone, 135},
                {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Errors:"), 7, 57, 232, 83},
                {IDC_ERROR_TEXT, ControlKind::Edit, "", 14, 67, 218, 69, ctlMultiLine | ctlReadOnly | ctlVScroll},
                {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Warnings:"), 7, 143, 232, 67},
                {IDC_WARNING_TEXT, ControlKind::Edit, "", 14, 153, 218, 53, ctlMultiLine | ctlReadOnly | ctlVScroll},
                {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "A&ccept"), 83, 214, 80, 14,
                 ctlOwnerDraw},
                {IDC_STATIC, ControlKind::Picture, "", 0, 231, 246, 18, ctlNone, 136},
            }};
}
