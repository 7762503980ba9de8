// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog template 171: the splash window, one picture over the whole window.
#include "ControlIds.h"
#include "Templates.h"
#include "framework/Win32Ids.h"

// The window is 304 x 197 units, which the generator's 6/4 and 13/8 scaling turns into 456 x 320
// pixels: about the 457 x 320 splash bitmap 175 that the single picture covers. All three buttons
// start hidden, and only the default one is left enabled.
DialogTemplate MakeSplashTemplate() {
    return {IDD_SPLASH,
            "",
            304,
            197,
            dlgPopup | dlgSysModal,
            {
                {IDC_STATIC, ControlKind::Picture, "", 0, 0, 304, 197, ctlNone, 175},
                {IDOK, ControlKind::PushButton, "Button1", 7, 176, 50, 14, ctlHidden | ctlDisabled},
                {IDCANCEL, ControlKind::PushButton, "Button2", 127, 176, 50, 14, ctlHidden | ctlDisabled},
                {IDC_SPLASH_DEFAULT, ControlKind::DefPushButton, "Button3", 247, 176, 50, 14, ctlHidden},
            }};
}
