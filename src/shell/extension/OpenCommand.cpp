// SPDX-License-Identifier: GPL-3.0-or-later
// Starting vanexa for the selection.
#include "shell/extension/OpenCommand.h"

#include "platform/Directory.h"
#include "shell/ShellExtension.h"
#include "shell/extension/Selection.h"

#include <filesystem>

#ifndef VANEXA_LIBEXEC_TO_BIN
// From the extension's folder, this relative path climbs two levels and enters bin, so
// prefix/libexec/vanexa leads to prefix/bin. A build may define another relative path.
#define VANEXA_LIBEXEC_TO_BIN "../../bin"
#endif

std::optional<std::vector<std::string>> SelectedPaths(const std::vector<std::string>& arguments,
                                                      const std::optional<std::string>& uriList, std::string& problem) {
    if (uriList) {
        std::optional<std::vector<std::string>> paths = PathsFromUriList(*uriList, problem);
        // If the list decodes but names a different number of files than were handed over, it is
        // rejected even when each URI is valid.
        if (paths && paths->size() != arguments.size()) {
            // Then the list is not this selection's (a variable inherited from elsewhere).
            problem = "the list of selected files does not match the files handed over";
            return std::nullopt;
        }
        // This is either the decoded paths or nullopt, with `problem` already set by
        // PathsFromUriList.
        return paths;
    }
    // Without a list the arguments are taken as given. Only an empty one is refused here, before
    // OpenArguments would join it with the folder.
    for (const std::string& argument : arguments) {
        if (argument.empty()) {
            problem = "an empty file name";
            return std::nullopt;
        }
    }
    return arguments;
}

std::optional<std::vector<std::string>> OpenArguments(const std::string& program, const std::string& currentFolder,
                                                      const std::vector<std::string>& paths) {
    // For example, paths {"a", "/tmp/b"} in /home/u give {program, "-vnxa",
    // JoinPath("/home/u","a"), "-vnxa", "/tmp/b"}.
    std::vector<std::string> arguments{program};
    for (const std::string& path : paths) {
        arguments.emplace_back("-vnxa");
        // Joined as text only: resolving links here could turn a link into the file it names.
        arguments.push_back(!path.empty() && path.front() == '/' ? path : JoinPath(currentFolder, path));
    }
    // A size of one means only `program` is there, so no path was given.
    if (arguments.size() == 1)
        return std::nullopt;
    return arguments;
}

std::vector<std::string> ErrorArguments(const std::string& program, const std::string& text) {
    return {program, kShellErrorSwitch, text};
}

std::string FindProgramNear(const std::string& extensionPath) {
    namespace fs = std::filesystem;
    const std::string folder = fs::path(extensionPath).parent_path().string();
    // The folder next to the extension is tried first, then the relative bin folder. The first
    // executable "vanexa" found wins.
    for (const std::string& candidateFolder : {folder, JoinPath(folder, VANEXA_LIBEXEC_TO_BIN)}) {
        const std::string candidate = JoinPath(candidateFolder, "vanexa");
        // lexically_normal folds the "../.." segments as text, without resolving links.
        if (IsExecutableFile(candidate))
            return fs::path(candidate).lexically_normal().string();
    }
    return {};
}
