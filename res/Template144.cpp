// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 144: the queue progress window.
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// Stacks the queue progress window between edge strip 137 at the top and strip 136 at the bottom,
// with banner 135 under the top strip. Each strip is 246 x 18 units, about the generator's 369 x
// 30 pixel strip bitmaps.
DialogTemplate MakeTemplate144() {
    // The three read-only centred edits hold the numbers of "Currently processing job _ of _" and
    // "Jobs Completed". Picture 1028 starts on 140, the first spinner frame, beside the
    // "Working..." text. Accept starts disabled and Abort enabled. Ids 1016 and 1020 name a
    // progress bar and the Abort button here, but other controls in template 102.
    return {
        144,
        "",
        246,
        224,
        dlgPopup | dlgSysModal,
        {
            {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
            {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Filename:"), 7, 58, 232, 24},
            {1027, ControlKind::Text, "", 14, 68, 218, 9},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Job Progress:"), 7, 84, 232, 22},
            {1016, ControlKind::ProgressBar, "", 14, 93, 218, 9},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Overview:"), 7, 108, 232, 37},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Currently processing job"), 14, 119,
             84, 9},
            {1029, ControlKind::Edit, "", 100, 117, 26, 12, ctlReadOnly | ctlCenter},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "of"), 131, 119, 10, 9},
            {1030, ControlKind::Edit, "", 144, 117, 26, 12, ctlReadOnly | ctlCenter},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Jobs Completed: "), 14, 132, 84, 9},
            {1031, ControlKind::Edit, "", 100, 130, 26, 12, ctlReadOnly | ctlCenter},
            {1028, ControlKind::Picture, "", 13, 147, 23, 22, ctlNone, 140},
            {1019, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Working..."), 42, 147, 190, 31},
            {1018, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "A&ccept"), 40, 180, 80, 14,
             ctlOwnerDraw | ctlDisabled},
            {1020, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Abort"), 126, 180, 80, 14,
             ctlOwnerDraw},
            {IDC_STATIC, ControlKind::Picture, "", 0, 205, 246, 18, ctlNone, 136},
        }};
}
