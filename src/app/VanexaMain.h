// SPDX-License-Identifier: GPL-3.0-or-later
// The start of vanexa, Qt-free: it hands a right-click selection to the session's running instance,
// or begins its run, before it loads the windows (and Qt with them) as a library.
#pragma once

// main() of vanexa: returns the program's exit status.
int VanexaMain(int argc, char** argv);
