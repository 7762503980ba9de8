// SPDX-License-Identifier: GPL-3.0-or-later
// Menu resource 146: the Options menu.
#include "Menu146.h"

// This names the same resource, 146, as MakeOptionsMenu, but its captions have no mnemonics or
// translation marks, and it lacks the desktop-traces and trash entries.
std::vector<MenuItem> MakeMenu146() {
    // Each empty {} entry is a separator.
    return {
        {0,
         "Popup Top",
         {
             {ID_OPTIONS_LOADTASKLIST, "Load Task List", {}},
             {ID_OPTIONS_SAVETASKLIST, "Save Task List", {}},
             {},
             {0, "TraceSweep\u2122 Wizard", {{ID_TRACESWEEP_WEBBROWSER, "Web Browser", {}}}},
             {ID_OPTIONS_RIGHTCLICKMENU, "Right-click Menu...", {}},
             {ID_OPTIONS_CONFIRMSHREDDING, "Ask Before Shredding", {}},
             {},
             {ID_OPTIONS_CHECKFORUPDATES, "Check for Updates...", {}},
         }},
    };
}
