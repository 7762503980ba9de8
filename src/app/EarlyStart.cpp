// SPDX-License-Identifier: GPL-3.0-or-later
// A right-click start that asks nothing begins shredding before the windows load.
#include "app/EarlyStart.h"

#include "app/CVanexaCommandLineInfo.h"
#include "platform/Directory.h"
#include "shell/InstallLocation.h"
#include "shell/RightClickSettings.h"
#include "shell/ShellExtension.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kConfirmKey = "confirmBeforeShredding";
// The file the window writes holds a line or two; a larger one is left to the window.
constexpr std::streamsize kLargestSettingsFile = 64 * 1024;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

bool QuestionSurelyOff(const std::string& settingsFile) {
    std::ifstream file(settingsFile, std::ios::binary);
    if (!file)
        return false;
    std::string content(static_cast<std::size_t>(kLargestSettingsFile) + 1, '\0');
    file.read(content.data(), kLargestSettingsFile + 1);
    if (file.gcount() > kLargestSettingsFile || file.bad())
        return false;
    content.resize(static_cast<std::size_t>(file.gcount()));
    std::istringstream lines(content);
    int mentions = 0;
    bool off = false;
    std::string line;
    while (std::getline(lines, line)) {
        const std::string text = trimmed(line);
        const auto equals = text.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = trimmed(text.substr(0, equals));
        // An escaped key may spell the setting's name in another way.
        if (key.find_first_of("%\\\"") != std::string::npos)
            return false;
        if (key != kConfirmKey)
            continue;
        ++mentions;
        off = trimmed(text.substr(equals + 1)) == "false";
    }
    return mentions == 1 && off;
}

bool IsShellErrorStart(const std::vector<std::string>& words) {
    return words.size() == 3 && words[1] == kShellErrorSwitch;
}

HandOverOutcome ReachRunningInstance(const std::vector<std::string>& words) {
    if (IsShellErrorStart(words))
        return {};
    CVanexaCommandLineInfo commandLine(words);
    std::vector<std::string> shellPaths = BuildShellPathList(commandLine);
    if (shellPaths.empty())
        return {};
    // The running instance has a current directory of its own: a relative path is made whole
    // here, as text (resolving links could turn a link into the file it names).
    const std::string current = CurrentDirectory();
    for (std::string& path : shellPaths) {
        if (!path.empty() && path.front() != '/' && !current.empty())
            path = JoinPath(current, path);
    }
    std::string problem;
    const std::optional<InstanceChannel> channel = SessionInstanceChannel(problem);
    if (!channel)
        return {};
    return HandOverOrServe(*channel, shellPaths);
}

std::unique_ptr<EarlyRun> StartRunBeforeWindows(const std::vector<std::string>& words) {
    if (IsShellErrorStart(words))
        return nullptr;
    // Without a display the windows cannot open, and no run may go on unseen.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("QT_QPA_PLATFORM"))
        return nullptr;
    CVanexaCommandLineInfo commandLine(words);
    const std::vector<std::string> paths = BuildShellPathList(commandLine);
    const std::string folder = ConfigFolder();
    if (paths.empty() || folder.empty() || !QuestionSurelyOff(folder + "/vanexa.conf"))
        return nullptr;
    WipeLevel level = WipeLevel::Government;
    try {
        level = LoadRightClickSettings(GetInstallFolder(true)).level;
    } catch (...) {
        return nullptr; // the window reads them again and says what went wrong
    }
    auto run = std::make_unique<EarlyRun>();
    // The title is the English one: a right-click run never shows its jobs' titles.
    for (const std::string& path : paths)
        run->Queue().AddJob("Right-Click Selection", level, false, path);
    run->Start();
    return run;
}
