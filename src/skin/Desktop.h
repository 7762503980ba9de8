// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of desktop the windows are shown on, decided once when the first window asks, and
// the few window-system calls that differ between them.
#pragma once

#include <QRegion>

class QWidget;

enum class DesktopKind {
    X11Composited, // X11 with a compositing manager: per-pixel transparency and window opacity show
    X11,           // X11 without one: transparent pixels show black, opacity is not shown
    Wayland,       // per-pixel transparency, no window opacity, no window placement
    Other,         // offscreen and the like: Qt's own means, nothing shown by a desktop
};

// Decided at the first call (a compositor is running when the _NET_WM_CM_S<screen> selection has an
// owner) and kept for the whole run.
DesktopKind CurrentDesktop();
// Replaces the decision (tests show every desktop's behaviour on the offscreen platform).
void SetDesktopForTesting(DesktopKind kind);

// Hands the requests Qt has queued for the X server over at once, so that a compositor sees each
// change as it is made. Nothing to do elsewhere.
void FlushWindowSystem();

// X11 only: the region of the native window that takes pointer input, leaving its visible shape
// alone. Returns false where there is no X11 window to shape.
bool SetX11InputShape(QWidget* window, const QRegion& region);
