// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shell-extension: adds the "Vanexa it" entry to the file managers' right-click menus
// (register), takes it out again (unregister), and is what the entry runs (open).
#include "platform/Directory.h"
#include "shell/extension/OpenCommand.h"
#include "shell/extension/Registration.h"
#include "shell/extension/Selection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: vanexa-shell-extension [--program=VANEXA] register | unregister |\n"
                               "       open [--uri-list-from=VARIABLE] [--refuse-replacement-character] PATH...\n";
constexpr const char* kUriListOption = "--uri-list-from=";
constexpr std::string_view kRefuseReplacementOption = "--refuse-replacement-character";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

int fail(const std::string& message) {
    std::fprintf(stderr, "vanexa-shell-extension: %s\n", message.c_str());
    return 1;
}

// A refused selection is shown by vanexa itself, like its other errors: the file manager shows
// nothing of what a menu entry prints.
int refuseSelection(const std::string& program, const std::string& problem) {
    const std::string text = "Vanexa it: the file manager handed over a selection that cannot be read exactly (" +
                             problem + "). Nothing was shredded.";
    fail(text);
    ExecProgram(ErrorArguments(program, text));
    return fail(program + ": " + std::strerror(errno));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program;
    std::size_t next = 0;
    if (next < args.size() && std::string_view(args[next]).starts_with("--program=")) {
        program = args[next].substr(std::strlen("--program="));
        ++next;
    }
    if (next >= args.size()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = args[next++];
    if (program.empty())
        program = FindProgramNear(OwnExecutablePath());

    if (command == "open") {
        // GNOME Files and Caja scripts name the variable that holds their exact selection; it
        // is read only when named, so a value inherited from elsewhere never counts.
        std::optional<std::string> uriList;
        if (next < args.size() && std::string_view(args[next]).starts_with(kUriListOption)) {
            if (const char* value = std::getenv(args[next].c_str() + std::strlen(kUriListOption)))
                uriList = value;
            ++next;
        }
        // A launcher that decodes names lossily (Dolphin) asks for paths holding U+FFFD to be
        // refused: the bytes it replaced are lost, and the path it gives may name another file.
        bool refuseReplacement = false;
        if (next < args.size() && args[next] == kRefuseReplacementOption) {
            refuseReplacement = true;
            ++next;
        }
        // Every further argument is a path, taken literally ("--", "-rf" and "-vnxa" included).
        const std::vector<std::string> given(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
        if (program.empty())
            return fail("cannot find the vanexa program");
        std::string problem;
        const std::optional<std::vector<std::string>> selected = SelectedPaths(given, uriList, problem);
        if (!selected)
            return refuseSelection(program, problem);
        const std::vector<std::string>& paths = *selected;
        for (const std::string& path : paths)
            if (refuseReplacement && path.find(kReplacementCharacter) != std::string::npos)
                return refuseSelection(program, "a name that the file manager could not pass on exactly");
        const std::string folder = CurrentDirectory();
        bool relative = false;
        for (const std::string& path : paths)
            relative = relative || (!path.empty() && path.front() != '/');
        if (relative && folder.empty())
            return fail("cannot read the current folder");
        const auto arguments = OpenArguments(program, folder, paths);
        if (!arguments) {
            std::fputs(kUsage, stderr);
            return 2; // started without a selection: vanexa must not run a normal start for it
        }
        ExecProgram(*arguments);
        return fail(program + ": " + std::strerror(errno));
    }
    if (next != args.size()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<std::string> errors;
    bool ok = false;
    if (command == "register") {
        if (program.empty())
            return fail("cannot find the vanexa program");
        if (!IsExecutableFile(program))
            return fail(program + ": not an executable program");
        const EntryCommand entry{OwnExecutablePath(), program};
        ok = RegisterEntries(UserFoldersFromEnvironment(), entry, errors);
    } else if (command == "unregister") {
        ok = UnregisterEntries(UserFoldersFromEnvironment(), errors);
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    for (const std::string& error : errors)
        fail(error);
    return ok ? 0 : 1;
}
