// SPDX-License-Identifier: GPL-3.0-or-later
// Locating the file-manager extension.
#include "shell/ShellExtension.h"

#include "platform/Directory.h"
#include "platform/Executable.h"

#include <filesystem>
#include <system_error>

#ifndef VANEXA_BIN_TO_LIBEXEC
// The path from the program folder to the helper folder, unless the build defines it.
#define VANEXA_BIN_TO_LIBEXEC "../libexec/vanexa"
#endif

// The program folder is tried before the helper folder, and the first executable found wins.
// "bin/../libexec" is collapsed by lexical normalisation. Empty when neither folder holds one.
std::string FindShellExtension(const std::string& programFolder) {
    for (const std::string& folder : {programFolder, JoinPath(programFolder, VANEXA_BIN_TO_LIBEXEC)}) {
        const std::string candidate = JoinPath(folder, kShellExtensionName);
        if (IsExecutableFile(candidate))
            return std::filesystem::path(candidate).lexically_normal().string();
    }
    return {};
}

// The program path option comes first, then the verb "register" or "unregister".
std::vector<std::string> ShellExtensionArguments(bool menuEnabled, const std::string& programPath) {
    return {"--program=" + programPath, menuEnabled ? "register" : "unregister"};
}
