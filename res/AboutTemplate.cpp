// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 100: the About box, a plain captioned dialog.
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// The About box has a caption bar and measures 235 by 55, holding an icon picture, one line of
// version text and the default OK button.
DialogTemplate MakeAboutTemplate() {
    // QT_TRANSLATE_NOOP leaves each string as written and only marks it for the DialogTemplate
    // translation context; the %1 in the version text stays in the template as an unfilled slot.
    return {
        IDD_ABOUTBOX,
        QT_TRANSLATE_NOOP("DialogTemplate", "About Vanexa"),
        235,
        55,
        dlgCaption,
        {
            {IDC_ABOUT_ICON, ControlKind::Picture, "", 11, 17, 21, 20},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Vanexa Version %1"), 40, 10, 119, 8},
            {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"), 178, 7, 50, 14},
        }};
}
