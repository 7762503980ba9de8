// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 157: the TraceSweep wizard.
#include "ControlIds.h"
#include "Strings.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

#include <QtGlobal>

// Lays out the wizard with the same edge strips and banner as template 144, over a box of four
// browser data options. Each option is a check box with a 27 x 19 unit picture to its left, which
// comes to about the generator's 40 x 30 pixel option bitmaps.
DialogTemplate MakeTraceSweepTemplate() {
    // The pictures start on the bright copies: 169 (disk) for Cache, 161 (cookie) for Cookies, 165
    // (key) for Form Info and 163 (scroll) for Site History. The generator also draws darkened
    // copies, 168, 162, 166 and 164. The level radios are listed Fast first, with ctlGroup, but
    // stand bottom to top at y 155, 142 and 129 beside meter picture 155. The two sorted list
    // boxes are hidden and only 10 x 10 units, at the origin. Start is the default button, and
    // both Start and Cancel are owner-drawn.
    return {
        IDD_TRACESWEEP,
        "",
        246,
        266,
        dlgPopup | dlgSysModal,
        {
            {IDC_STATIC, ControlKind::Picture, "", 0, 0, 246, 18, ctlNone, 137},
            {IDC_STATIC, ControlKind::Picture, "", 5, 18, 235, 38, ctlNone, 135},
            {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", "TraceSweep \u2013 Web Browser"), 7,
             60, 232, 162},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Select Browser:"), 15, 73, 60, 8},
            {IDC_TS_BROWSER, ControlKind::ComboBox, "", 15, 84, 150, 14},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Target Info:"), 15, 108, 60, 8},
            {IDC_TS_CACHE_PICTURE, ControlKind::Picture, "", 46, 123, 27, 19, ctlNone, 169},
            {IDC_TS_CACHE, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "C&ache"), 78, 127, 55, 10},
            {IDC_TS_COOKIES_PICTURE, ControlKind::Picture, "", 46, 144, 27, 19, ctlNone, 161},
            {IDC_TS_COOKIES, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Coo&kies"), 78, 148, 55, 10},
            {IDC_TS_FORM_INFO_PICTURE, ControlKind::Picture, "", 46, 166, 27, 19, ctlNone, 165},
            {IDC_TS_FORM_INFO, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Form Info"), 78, 170, 55,
             10},
            {IDC_TS_SITE_HISTORY_PICTURE, ControlKind::Picture, "", 46, 188, 27, 19, ctlNone, 163},
            {IDC_TS_SITE_HISTORY, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Site &History"), 78, 192,
             55, 10},
            {IDC_STATIC, ControlKind::Text, QT_TRANSLATE_NOOP("DialogTemplate", "Level:"), 139, 108, 60, 8},
            {IDC_TS_LEVEL_METER, ControlKind::Picture, "", 139, 127, 14, 39, ctlNone, 155},
            {IDC_TS_LEVEL_FAST, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "Fas&t"), 158, 155, 60,
             10, ctlGroup, 0, kFastPassesTip},
            {IDC_TS_LEVEL_PROFESSIONAL, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Professional"),
             158, 142, 60, 10, ctlNone, 0, kProfessionalPassesTip},
            {IDC_TS_LEVEL_GOVERNMENT, ControlKind::RadioButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Government"), 158,
             129, 60, 10, ctlNone, 0, kGovernmentPassesTip},
            {IDC_TS_PROFILES, ControlKind::ListBox, "", 0, 0, 10, 10, ctlHidden | ctlSorted},
            {IDC_TS_CACHE_LIST, ControlKind::ListBox, "", 0, 0, 10, 10, ctlHidden | ctlSorted},
            {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Start"), 15, 227, 105, 14,
             ctlOwnerDraw},
            {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "Ca&ncel"), 126, 227, 105, 14,
             ctlOwnerDraw},
            {IDC_STATIC, ControlKind::Picture, "", 0, 247, 246, 19, ctlNone, 136},
        }};
}
