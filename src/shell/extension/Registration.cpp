// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and removing the file managers' entries.
#include "shell/extension/Registration.h"

#include "platform/Directory.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileError.h"
#include "platform/FileTree.h"
#include "platform/OwnFile.h"
#include "platform/ProcFs.h"
#include "shell/extension/Quoting.h"
#include "shell/extension/UcaXml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "VanexaModuleFiles.h" // generated: VANEXA_MODULE_FILES, where each module is installed

namespace {

constexpr const char* kIconName = "io.github.vanexa.Vanexa";
constexpr const char* kTooltip = "Shred the selected files with Vanexa";

std::string envValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string errnoText(int error) {
    return std::strerror(error);
}

// The whole content of a regular file, never through a link; nullopt with `error` set otherwise.
std::optional<std::string> readFile(const std::string& path, int& error) {
    std::string content;
    if (const std::error_code ec = ReadOwnFile(path, content)) {
        error = ec.value();
        return std::nullopt;
    }
    return content;
}

// The folders that MakeFolders(folder) has to create, the deepest first.
std::vector<std::string> missingFolders(const std::string& folder) {
    std::vector<std::string> missing;
    for (std::string at = folder; !at.empty() && at != "/"; at = folderOf(at)) {
        EntryStatus status;
        if (StatEntry(at, status) != std::errc::no_such_file_or_directory || folderOf(at) == at)
            break;
        missing.push_back(at);
    }
    return missing;
}

// Replaces `path` as one step, so a file manager never reads half an entry and a link in its
// place is replaced, not followed. The folders it creates for it are added to `created`.
bool writeFileAtomically(const std::string& path, const std::string& content, unsigned mode, std::string& problem,
                         std::vector<std::string>* created = nullptr) {
    try {
        if (created) {
            const std::vector<std::string> missing = missingFolders(folderOf(path));
            created->insert(created->end(), missing.begin(), missing.end());
        }
        MakeFolders(folderOf(path));
        ReplaceOwnFile(path, content, mode);
    } catch (const FileError& e) {
        problem = e.what();
        return false;
    }
    return true;
}

unsigned ModeOf(const std::string& path) {
    EntryStatus status;
    return StatEntry(path, status) ? 0 : status.mode;
}

enum class Existing { None, Ours, Foreign };

Existing existingEntry(const std::string& path) {
    EntryStatus status;
    if (const std::error_code error = StatEntry(path, status))
        return error == std::errc::no_such_file_or_directory ? Existing::None : Existing::Foreign;
    if (!status.regularFile)
        return Existing::Foreign;
    int error = 0;
    const std::optional<std::string> content = readFile(path, error);
    if (!content)
        return Existing::Foreign;
    return content->find(std::string(kOwnerMarker) + "\n") != std::string::npos ? Existing::Ours : Existing::Foreign;
}

// The command line of every key-file and uca.xml entry, the selection (%F) left to the file
// manager, outside any quotes of ours.
std::string execLine(const EntryCommand& command, const std::string& openOptions = "") {
    return QuoteArgument(command.extensionPath) + " " + QuoteArgument("--program=" + command.programPath) + " open " +
           openOptions + "%F";
}

// GNOME Files and Caja run the script in the viewed folder with the selected names as arguments,
// but rewrite "%" codes in those names first ("%%" becomes "%", "%" and the next character
// vanish); the URI list they set beside them is exact, so the extension reads that instead.
// Once Vanexa is removed, exec's "not found" would go nowhere a user sees: the script says so on
// the desktop with whichever message tool there is, and exits 127.
std::string scriptText(const EntryCommand& command, const std::string& uriListVariable) {
    const std::string extension = QuoteArgument(command.extensionPath);
    return std::string("#!/bin/sh\n") + kOwnerMarker + "\n" + "# " + kTooltip + ".\n" + "[ -x " + extension +
           " ] || {\n\tm=\"Vanexa is not installed any more. Delete this menu entry: $0\"\n"
           "\tnotify-send \"Vanexa it\" \"$m\" || zenity --error --no-markup --text=\"$m\" || "
           "kdialog --error \"$m\" || xmessage \"$m\"\n\texit 127\n} 2>/dev/null\n"
           "exec " +
           extension + " " + QuoteArgument("--program=" + command.programPath) +
           " open --uri-list-from=" + uriListVariable + " \"$@\"\n";
}

// Nemo runs a command that is gone without a word to the user; it can instead hide an entry whose
// program is missing, so once Vanexa is removed the entry leaves the menu.
std::string nemoText(const EntryCommand& command) {
    // Without Quote= Nemo's own escaping of %F damages a name that holds a newline.
    std::string dependency = EscapeKeyFileValue(command.extensionPath);
    for (std::size_t at = 0; (at = dependency.find(';', at)) != std::string::npos; at += 2)
        dependency.insert(at, 1, '\\'); // one item of a list
    return std::string(kOwnerMarker) + "\n[Nemo Action]\nName=" + kMenuText + "\nComment=" + kTooltip +
           "\nExec=" + EscapeKeyFileValue(execLine(command)) + "\nIcon-Name=" + kIconName +
           "\nSelection=notnone\nExtensions=any;\nQuote=double\nDependencies=" + dependency + ";\n";
}

// Dolphin hands over names decoded as UTF-8, each invalid byte replaced by U+FFFD: such a path
// names another file, or none, so the extension is told to refuse it.
std::string dolphinText(const EntryCommand& command) {
    return std::string(kOwnerMarker) +
           "\n[Desktop Entry]\nType=Service\nMimeType=all/all;\nActions=vanexaIt;\n"
           "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n\n[Desktop Action vanexaIt]\nName=" +
           kMenuText + "\nIcon=" + kIconName +
           "\nExec=" + EscapeKeyFileValue(execLine(command, "--refuse-replacement-character ")) + "\n";
}

std::string fileManagerActionText(const EntryCommand& command) {
    // No Tooltip=: libfm shows it in the menu in place of Name=.
    return std::string(kOwnerMarker) + "\n[Desktop Entry]\nType=Action\nName=" + kMenuText + "\nIcon=" + kIconName +
           "\nProfiles=vanexa-it;\n\n[X-Action-Profile vanexa-it]\nName=" + kMenuText +
           "\nMimeTypes=all/all;\nExec=" + EscapeKeyFileValue(execLine(command)) + "\n";
}

std::string thunarAction(const EntryCommand& command) {
    return std::string("<action>\n") + "\t\t<icon>" + kIconName + "</icon>\n" + "\t\t<name>" + kMenuText + "</name>\n" +
           "\t\t<submenu></submenu>\n" + "\t\t<unique-id>" + kThunarUniqueId + "</unique-id>\n" + "\t\t<command>" +
           EscapeXmlText(execLine(command)) + "</command>\n" + "\t\t<description>" + kTooltip + "</description>\n" +
           "\t\t<range>*</range>\n" + "\t\t<patterns>*</patterns>\n" +
           "\t\t<directories/>\n\t\t<audio-files/>\n\t\t<image-files/>\n\t\t<other-files/>\n"
           "\t\t<text-files/>\n\t\t<video-files/>\n\t</action>";
}

// What a user without a uca.xml of their own sees: the first system default file, else none.
std::string thunarDefaults(const UserFolders& folders) {
    for (const std::string& dir : folders.configDirs) {
        int error = 0;
        if (std::optional<std::string> content = readFile(JoinPath(JoinPath(dir, "Thunar"), "uca.xml"), error)) {
            if (RemoveUcaAction(*content, kThunarUniqueId))
                return *content;
        }
    }
    return std::string(kEmptyUcaFile);
}

std::string thunarPath(const UserFolders& folders) {
    return JoinPath(JoinPath(folders.configHome, "Thunar"), "uca.xml");
}

bool registerThunar(const UserFolders& folders, const EntryCommand& command, std::vector<std::string>& errors,
                    std::vector<std::string>& created) {
    const std::string path = thunarPath(folders);
    EntryStatus status;
    std::string base;
    unsigned mode = 0644;
    const std::error_code statError = StatEntry(path, status);
    if (!statError) {
        if (!status.regularFile) {
            errors.push_back(path + ": not a regular file (a link?); left alone");
            return false;
        }
        int error = 0;
        const std::optional<std::string> content = readFile(path, error);
        if (!content) {
            errors.push_back(path + ": " + errnoText(error));
            return false;
        }
        base = *content;
        mode = status.mode;
    } else if (statError == std::errc::no_such_file_or_directory) {
        base = thunarDefaults(folders);
    } else {
        errors.push_back(path + ": " + errnoText(statError.value()));
        return false;
    }
    const std::optional<std::string> merged = PutUcaAction(base, kThunarUniqueId, thunarAction(command));
    if (!merged) {
        errors.push_back(path + ": not a well-formed custom-actions file; left alone");
        return false;
    }
    if (*merged == base)
        return true;
    std::string problem;
    if (!writeFileAtomically(path, *merged, mode, problem, &created)) {
        errors.push_back(problem);
        return false;
    }
    return true;
}

bool unregisterThunar(const UserFolders& folders, std::vector<std::string>& errors) {
    const std::string path = thunarPath(folders);
    EntryStatus status;
    if (StatEntry(path, status) || !status.regularFile)
        return true; // nothing of ours can be there
    int error = 0;
    const std::optional<std::string> content = readFile(path, error);
    if (!content) {
        errors.push_back(path + ": " + errnoText(error));
        return false;
    }
    const std::optional<std::string> rest = RemoveUcaAction(*content, kThunarUniqueId);
    if (!rest) {
        errors.push_back(path + ": not a well-formed custom-actions file; left alone");
        return false;
    }
    if (*rest == *content)
        return true;
    // A file that register made from the defaults and that holds nothing else goes away again.
    if (*rest == thunarDefaults(folders)) {
        if (const std::error_code removed = RemoveFile(path)) {
            errors.push_back(path + ": " + errnoText(removed.value()));
            return false;
        }
        return true;
    }
    std::string problem;
    if (!writeFileAtomically(path, *rest, status.mode, problem)) {
        errors.push_back(problem);
        return false;
    }
    return true;
}

bool moduleInstalled(const UserFolders& folders, const std::string& manager) {
    return std::any_of(folders.modules.begin(), folders.modules.end(), [&](const ModuleFile& module) {
        EntryStatus status;
        return module.manager == manager && !StatEntry(module.path, status);
    });
}

// Takes out our own entry of one file manager (a file of ours, or our action in uca.xml).
bool removeEntry(const UserFolders& folders, const EntryFile& entry, std::vector<std::string>& errors) {
    if (entry.manager == "Thunar")
        return unregisterThunar(folders, errors);
    if (existingEntry(entry.path) != Existing::Ours)
        return true;
    if (const std::error_code error = RemoveFile(entry.path); error && error != std::errc::no_such_file_or_directory) {
        errors.push_back(entry.path + ": " + errnoText(error.value()));
        return false;
    }
    return true;
}

std::vector<std::string> readRecord(const std::string& path) {
    int error = 0;
    const std::optional<std::string> content = readFile(path, error);
    std::vector<std::string> paths;
    if (!content)
        return paths;
    std::size_t pos = 0;
    for (std::size_t nul = content->find('\0'); nul != std::string::npos; nul = content->find('\0', pos)) {
        paths.push_back(content->substr(pos, nul - pos));
        pos = nul + 1;
    }
    return paths;
}

// Adds `created` to the record of created folders, and the folders the record itself needs.
bool recordCreatedFolders(const UserFolders& folders, std::vector<std::string> created,
                          std::vector<std::string>& errors) {
    const std::string record = CreatedFoldersRecord(folders);
    const std::vector<std::string> known = readRecord(record);
    const std::vector<std::string> missing = missingFolders(folderOf(record));
    created.insert(created.end(), missing.begin(), missing.end());
    std::vector<std::string> all = known;
    for (const std::string& folder : created)
        if (std::find(all.begin(), all.end(), folder) == all.end())
            all.push_back(folder);
    if (all == known)
        return true;
    std::string content;
    for (const std::string& folder : all)
        content += folder + '\0';
    std::string problem;
    if (!writeFileAtomically(record, content, 0600, problem)) {
        errors.push_back(problem);
        return false;
    }
    return true;
}

// Removes the recorded folders that are empty, the deepest first, then the record; a folder that
// holds anything, or was not created by register, stays.
bool removeCreatedFolders(const UserFolders& folders, std::vector<std::string>& errors) {
    const std::string record = CreatedFoldersRecord(folders);
    std::vector<std::string> created = readRecord(record);
    if (const std::error_code error = RemoveFile(record); error && error != std::errc::no_such_file_or_directory) {
        errors.push_back(record + ": " + errnoText(error.value()));
        return false;
    }
    std::sort(created.begin(), created.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& folder : created)
        if (!folder.empty() && folder.front() == '/')
            (void)RemoveEmptyFolder(folder); // not empty, gone or not a folder: left as it is
    return true;
}

} // namespace

