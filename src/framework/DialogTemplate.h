// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog template: the window's size and style and a table of its controls, in dialog units.
#pragma once

#include <string>
#include <vector>

enum class ControlKind {
    PushButton,    // a plain push button
    DefPushButton, // the default push button: Return presses it
    Text,          // a static label
    Edit,          // a single-line edit field (multi-line with ctlMultiLine)
    ListBox,
    ComboBox,    // a drop-down list; editable with ctlEditable
    RadioButton, // ctlGroup on the first button of each group
    CheckBox,
    GroupBox,
    Picture,     // shows `bitmap` at its own size, top-left at the control's position
    ProgressBar, // range 0 to 100
};

// Control style flags.
enum ControlStyle : unsigned {
    ctlNone = 0,
    ctlGroup = 1u << 0,     // starts a new radio group (and ends the previous one)
    ctlOwnerDraw = 1u << 1, // push button drawn by the skin (CShadedButton)
    ctlReadOnly = 1u << 2,
    ctlMultiLine = 1u << 3,
    ctlVScroll = 1u << 4,
    ctlHScroll = 1u << 5,
    ctlDisabled = 1u << 6,
    ctlHidden = 1u << 7,
    ctlSorted = 1u << 8,
    ctlNoSelect = 1u << 9,
    ctlEditable = 1u << 10, // combo box that accepts typed text
    ctlCenter = 1u << 11,   // centred text
    ctlRight = 1u << 12,    // right-aligned text
    ctlPassword = 1u << 13,
};

// Window style flags.
enum DialogStyle : unsigned {
    dlgNone = 0,
    dlgPopup = 1u << 0,      // no caption, no frame: the window draws itself
    dlgSysModal = 1u << 1,   // stays on top of other windows
    dlgCaption = 1u << 2,    // the desktop's own frame and caption
    dlgToolWindow = 1u << 3, // small caption, no taskbar button
    dlgAppWindow = 1u << 4,  // has a taskbar button
};

// One control of a template: what it is, where it sits and how it looks.
struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string caption;
    int x, y, cx, cy; // dialog units
    unsigned style = ctlNone;
    int bitmap = 0;    // pictures: resource id of the bitmap shown at first
    std::string tip{}; // shown when the pointer rests on the control, and read out by screen readers
};

struct DialogTemplate {
    int id;
    std::string caption;
    int cx, cy; // dialog units
    unsigned style;
    std::vector<ControlTemplate> controls;
};

// Dialog units to pixels, with the usual base units of the 8-point dialog font.
constexpr int DialogUnitsToPixelsX(int du) {
    return du * 6 / 4;
}
constexpr int DialogUnitsToPixelsY(int du) {
    return du * 13 / 8;
}

// The program's template with `id`, defined with its resources; throws std::out_of_range for an
// unknown id.
const DialogTemplate& GetDialogTemplate(int id);
