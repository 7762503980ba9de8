// Locating the file-manager extension.
#include "shell/ShellExtension.h"

#include "platform/Directory.h"

#include <filesystem>
#include <system_error>

#ifndef VANEXA_BIN_TO_LIBEXEC
#define VANEXA_BIN_TO_LIBEXEC "../libexec/vanexa"
#endif

namespace {

bool isExecutableFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return false;
    return (status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
           fs::perms::none;
}

} // namespace

std::string FindShellExtension(const std::string& programFolder) {
    for (const std::string& folder : {programFolder, JoinPath(programFolder, VANEXA_BIN_TO_LIBEXEC)}) {
        const std::string candidate = JoinPath(folder, kShellExtensionName);
        if (isExecutableFile(candidate))
            return std::filesystem::path(candidate).lexically_normal().string();
    }
    return {};
}

std::vector<std::string> ShellExtensionArguments(bool menuEnabled, const std::string& programPath) {
    return {"--program=" + programPath, menuEnabled ? "register" : "unregister"};
}
