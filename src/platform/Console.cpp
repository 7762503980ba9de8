// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal detection and the stop signals of command-line programs.
#include "platform/Console.h"

#include <csignal>

#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
std::atomic<int>* g_abortFlag = nullptr;
static_assert(std::atomic<int>::is_always_lock_free, "the abort flag is stored from a signal handler");

extern "C" void onStopSignal(int signal) {
    g_stopSignal = signal;
    if (g_abortFlag != nullptr)
        g_abortFlag->store(1);
}

} // namespace

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void InstallStopSignals(std::atomic<int>& abortFlag) {
    g_abortFlag = &abortFlag;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A closed terminal ends the run as cleanly as Ctrl-C does.
    sigaction(SIGHUP, &action, nullptr);
}

int StopSignalReceived() {
    return static_cast<int>(g_stopSignal);
}

int ExitStatusForSignal(int signal) {
    return 128 + signal;
}
