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
// Text straight on the main window's picture, over a darker band (CLR_LABEL_BAND), and the
// captions of the shaded buttons.
inline constexpr QRgb CLR_SKIN_TEXT = qRgb(255, 255, 255);
// Text of the flat green windows: white on CLR_DIALOG_FACE reads at 2.4:1, this dark green at
// 6.8:1 (over 5:1 on the screen, where the thin strokes of small text are blended).
inline constexpr QRgb CLR_DIALOG_TEXT = qRgb(8, 40, 4);
// Laid under the main window's white labels: where the picture is bright green the white text
// still reads at 4.5:1 or more; over its dark stripes it changes little. Alpha 170 of 255.
inline constexpr QRgb CLR_LABEL_BAND = qRgba(6, 52, 0, 170);
// Laid under the words the program writes over the splash's bright glow and rays, so that its
// light lettering reads at 4.5:1 or more there too. Alpha 200 of 255.
inline constexpr QRgb CLR_LETTERING_BAND = qRgba(6, 52, 0, 200);
// Chosen text (a line of the job list, selected characters of a field): white on dark green.
inline constexpr QRgb CLR_SELECTION = qRgb(6, 52, 0);
// Face of an enabled shaded button, pressed or not, and of a disabled one: greyed, and no
// lighter than the enabled face, so a disabled button never looks highlighted.
inline constexpr QRgb CLR_BUTTON_FACE = qRgb(14, 96, 1);
inline constexpr QRgb CLR_BUTTON_FACE_DISABLED = qRgb(74, 78, 72);
// Caption of a disabled shaded button.
inline constexpr QRgb CLR_BUTTON_TEXT_DISABLED = qRgb(150, 154, 148);
// The dot and edge of the skin's radio indicator.
inline constexpr QRgb CLR_RADIO_DOT = qRgb(6, 52, 0);
// The keyboard focus on a skinned control: a light ring that stands out on the dark button face
// (6:1) and, edged with CLR_RADIO_DOT, on either window green.
inline constexpr QRgb CLR_FOCUS_RING = qRgb(255, 230, 90);