std::string CreatedFoldersRecord(const UserFolders& folders) {
    return JoinPath(JoinPath(folders.dataHome, "vanexa"), "created-folders");
}

UserFolders UserFoldersFromEnvironment() {
    UserFolders folders;
    std::string home = envValue("HOME");
    if (home.empty())
        home = AccountHomeDirectory();
    // The XDG rules: a relative value is ignored.
    const std::string config = envValue("XDG_CONFIG_HOME");
    const std::string data = envValue("XDG_DATA_HOME");
    if (!config.empty() && config.front() == '/')
        folders.configHome = config;
    else if (!home.empty())
        folders.configHome = JoinPath(home, ".config");
    if (!data.empty() && data.front() == '/')
        folders.dataHome = data;
    else if (!home.empty())
        folders.dataHome = JoinPath(JoinPath(home, ".local"), "share");
    std::string dirs = envValue("XDG_CONFIG_DIRS");
    if (dirs.empty())
        dirs = "/etc/xdg";
    std::size_t pos = 0;
    while (pos <= dirs.size()) {
        std::size_t colon = dirs.find(':', pos);
        if (colon == std::string::npos)
            colon = dirs.size();
        const std::string dir = dirs.substr(pos, colon - pos);
        if (!dir.empty() && dir.front() == '/')
            folders.configDirs.push_back(dir);
        pos = colon + 1;
    }
    const std::string root = envValue("VANEXA_MODULE_ROOT");
    const std::vector<ModuleFile> installed VANEXA_MODULE_FILES;
    for (const ModuleFile& module : installed)
        folders.modules.push_back(
            {module.manager, !root.empty() && root.front() == '/' ? root + module.path : module.path});
    return folders;
}

