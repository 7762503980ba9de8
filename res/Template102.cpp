// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 102: the main window (Express Delete above, Task Manager below).
#include "Strings.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// Lays out the main window at 246 x 397 units. The art generator's miniature maps units with x*6/4
// and y*13/8, so the window becomes its 369 x 645 picture, and banner picture 135 at (5, 21) lands
// at (7.5, 34.1).
DialogTemplate MakeTemplate102() {
    // Every push button in this window takes this flag. Clear Jobs adds ctlDisabled to it, so it
    // starts unusable.
    constexpr unsigned button = ctlOwnerDraw;
    // Controls are not listed in screen order. The level radios are listed Fast, Professional,
    // Government, with ctlGroup on Fast, but stand bottom to top at y 144, 129 and 115, beside
    // meter picture 155, which the generator draws with one band lit. The read-only edit 1012 sits
    // above Browse. Texts 1020 and 1021 start empty, under Browse and above Start Job(s). List box
    // 1002 takes ctlNoSelect and both scroll bars. The two group boxes frame the Express Delete
    // area (y 89 to 193) and the Task Manager area (y 206 to 375).
    return {
        102,
        QT_TRANSLATE_NOOP("DialogTemplate", "Vanexa"),
        246,
        397,
        dlgPopup | dlgAppWindow,
        {
            {1001, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Start Job(s)"), 22, 350, 201, 14,
             button},
            {1002, ControlKind::ListBox, "", 14, 218, 217, 94, ctlNoSelect | ctlVScroll | ctlHScroll},
            {IDC_STATIC, ControlKind::Picture, "", 5, 21, 235, 38, ctlNone, 135},
            {1005, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Clear Jobs"), 127, 319, 93, 13,
             button | ctlDisabled},
            {1006, ControlKind::PushButton, "-", 204, 61, 15, 13, button},
            {1007, ControlKind::PushButton, "x", 220, 61, 15, 13, button},
            {IDC_STATIC, ControlKind::GroupBox, "", 7, 206, 232, 169},
            {1014, ControlKind::PushButton, "?", 188, 61, 15, 13, button},
            {1015, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Options"), 18, 65, 86, 13, button},
            {1004, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Add Job"), 23, 319, 95, 13, button},
            {IDC_STATIC, ControlKind::GroupBox, "", 7, 89, 232, 104},
            {1008, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Fast"), 180, 144, 29, 10, ctlGroup,
             0, kFastPassesTip},
            {1009, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Professional"), 180, 129, 54, 10,
             ctlNone, 0, kProfessionalPassesTip},
            {1010, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Government"), 180, 115, 55, 10,
             ctlNone, 0, kGovernmentPassesTip},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Level:"), 166, 100, 47, 8},
            {1011, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "-- &Express Delete --"), 14, 170, 218,
             13, button},
            {1012, ControlKind::Edit, "", 15, 118, 121, 14, ctlReadOnly},
            {1013, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Browse..."), 13, 142, 140, 12,
             button},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Select a File..."), 16, 102, 46, 8},
            {1020, ControlKind::Text, "", 15, 158, 135, 8},
            {1021, ControlKind::Text, "", 22, 337, 135, 8},
            {1040, ControlKind::Picture, "", 163, 114, 14, 39, ctlNone, 155},
            {1016, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&TraceSweep Wizard"), 105, 65, 72, 13,
             button},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Express Delete"), 5, 82, 48, 8},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Task Manager"), 5, 198, 47, 8},
        }};
}
