// SPDX-License-Identifier: GPL-3.0-or-later
// The start of vanexa, Qt-free.
#include "app/VanexaMain.h"

#include "app/EarlyStart.h"
#include "app/WindowsStart.h"
#include "platform/Executable.h"
#include "platform/Module.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Beside the program in the build tree's layout and where the package installs it, the same way
// from the folder of the program's file.
std::string windowsLibraryPath() {
    const std::string program = OwnExecutablePath();
    return program.substr(0, program.rfind('/') + 1) + VANEXA_WINDOWS_LIBRARY;
}

} // namespace

int VanexaMain(int argc, char** argv) {
    WindowsStart start;
    start.program = argc > 0 ? argv[0] : nullptr;
    start.words.assign(argv, argv + argc);
    // A right-click start while another runs in this session hands its paths over and ends.
    start.instance = ReachRunningInstance(start.words);
    if (start.instance.kind == HandOverOutcome::Kind::Delivered)
        return 0;
    // A right-click run that asks nothing starts shredding now: loading the toolkit takes longer
    // than shredding many small files. The window takes the run over once it is up. Nothing starts
    // when the windows are not there to show it; should they be there but fail to load, the run
    // stops at once as it goes.
    const std::string library = windowsLibraryPath();
    std::error_code failed;
    const std::unique_ptr<EarlyRun> early =
        std::filesystem::is_regular_file(library, failed) ? StartRunBeforeWindows(start.words) : nullptr;
    start.early = early.get();
    std::string error;
    void* windows = OpenModule(library, error);
    const auto entry = windows ? reinterpret_cast<WindowsEntry>(ModuleSymbol(windows, kWindowsEntry)) : nullptr;
    if (entry == nullptr) {
        // The system's reason names the library already; a library without the entry does not.
        const std::string why = error.empty() ? library + " has no " + kWindowsEntry : error;
        std::fprintf(stderr, "vanexa: the windows cannot be loaded: %s\n", why.c_str());
        return 1;
    }
    return entry(start);
}
