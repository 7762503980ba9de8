// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred: shreds files from the command line.
#include "cli/ShredCommand.h"

int main(int argc, char** argv) {
    return RunShredCommand(argc, argv);
}
