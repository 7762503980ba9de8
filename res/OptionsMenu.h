// SPDX-License-Identifier: GPL-3.0-or-later
// Menu resource 146: the main window's Options menu, as a table the window turns into a popup.
#pragma once

#include <string>
#include <vector>

enum MenuCommand {
    ID_OPTIONS_LOADTASKLIST = 32772,
    ID_OPTIONS_SAVETASKLIST = 32773,
    ID_TRACESWEEP_WEBBROWSER = 32777,
    ID_OPTIONS_CHECKFORUPDATES = 32780,
    ID_OPTIONS_RIGHTCLICKMENU = 32785,
    ID_OPTIONS_CONFIRMSHREDDING = 32786,
    ID_OPTIONS_REMOVETRACES = 32787,
    ID_OPTIONS_SHREDTRASH = 32788,
};

inline constexpr int IDR_OPTIONS_MENU = 146;

// One entry: a command (id > 0), a separator (id 0, no caption, no children) or a submenu
// (id 0, a caption and children).
struct MenuItem {
    int id = 0;
    std::string caption;
    std::vector<MenuItem> children;

    bool IsSeparator() const { return id == 0 && caption.empty() && children.empty(); }
    bool IsSubmenu() const { return id == 0 && !children.empty(); }
};

// The menu bar of resource 146: one submenu, "Popup Top", holding the Options entries in order.
std::vector<MenuItem> MakeOptionsMenu();
