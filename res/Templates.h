// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates of the program, one per window, found by resource id.
#pragma once

#include "framework/DialogTemplate.h"

enum TemplateId {
    IDD_ABOUTBOX = 100,
    IDD_VANEXA_DIALOG = 102,
    IDD_EXPRESS_PROGRESS = 138,
    IDD_INFO = 139,
    IDD_QUEUE_PROGRESS = 144,
    IDD_ADD_JOB = 145,
    IDD_TRACESWEEP = 157,
    IDD_ERROR_LOG = 170,
    IDD_SPLASH = 171,
    IDD_RIGHT_CLICK = 196,
};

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
