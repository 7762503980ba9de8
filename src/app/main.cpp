// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa: the desktop program. A plain start opens the main window; "-vnxa PATH ..." shreds
// the paths at the right-click level and ends by itself.
#include "app/VanexaMain.h"

int main(int argc, char** argv) {
    return VanexaMain(argc, argv);
}
