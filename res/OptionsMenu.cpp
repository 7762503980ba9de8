// SPDX-License-Identifier: GPL-3.0-or-later
// Menu resource 146: the Options menu.
#include "OptionsMenu.h"

#include <QtGlobal>

// The result has a single top-level submenu, which has id 0, a caption and children. Every caption
// is marked for the OptionsMenu context, and & marks each entry's mnemonic.
std::vector<MenuItem> MakeOptionsMenu() {
    // Each {} is a separator under MenuItem::IsSeparator, so the two of them split the task-list
    // entries, the tools and the update check. The TraceSweep entry is itself a submenu with only
    // one command.
    return {
        {0,
         "Popup Top",
         {
             {ID_OPTIONS_LOADTASKLIST, QT_TRANSLATE_NOOP("OptionsMenu", "&Load Task List"), {}},
             {ID_OPTIONS_SAVETASKLIST, QT_TRANSLATE_NOOP("OptionsMenu", "&Save Task List"), {}},
             {},
             {0,
              QT_TRANSLATE_NOOP("OptionsMenu", "&TraceSweep\u2122 Wizard"),
              {{ID_TRACESWEEP_WEBBROWSER, QT_TRANSLATE_NOOP("OptionsMenu", "&Web Browser"), {}}}},
             {ID_OPTIONS_RIGHTCLICKMENU, QT_TRANSLATE_NOOP("OptionsMenu", "&Right-click Menu..."), {}},
             {ID_OPTIONS_CONFIRMSHREDDING, QT_TRANSLATE_NOOP("OptionsMenu", "As&k Before Shredding"), {}},
             {ID_OPTIONS_REMOVETRACES, QT_TRANSLATE_NOOP("OptionsMenu", "Remove &Desktop Traces"), {}},
             {ID_OPTIONS_SHREDTRASH, QT_TRANSLATE_NOOP("OptionsMenu", "Shred the Tr&ash..."), {}},
             {},
             {ID_OPTIONS_CHECKFORUPDATES, QT_TRANSLATE_NOOP("OptionsMenu", "Check for &Updates..."), {}},
         }},
    };
}
