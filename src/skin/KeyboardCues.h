// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard cues of the skinned controls: mnemonic underlines that show while Alt is held, and the
// captions those controls paint themselves.
#pragma once

#include <QString>

// True while the Alt key is held down in one of the program's windows. The skinned controls then
// underline the letter that presses them, and hide the underline otherwise, as the desktop's own
// styles do. The first call starts the watch; UI thread only.
bool MnemonicsShown();

// `caption` as shown: the '&' that marks a mnemonic letter removed, "&&" shown as one '&'.
QString CaptionWithoutMnemonic(const QString& caption);
