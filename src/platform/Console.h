// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal detection and the stop signals of command-line programs.
#pragma once

#include <atomic>

// True when standard error is a terminal.
bool StderrIsTerminal();

// Installs handlers for SIGINT, SIGTERM and SIGHUP that set `abortFlag` to 1 (the Abort button) and
// remember the signal. `abortFlag` must outlive the program's use of the handlers.
void InstallStopSignals(std::atomic<int>& abortFlag);

// The stop signal received so far (SIGINT, SIGTERM or SIGHUP), or 0.
int StopSignalReceived();

// Exit status of a program ended by `signal`, as shells report it: 128 + signal number.
int ExitStatusForSignal(int signal);
