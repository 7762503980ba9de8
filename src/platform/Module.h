// SPDX-License-Identifier: GPL-3.0-or-later
// A library of the program's own, loaded while it runs.
#pragma once

#include <string>

// Opens the library at `path` with all its symbols bound at once; nullptr, with the system's
// reason in `error`, when it cannot be loaded. It stays loaded until the process ends.
void* OpenModule(const std::string& path, std::string& error);

// The address of the symbol `name` of an open library; nullptr when it has none.
void* ModuleSymbol(void* module, const char* name);
