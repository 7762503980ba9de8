// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates of the program, one per window, found by resource id.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/TemplateIds.h"

// One definition per template, each in its own file res/Template<id>.cpp.
DialogTemplate MakeTemplate100();
DialogTemplate MakeTemplate102();
DialogTemplate MakeTemplate138();
DialogTemplate MakeTemplate139();
DialogTemplate MakeTemplate144();
DialogTemplate MakeTemplate145();
DialogTemplate MakeTemplate157();
DialogTemplate MakeTemplate170();
DialogTemplate MakeTemplate171();
DialogTemplate MakeTemplate196();
