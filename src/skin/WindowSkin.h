// SPDX-License-Identifier: GPL-3.0-or-later
// Shape, opacity, dragging and colours of the skinned windows.
//
// Wiring, in each window's OnInitDialog, always after the base CDialog::OnInitDialog:
//
//   Main window (102)     ApplyMainColours(this, LoadSkinBitmap(192)) (background picture and
//                         colours), then SetRoundWindowRegion(this, 50), then its title and the
//                         links to the other windows, then ApplyWindowAlpha(this, 255), then
//                         the rest of its start-up.
//                         EnableDragByBody(this) anywhere in between.
//   Add Job (145),        SetRoundWindowRegion(this, 30) first, ApplyDialogColours(this),
//   TraceSweep (157)      EnableDragByBody(this), the window's own field set-up, then
//                         ApplyWindowAlpha(this, 255) last.
//   Queue progress (144)  SetRoundWindowRegion(this, 30), ApplyDialogColours(this),
//                         EnableDragByBody(this), its field set-up, ApplyWindowAlpha(this, 255),
//                         then its poll timer.
//   Express progress (138) SetRoundWindowRegion(this, 30), ApplyDialogColours(this),
//                         EnableDragByBody(this), its field set-up and poll timer; not layered.
//   Error log (170),      the window's fields first, then SetRoundWindowRegion(this, 30) and
//   Information (139)     ApplyDialogColours(this); not layered, not dragged by the body.
//   Splash (171)          ApplyWindowAlpha(this, 0) and its fade; no outline, no colours, no drag.
//   Right-click settings (196) none of these: the desktop's own frame and colours.
//
// Window flags (frameless, stays on top) come from the template's style through the framework.
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QSize>

class CDialog;
class QPainter;
class QRect;
class QWidget;

// Hands the skin to the dialog framework: owner-drawn buttons become shaded buttons and picture
// controls show the skin's bitmaps. Called once at start-up, before the first window is built.
void InstallSkin();

// Sets the window's constant opacity to the low byte of `alpha` (0 invisible .. 255 opaque) and
// marks it layered. X11: the window opacity, handed to the server at once. Wayland, which has no
// window opacity: a translucent window whose background and controls are painted at `alpha`.
// Without a compositor the window shows opaque; nothing is reported.
void ApplyWindowAlpha(QWidget* window, int alpha);
// True once ApplyWindowAlpha has been called for the window.
bool IsLayeredWindow(const QWidget* window);
// The alpha last applied (255 for a window that is not layered).
int WindowAlpha(const QWidget* window);

// From now on every other top-level window without a parent (the splash aside) gets `mainWindow`
// as its transient parent when it is shown, so desktops keep it with, and may centre it on, the
// main window.
void SetMainWindow(QWidget* mainWindow);

// Gives the window a rounded outline: each corner cut by an `ellipse` x `ellipse` ellipse (30 for
// the dialogs, 50 for the main window). The background is painted antialiased inside the outline
// over a translucent window; the outline keeps clicks in the corners away from the window. Where
// a compositor shows the translucent corners (X11 with one, Wayland) it is the input shape only;
// on X11 without one, the window mask (visible shape and input). Follows later resizes. Call
// before the window is first shown.
void SetRoundWindowRegion(QWidget* window, int ellipse);
// The outline of a `size` window with corners cut by an `ellipse` x `ellipse` ellipse, pixel for
// pixel (0 gives the plain rectangle).
QRegion RoundRectRegion(const QSize& size, int ellipse);

// Lets the user move the window by pressing on its body: the background, a label, a picture or
// a group box. Buttons, edits, lists and combo boxes keep their presses. Uses the desktop's own
// interactive move where it has one, otherwise the window follows the mouse until release.
void EnableDragByBody(QWidget* window);
bool MovesByBody(const QWidget* window);

// Flat skin of the secondary windows: every control and the window on CLR_DIALOG_FACE with dark
// text, CLR_DIALOG_TEXT (labels, group-box captions, radio and check-box texts, edits, lists, combo
// boxes).
void ApplyDialogColours(QWidget* dialog);

// Skin of the main window: `background` (picture 192) stretched over the window, its last column
// and row unused; labels, radio buttons and group boxes transparent over it with white text, the
// text of labels and radio buttons on a darker band (CLR_LABEL_BAND); `jobList` on CLR_MAIN_FACE
// with CLR_LIST_TEXT; `fileEdit` on CLR_MAIN_FACE with CLR_LIST_TEXT;
// `levelMeter` on CLR_MAIN_FACE. Any of the three controls may be null.
void ApplyMainColours(QWidget* mainWindow, const QPixmap& background, QWidget* jobList, QWidget* fileEdit,
                      QWidget* levelMeter);
// The same, finding the job list 1002, the file edit 1012 and the level meter 1040 by their ids.
void ApplyMainColours(CDialog* mainWindow, const QPixmap& background);

// Paints `background` stretched over `client`, leaving out its last column and row.
void PaintMainBackground(QPainter& painter, const QRect& client, const QPixmap& background);
