// SPDX-License-Identifier: GPL-3.0-or-later
// Test probe of the desktop program: with VANEXA_UI_LOG=FILE set, every focus change is appended
// to FILE, followed by where the focused window shows text; off (and costless) otherwise.
#pragma once

// Starts the probe when the environment asks for it; call once after the QApplication exists.
void StartUiProbeFromEnvironment();
