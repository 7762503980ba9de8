// SPDX-License-Identifier: GPL-3.0-or-later
// The main function of a window test: Qt Test's own, with the skin handed to the framework as
// the program does at start-up.
#pragma once

#include "skin/WindowSkin.h"

#include <QTest>

#define VANEXA_QTEST_MAIN(TestObject) QTEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP() InstallSkin();)