std::vector<EntryFile> EntryFiles(const UserFolders& f) {
    const std::string script = kMenuText; // the script's name is the menu text
    return {
        {"GNOME Files", JoinPath(JoinPath(JoinPath(f.dataHome, "nautilus"), "scripts"), script)},
        {"Caja", JoinPath(JoinPath(JoinPath(f.configHome, "caja"), "scripts"), script)},
        {"Nemo", JoinPath(JoinPath(JoinPath(f.dataHome, "nemo"), "actions"), "vanexa-it.nemo_action")},
        {"Dolphin", JoinPath(JoinPath(JoinPath(f.dataHome, "kio"), "servicemenus"), "vanexa-it.desktop")},
        {"Thunar", thunarPath(f)},
        {"PCManFM", JoinPath(JoinPath(JoinPath(f.dataHome, "file-manager"), "actions"), "vanexa-it.desktop")},
    };
}

bool RegisterEntries(const UserFolders& folders, const EntryCommand& command, std::vector<std::string>& errors) {
    if (folders.configHome.empty() || folders.dataHome.empty()) {
        errors.emplace_back("no home folder is known for this user");
        return false;
    }
    for (const std::string& path : {command.extensionPath, command.programPath}) {
        if (!IsRecordablePath(path)) {
            errors.push_back(path + ": cannot be written into a menu entry (not absolute, or holds a control "
                                    "character or \"%\")");
            return false;
        }
    }
    bool ok = true;
    std::vector<std::string> created;
    for (const EntryFile& entry : EntryFiles(folders)) {
        if (moduleInstalled(folders, entry.manager)) {
            ok = removeEntry(folders, entry, errors) && ok;
            continue;
        }
        if (entry.manager == "Thunar") {
            ok = registerThunar(folders, command, errors, created) && ok;
            continue;
        }
        if (existingEntry(entry.path) == Existing::Foreign) {
            errors.push_back(entry.path + ": a file of this name exists and was not written by vanexa-shell-extension; "
                                          "left alone");
            ok = false;
            continue;
        }
        std::string content;
        unsigned mode = 0644;
        if (entry.manager == "GNOME Files" || entry.manager == "Caja") {
            content = scriptText(command, entry.manager == "Caja" ? "CAJA_SCRIPT_SELECTED_URIS"
                                                                  : "NAUTILUS_SCRIPT_SELECTED_URIS");
            mode = 0755;
        } else if (entry.manager == "Nemo") {
            content = nemoText(command);
        } else if (entry.manager == "Dolphin") {
            content = dolphinText(command);
            mode = 0755; // Dolphin refuses service menus that are not executable
        } else {
            content = fileManagerActionText(command);
        }
        int error = 0;
        if (readFile(entry.path, error) == content && (ModeOf(entry.path) == mode))
            continue; // already in place: leave it, times included
        std::string problem;
        if (!writeFileAtomically(entry.path, content, mode, problem, &created)) {
            errors.push_back(problem);
            ok = false;
        }
    }
    if (!created.empty())
        ok = recordCreatedFolders(folders, created, errors) && ok;
    return ok;
}

bool EntriesRegistered(const UserFolders& folders) {
    if (folders.configHome.empty() || folders.dataHome.empty())
        return false;
    for (const EntryFile& entry : EntryFiles(folders)) {
        if (entry.manager != "Thunar") {
            if (existingEntry(entry.path) == Existing::Ours)
                return true;
            continue;
        }
        EntryStatus status;
        int error = 0;
        if (StatEntry(entry.path, status) || !status.regularFile)
            continue;
        const std::optional<std::string> content = readFile(entry.path, error);
        if (!content)
            continue;
        const std::optional<std::string> rest = RemoveUcaAction(*content, kThunarUniqueId);
        if (rest && *rest != *content)
            return true;
    }
    return false;
}

bool UnregisterEntries(const UserFolders& folders, std::vector<std::string>& errors) {
    if (folders.configHome.empty() || folders.dataHome.empty()) {
        errors.emplace_back("no home folder is known for this user");
        return false;
    }
    bool ok = true;
    for (const EntryFile& entry : EntryFiles(folders))
        ok = removeEntry(folders, entry, errors) && ok;
    // Only once every entry is out: a folder still holding one is not empty anyway.
    return ok && removeCreatedFolders(folders, errors);
}
