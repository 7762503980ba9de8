// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the green skin, as 0xAARRGGBB values usable as QColor(QRgb).
#pragma once

#include <QRgb>

// Background of every skinned secondary window and of all its controls.
inline constexpr QRgb CLR_DIALOG_FACE = qRgb(79, 192, 62);
// Main window: its job list, its file edit field and the window itself.
inline constexpr QRgb CLR_MAIN_FACE = qRgb(34, 255, 28);
// Text of the main window's job list.
inline constexpr QRgb CLR_LIST_TEXT = qRgb(60, 60, 80);
// All other text of the skinned windows.
inline constexpr QRgb CLR_SKIN_TEXT = qRgb(255, 255, 255);
// Face of an enabled shaded button, pressed or not, and of a disabled one: greyed, and no
// lighter than the enabled face, so a disabled button never looks highlighted.
inline constexpr QRgb CLR_BUTTON_FACE = qRgb(14, 96, 1);
inline constexpr QRgb CLR_BUTTON_FACE_DISABLED = qRgb(74, 78, 72);
// Caption of a disabled shaded button.
inline constexpr QRgb CLR_BUTTON_TEXT_DISABLED = qRgb(150, 154, 148);
// The dot and edge of the skin's radio indicator.
inline constexpr QRgb CLR_RADIO_DOT = qRgb(6, 52, 0);
