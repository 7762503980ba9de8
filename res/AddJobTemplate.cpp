// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 145: the Add Job window.
#include "ControlIds.h"
#include "Strings.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The Add Job window is captionless and system-modal, 246 wide and 211 high. Its three unnamed
// pictures fill the top band (0 to 18), a 38-high band below it, and the bottom band (193 to 211),
// which ends exactly at the window's height.
DialogTemplate MakeAddJobTemplate() {
    // Fast is listed first and carries ctlGroup, so it opens the level radio group even though it
    // sits lowest (y 96, under Professional at 83 and Government at 70). File then opens a second
    // group with ctlGroup. The target edit is read-only, so the user cannot type in it. The
    // scratch list box is hidden and sorted, at 0,0 and 10 by 10. Browse and both bottom buttons
    // are owner-drawn.
    return {
        IDD_ADD_JOB,
        "",
        246,
        211,
        dlgPopup | dlgSysModal,
        {
            {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
            {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "General:"), 7, 58, 232, 54},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Title:"), 15, 70, 40, 8},
            {IDC_ADDJOB_TITLE, ControlKind::Edit, "", 15, 81, 105, 13},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Level:"), 125, 70, 22, 8},
            {IDC_ADDJOB_LEVEL_FAST, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "Fa&st"), 150, 96, 66,
             10, ctlGroup, 0, kFastPassesTip},
            {IDC_ADDJOB_LEVEL_PROFESSIONAL, ControlKind::RadioButton,
             QT_TRANSLATE_NOOP("DialogTemplate", "&Professional"), 150, 83, 66, 10, ctlNone, 0, kProfessionalPassesTip},
            {IDC_ADDJOB_LEVEL_GOVERNMENT, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Government"),
             150, 70, 66, 10, ctlNone, 0, kGovernmentPassesTip},
            {IDC_ADDJOB_LEVEL_METER, ControlKind::Picture, "", 217, 67, 14, 39, ctlNone, 155},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Target Data:"), 7, 115, 232, 52},
            {IDC_ADDJOB_FILE, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "F&ile"), 15, 127, 35, 10,
             ctlGroup},
            {IDC_ADDJOB_FOLDER, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "F&older"), 55, 127, 40,
             10},
            {IDC_ADDJOB_TARGET, ControlKind::Edit, "", 15, 143, 160, 13, ctlReadOnly},
            {IDC_ADDJOB_BROWSE, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Browse..."), 180, 143,
             52, 13, ctlOwnerDraw},
            {IDC_ADDJOB_SCRATCH, ControlKind::ListBox, "", 0, 0, 10, 10, ctlHidden | ctlSorted},
            {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Add Job"), 15, 173, 105, 14,
             ctlOwnerDraw},
            {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Cancel"), 126, 173, 105, 14,
             ctlOwnerDraw},
            {IDC_STATIC, ControlKind::Picture, "", 0, 193, 246, 18, ctlNone, 136},
        }};
}
