// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of desktop, decided once, and the X11 calls Qt does not offer.
#include "skin/Desktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Function-local static, so the decision starts empty and is filled either by CurrentDesktop's
// first call or by SetDesktopForTesting.
std::optional<DesktopKind>& decided() {
    static std::optional<DesktopKind> kind;
    return kind;
}

// Null before the application exists or on any platform but xcb (Wayland, offscreen), which makes
// every X11 call in this file do nothing there.
xcb_connection_t* x11Connection() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The screen number of $DISPLAY (":0.1" is screen 1), as the connection was opened with it.
int x11ScreenNumber() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr)
        return 0;
    const std::string name(display);
    const std::size_t colon = name.rfind(':');
    // The dot is searched for only after the last colon, so a host name with dots is skipped:
    // "host.lan:0.1" gives 1, and ":0" with no dot gives 0.
    const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
    if (dot == std::string::npos)
        return 0;
    return std::atoi(name.c_str() + dot + 1);
}

bool x11CompositorRuns(xcb_connection_t* connection) {
    // On screen 0 this asks for "_NET_WM_CM_S0"; only_if_exists is 0, so the atom is created if
    // missing and the lookup itself does not fail for that reason.
    const std::string selection = "_NET_WM_CM_S" + std::to_string(x11ScreenNumber());
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(selection.size()), selection.c_str()),
        nullptr);
    if (atom == nullptr)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool owned = owner != nullptr && owner->owner != XCB_NONE;
    // xcb replies are malloc'd and belong to the caller; free on a null reply does nothing.
    std::free(owner);
    std::free(atom);
    return owned;
}

DesktopKind detect() {
    const QString platform = QGuiApplication::platformName();
    // A prefix match, so every platform name starting with "wayland" counts.
    if (platform.startsWith(QLatin1String("wayland")))
        return DesktopKind::Wayland;
    if (xcb_connection_t* connection = x11Connection())
        return x11CompositorRuns(connection) ? DesktopKind::X11Composited : DesktopKind::X11;
    return DesktopKind::Other;
}

} // namespace

DesktopKind CurrentDesktop() {
    // Only the first call probes the server; later changes, such as a compositor starting, are not
    // seen.
    if (!decided())
        decided() = detect();
    return *decided();
}

void SetDesktopForTesting(DesktopKind kind) {
    decided() = kind;
}

void FlushWindowSystem() {
    if (xcb_connection_t* connection = x11Connection())
        xcb_flush(connection);
}

bool SetX11InputShape(QWidget* window, const QRegion& region) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || window == nullptr)
        return false;
    const qreal dpr = window->devicePixelRatioF();
    std::vector<xcb_rectangle_t> rects;
    // With ratio 1.5, a band from x 3 to 4 gives left 4 (4.5 truncated) and right 8 (7.5 + 0.999
    // truncated), so the native band is 4 pixels wide.
    for (const QRect& r : region) {
        // Native pixels; a band's edges are rounded outwards so that bands still meet.
        const int left = static_cast<int>(r.left() * dpr);
        const int top = static_cast<int>(r.top() * dpr);
        const int right = static_cast<int>((r.right() + 1) * dpr + 0.999);
        const int bottom = static_cast<int>((r.bottom() + 1) * dpr + 0.999);
        rects.push_back({static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
                         static_cast<uint16_t>(bottom - top)});
    }
    // winId() creates the native window if it has none yet.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         static_cast<uint32_t>(rects.size()), rects.data());
    xcb_flush(connection);
    return true;
}
