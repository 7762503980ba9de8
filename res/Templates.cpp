// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup of the dialog templates by resource id.
#include "Templates.h"

#include <map>
#include <stdexcept>
#include <string>

const DialogTemplate& GetDialogTemplate(int id) {
    // Builds the map once, on the first call, from the ten makers. C++ initialises a static local
    // like this only once, even when several threads call.
    static const std::map<int, DialogTemplate> templates = [] {
        std::map<int, DialogTemplate> all;
        for (DialogTemplate (*make)() :
             {MakeAboutTemplate, MakeMainWindowTemplate, MakeExpressProgressTemplate, MakeInfoTemplate,
              MakeQueueProgressTemplate, MakeAddJobTemplate, MakeTraceSweepTemplate, MakeErrorLogTemplate,
              MakeSplashTemplate, MakeRightClickTemplate}) {
            DialogTemplate t = make();
            // emplace keeps the first template for an id, so a later maker returning the same id
            // is dropped.
            all.emplace(t.id, std::move(t));
        }
        return all;
    }();
    const auto it = templates.find(id);
    if (it == templates.end())
        throw std::out_of_range("no dialog template " + std::to_string(id));
    return it->second;
}
