// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 138: the Express Delete progress window.
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The Express Delete progress window is a system-modal popup, 246 by 172, with the file name and
// the progress bar each inside a group box above the spinner picture and the status text.
DialogTemplate MakeExpressProgressTemplate() {
    // Accept begins disabled and Abort enabled, so only Abort can be pressed when the window first
    // shows. The 25-row status text starts out reading "Working...", and the bottom picture at 154
    // closes the window at 172.
    return {IDD_EXPRESS_PROGRESS,
            "",
            246,
            172,
            dlgPopup | dlgSysModal,
            {
                {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
                {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
                {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Filename:"), 7, 58, 232, 24},
                {IDC_FILE_NAME, ControlKind::Text, "", 14, 68, 218, 9},
                {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Progress:"), 7, 84, 232, 22},
                {IDC_PROGRESS_BAR, ControlKind::ProgressBar, "", 14, 93, 218, 9},
                {IDC_SPINNER, ControlKind::Picture, "", 15, 108, 23, 22, ctlNone, 140},
                {IDC_STATUS, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Working..."), 45, 108, 190, 25},
                {IDC_ACCEPT, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "A&ccept"), 40, 135, 80, 14,
                 ctlOwnerDraw | ctlDisabled},
                {IDC_ABORT, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Abort"), 126, 135, 80, 14,
                 ctlOwnerDraw},
                {IDC_STATIC, ControlKind::Picture, "", 0, 154, 246, 18, ctlNone, 136},
            }};
}
