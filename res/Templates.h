// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog templates of the program, one per window, found by resource id.
#pragma once

#include "framework/DialogTemplate.h"
#include "framework/TemplateIds.h"

// One definition per template, each in its own file named after its window (res/<Window>Template.cpp).
DialogTemplate MakeAboutTemplate();
DialogTemplate MakeMainWindowTemplate();
DialogTemplate MakeExpressProgressTemplate();
DialogTemplate MakeInfoTemplate();
DialogTemplate MakeQueueProgressTemplate();
DialogTemplate MakeAddJobTemplate();
DialogTemplate MakeTraceSweepTemplate();
DialogTemplate MakeErrorLogTemplate();
DialogTemplate MakeSplashTemplate();
DialogTemplate MakeRightClickTemplate();
