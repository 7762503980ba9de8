// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 144: the queue progress window.
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The queue progress window is a system-modal popup, 246 by 224. It reuses the Express window's
// field ids for the file name, the progress bar, the spinner, the status, Accept and Abort, and
// adds an Overview box for the job counters.
DialogTemplate MakeQueueProgressTemplate() {
    // The counters are three read-only, centred edits: the current job and the job count read as
    // "job N of M" around the "of" label, and the completed count sits below. The status text is
    // 31 rows high, six more than in the Express window. As there, Accept begins disabled while
    // Abort is live. Every control after the first two pictures sits 24 rows or more lower than
    // its Express counterpart.
    return {
        IDD_QUEUE_PROGRESS,
        "",
        246,
        224,
        dlgPopup | dlgSysModal,
        {
            {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
            {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Filename:"), 7, 58, 232, 24},
            {IDC_FILE_NAME, ControlKind::Text, "", 14, 68, 218, 9},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Job Progress:"), 7, 84, 232, 22},
            {IDC_PROGRESS_BAR, ControlKind::ProgressBar, "", 14, 93, 218, 9},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "Overview:"), 7, 108, 232, 37},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Currently processing job"), 14, 119,
             84, 9},
            {IDC_CURRENT_JOB, ControlKind::Edit, "", 100, 117, 26, 12, ctlReadOnly | ctlCenter},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "of"), 131, 119, 10, 9},
            {IDC_JOB_COUNT, ControlKind::Edit, "", 144, 117, 26, 12, ctlReadOnly | ctlCenter},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Jobs Completed: "), 14, 132, 84, 9},
            {IDC_COMPLETED, ControlKind::Edit, "", 100, 130, 26, 12, ctlReadOnly | ctlCenter},
            {IDC_SPINNER, ControlKind::Picture, "", 13, 147, 23, 22, ctlNone, 140},
            {IDC_STATUS, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Working..."), 42, 147, 190, 31},
            {IDC_ACCEPT, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "A&ccept"), 40, 180, 80, 14,
             ctlOwnerDraw | ctlDisabled},
            {IDC_ABORT, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Abort"), 126, 180, 80, 14,
             ctlOwnerDraw},
            {IDC_STATIC, ControlKind::Picture, "", 0, 205, 246, 18, ctlNone, 136},
        }};
}
