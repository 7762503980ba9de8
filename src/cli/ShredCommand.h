// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred: options, job list, the run and its exit status.
#pragma once

// Exit statuses besides 128 + signal (130 for SIGINT, 143 for SIGTERM).
inline constexpr int kExitCompleted = 0;
inline constexpr int kExitJobFailed = 1;
inline constexpr int kExitUsage = 2;

// Runs the command line; returns the program's exit status.
int RunShredCommand(int argc, char** argv);
