// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 196: the right-click settings window, a plain captioned tool window.
#include "ControlIds.h"
#include "Strings.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// Builds the right-click settings window as one group box holding two radio sets. ctlGroup on
// Disable, and again on Government, starts each set, so the Disable/Enable pair and the level
// choice are grouped apart.
DialogTemplate MakeRightClickTemplate() {
    // Under the Level label sits picture 154, which the art generator draws as the meter with all
    // five bands lit. At 14 x 39 units it comes to about 21 x 64 pixels under the generator's 6/4
    // and 13/8 unit scaling, the size of that bitmap. Each level radio carries its passes tip from
    // Strings.h.
    return {
        IDD_RIGHT_CLICK,
        QT_TRANSLATE_NOOP("DialogTemplate", "Right-click Settings..."),
        195,
        142,
        dlgCaption | dlgSysModal | dlgToolWindow,
        {
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "File Manager Right-Click Menu"), 7,
             5, 181, 108},
            {IDC_RC_DISABLE, ControlKind::RadioButton,
             QT_TRANSLATE_NOOP("DialogTemplate", "&Disable 'Vanexa it' menu option..."), 15, 18, 165, 10, ctlGroup},
            {IDC_RC_ENABLE, ControlKind::RadioButton,
             QT_TRANSLATE_NOOP("DialogTemplate", "&Enable  'Vanexa it' option..."), 15, 31, 165, 10},
            {IDC_RC_DELETION_TYPE, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Level:"), 15, 50, 60, 8},
            {IDC_RC_LEVEL_METER, ControlKind::Picture, "", 28, 65, 14, 39, ctlNone, 154},
            {IDC_RC_GOVERNMENT, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Government"), 52, 67,
             70, 10, ctlGroup, 0, kGovernmentPassesTip},
            {IDC_RC_PROFESSIONAL, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Professional"), 52,
             80, 70, 10, ctlNone, 0, kProfessionalPassesTip},
            {IDC_RC_FAST, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Fast"), 52, 93, 70, 10,
             ctlNone, 0, kFastPassesTip},
            {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Save and Exit"), 12, 120, 80, 14},
            {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "E&xit Without Saving"), 98, 120,
             88, 14},
        }};
}
