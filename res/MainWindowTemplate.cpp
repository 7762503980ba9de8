// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 102: the main window (Express Delete above, Task Manager below).
#include "ControlIds.h"
#include "Strings.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The main window is an application popup, 246 by 397, with Express Delete in the group box from
// 89 to 193 and the Task Manager list and buttons in the group box from 206 to 375.
DialogTemplate MakeMainWindowTemplate() {
    // Every push button on this window is given the same owner-draw style through this one
    // constant. Clear Jobs alone adds ctlDisabled, so it starts greyed out.
    constexpr unsigned button = ctlOwnerDraw;
    // The ?, - and x buttons are each 15 by 13 and share row 61 at x 188, 204 and 220. The job
    // list does not allow selection and scrolls both ways. Fast is listed first with ctlGroup, so
    // it opens the level radio group while sitting lowest (144, under 129 and 115). Each level
    // radio carries a tooltip from Strings.h. The express file edit is read-only, and the level
    // meter picture sits to the left of the radios.
    return {
        IDD_VANEXA_DIALOG,
        QT_TRANSLATE_NOOP("DialogTemplate", "Vanexa"),
        246,
        397,
        dlgPopup | dlgAppWindow,
        {
            {IDC_START_JOBS, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Start Job(s)"), 22, 350,
             201, 14, button},
            {IDC_JOB_LIST, ControlKind::ListBox, "", 14, 218, 217, 94, ctlNoSelect | ctlVScroll | ctlHScroll},
            {IDC_STATIC, ControlKind::Picture, "", 5, 21, 235, 38, ctlNone, 135},
            {IDC_CLEAR_JOBS, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Clear Jobs"), 127, 319, 93,
             13, button | ctlDisabled},
            {IDC_MINIMIZE, ControlKind::PushButton, "-", 204, 61, 15, 13, button},
            {IDC_CLOSE, ControlKind::PushButton, "x", 220, 61, 15, 13, button},
            {IDC_STATIC, ControlKind::GroupBox, "", 7, 206, 232, 169},
            {IDC_INFO, ControlKind::PushButton, "?", 188, 61, 15, 13, button},
            {IDC_OPTIONS, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Options"), 18, 65, 86, 13,
             button},
            {IDC_ADD_JOB, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Add Job"), 23, 319, 95, 13,
             button},
            {IDC_STATIC, ControlKind::GroupBox, "", 7, 89, 232, 104},
            {IDC_LEVEL_FAST, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Fast"), 180, 144, 29, 10,
             ctlGroup, 0, kFastPassesTip},
            {IDC_LEVEL_PROFESSIONAL, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Professional"),
             180, 129, 54, 10, ctlNone, 0, kProfessionalPassesTip},
            {IDC_LEVEL_GOVERNMENT, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Government"), 180,
             115, 55, 10, ctlNone, 0, kGovernmentPassesTip},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Level:"), 166, 100, 47, 8},
            {IDC_EXPRESS_DELETE, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "-- &Express Delete --"),
             14, 170, 218, 13, button},
            {IDC_EXPRESS_FILE, ControlKind::Edit, "", 15, 118, 121, 14, ctlReadOnly},
            {IDC_BROWSE, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Browse..."), 13, 142, 140, 12,
             button},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Select a File..."), 16, 102, 46, 8},
            {IDC_EXPRESS_STATUS, ControlKind::Text, "", 15, 158, 135, 8},
            {IDC_TASK_STATUS, ControlKind::Text, "", 22, 337, 135, 8},
            {IDC_LEVEL_METER, ControlKind::Picture, "", 163, 114, 14, 39, ctlNone, 155},
            {IDC_TRACESWEEP, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&TraceSweep Wizard"), 105,
             65, 72, 13, button},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Express Delete"), 5, 82, 48, 8},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Task Manager"), 5, 198, 47, 8},
        }};
}
