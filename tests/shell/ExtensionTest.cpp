// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shell-extension as the file managers see it: register and unregister in a temporary
// HOME, then each entry invoked the way its file manager invokes it, with a stand-in vanexa
// that records its argv.
#include "shell/ShellExtension.h"
#include "shell/ShellTestSupport.h"
#include "shell/extension/Registration.h"
#include "shell/extension/Selection.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;
using Env = std::map<std::string, std::string>;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `argv` (argv[0] is a path) in `cwd` with exactly `env`; no shell is involved.
RunResult RunProgram(const Strings& argv, const Env& env, const std::string& cwd, const std::string& scratch) {
    const std::string outPath = scratch + "/run.out";
    const std::string errPath = scratch + "/run.err";
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        Strings envText;
        for (const auto& [name, value] : env)
            envText.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0)
            _exit(126);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = ReadBytes(outPath).value_or("");
    result.err = ReadBytes(errPath).value_or("");
    return result;
}

// GLib's g_shell_quote, which Nemo, Thunar and libfm use for each selected path.
std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// What GNOME Files and Caja do to each name before it becomes a script argument: "%%" becomes
// "%", "%" and the character after it vanish.
std::string RewritePercentCodes(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%')
            out += name[i];
        else if (++i < name.size() && name[i] == '%')
            out += '%';
    }
    return out;
}

// A file:// URI as GLib writes it (g_filename_to_uri), or with every byte encoded.
std::string FileUri(const std::string& path, bool encodeEveryByte = false) {
    static const std::string kept = "-_.!~*'()&=:@+$,/";
    std::string uri = "file://";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || (!encodeEveryByte && (std::isalnum(u) || kept.find(c) != std::string::npos))) {
            uri += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, encodeEveryByte ? "%%%02x" : "%%%02X", u);
            uri += hex;
        }
    }
    return uri;
}

// How Nemo puts one path into its Exec line for %F, by the action's Quote= value: double and
// single quote with the quoted content escaped; without Quote= it escapes special characters
// with a backslash, which a newline does not survive (g_shell_parse_argv drops "\\\n").
std::string NemoQuote(const std::string& path, const std::string& quote) {
    std::string q;
    if (quote == "double") {
        for (const char c : path) {
            if (c == '"' || c == '\\' || c == '$' || c == '`')
                q += '\\';
            q += c;
        }
        return "\"" + q + "\"";
    }
    if (quote == "single")
        return ShellQuote(path);
    for (const char c : path) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '.' && c != '-' && c != '_')
            q += '\\';
        q += c;
    }
    return q;
}

std::string Join(const Strings& items, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i)
        joined += (i ? separator : "") + items[i];
    return joined;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// A key file as GLib and KDE read it: groups of key=value with \\, \s, \n, \t, \r unescaped.
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;
KeyFile ParseKeyFile(const std::string& text) {
    KeyFile file;
    std::string group;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            group = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::size_t eq = line.find('=');
        std::string value;
        for (std::size_t i = eq + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char n = line[++i];
                value += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
            } else {
                value += line[i];
            }
        }
        file[group][line.substr(0, eq)] = value;
    }
    return file;
}

// The Exec rules of desktop entries, as KIO applies them for Dolphin: arguments split at
// spaces, double quotes with \" \` \$ \\ escapes, %F replaced by the paths as separate
// arguments, "%%" a literal "%". No shell is involved.
Strings ExpandDesktopExec(const std::string& exec, const Strings& paths) {
    Strings argv;
    std::size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && exec[i] == ' ')
            ++i;
        if (i >= exec.size())
            break;
        std::string arg;
        bool quoted = false;
        if (exec[i] == '"') {
            quoted = true;
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size())
                    ++i;
                arg += exec[i];
            }
            ++i;
        } else {
            while (i < exec.size() && exec[i] != ' ')
                arg += exec[i++];
        }
        if (!quoted && arg == "%F")
            argv.insert(argv.end(), paths.begin(), paths.end());
        else
            argv.push_back(ReplaceAll(arg, "%%", "%"));
    }
    return argv;
}

std::string XmlUnescape(std::string text) {
    text = ReplaceAll(text, "&lt;", "<");
    text = ReplaceAll(text, "&gt;", ">");
    text = ReplaceAll(text, "&quot;", "\"");
    text = ReplaceAll(text, "&apos;", "'");
    return ReplaceAll(text, "&amp;", "&");
}

// The <command> of the uca.xml action with our unique-id.
std::string ThunarCommand(const std::string& xml) {
    const std::size_t id = xml.find(std::string("<unique-id>") + kThunarUniqueId + "</unique-id>");
    if (id == std::string::npos)
        return {};
    const std::size_t actionStart = xml.rfind("<action>", id);
    const std::size_t begin = xml.find("<command>", actionStart);
    const std::size_t end = xml.find("</command>", begin);
    return XmlUnescape(xml.substr(begin + 9, end - begin - 9));
}

// Every regular file under `folders`, by path, with its bytes and mode.
std::map<std::string, std::string> Snapshot(const Strings& folders) {
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders) {
        if (!std::filesystem::exists(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && !entry.is_symlink())
                files[path] = std::to_string(ModeOf(path)) + ":" + ReadBytes(path).value_or("<unreadable>");
        }
    }
    return files;
}

// Selected, each in the same folder as the decoys below.
const Strings kHostileNames = {
    "50%off.txt",
    "a%%b.txt",
    "report%20final.pdf",
    "%F",
    "%F 100%.txt",
    "new\nline.txt",
    "cr\rname",
    "q\"uote.txt",
    "it's.txt",
    "$HOME.txt",
    "`id`.txt",
    "-rf",
    "-vnxa",
    "--",
    "a b  c.txt",
    " lead",
    "back\\slash.txt",
    "semi;colon && x | y",
    "*",
    "caf\xe9 \xff\xfe.txt",
};
// Existing files that a wrong reading of a selected name above would hit instead.
const Strings kDecoys = {"50ff.txt", "a%b.txt", "report0final.pdf", "F", "newline.txt", "-"};

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(systemDirs);
        WriteBytes(standIn, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"${0%/*}/argv.bin\"\n");
        std::filesystem::permissions(standIn, std::filesystem::perms(0755));
        std::filesystem::create_directories(selection);
        for (const std::string& name : kHostileNames) {
            WriteBytes(selection + "/" + name, "data");
            absolutePaths.push_back(selection + "/" + name);
        }
        for (const std::string& name : kDecoys)
            WriteBytes(selection + "/" + name, "decoy");
    }

    RunResult Extension(const Strings& args, const std::string& cwd = {}) {
        Strings argv{VANEXA_SHELL_EXTENSION_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, env, cwd.empty() ? root.PathString() : cwd, root.PathString());
    }

    // What the stand-in vanexa received, then forgotten; nullopt when it did not run.
    std::optional<Strings> TakeRecordedArgv() {
        const std::optional<std::string> bytes = ReadBytes(record);
        if (!bytes)
            return std::nullopt;
        std::filesystem::remove(record);
        Strings argv;
        std::size_t pos = 0;
        for (std::size_t nul = bytes->find('\0'); nul != std::string::npos; nul = bytes->find('\0', pos)) {
            argv.push_back(bytes->substr(pos, nul - pos));
            pos = nul + 1;
        }
        return argv;
    }

    Strings Expected() const {
        Strings argv;
        for (const std::string& path : absolutePaths) {
            argv.push_back("-vnxa");
            argv.push_back(path);
        }
        return argv;
    }

    // GNOME Files and Caja: the script runs in the viewed folder with the names, "%" codes
    // rewritten, as arguments and the exact URI list in `variable` (unset when `uriList` is not
    // given). Returns the script's exit status.
    int InvokeScript(const std::string& script, const std::string& variable, const std::optional<std::string>& uriList,
                     const Strings& names = kHostileNames) {
        EXPECT_EQ(ModeOf(script) & 0111, 0111u) << script;
        Env scriptEnv = env;
        if (uriList)
            scriptEnv[variable] = *uriList;
        scriptEnv[variable.substr(0, variable.find('_')) + "_SCRIPT_CURRENT_URI"] = FileUri(selection);
        Strings argv{script};
        for (const std::string& name : names)
            argv.push_back(RewritePercentCodes(name));
        const RunResult r = RunProgram(argv, scriptEnv, selection, root.PathString());
        lastError = r.err;
        return r.status;
    }

    std::string UriList(bool encodeEveryByte = false) const {
        std::string list;
        for (const std::string& path : absolutePaths)
            list += FileUri(path, encodeEveryByte) + "\n";
        return list;
    }

    // Nemo: %F becomes the paths quoted as the action's Quote= says, and the line is parsed
    // like a shell's.
    void InvokeNemo(const std::string& exec, const std::string& quote) {
        ASSERT_NE(exec.find(" %F"), std::string::npos) << exec;
        Strings quoted;
        for (const std::string& path : absolutePaths)
            quoted.push_back(NemoQuote(path, quote));
        const RunResult r =
            RunProgram({"/bin/sh", "-c", ReplaceAll(exec, "%F", Join(quoted, " "))}, env, home, root.PathString());
        EXPECT_EQ(r.status, 0) << r.err;
    }

    // Thunar and libfm: %F in the line becomes the paths, each g_shell_quote'd ("%%" a "%"), and
    // a shell runs the line.
    void InvokeShellLine(const std::string& line) {
        ASSERT_NE(line.find(" %F"), std::string::npos) << line;
        Strings quoted;
        for (const std::string& path : absolutePaths)
            quoted.push_back(ShellQuote(path));
        std::string command;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '%' && i + 1 < line.size() && (line[i + 1] == 'F' || line[i + 1] == '%'))
                command += line[++i] == 'F' ? Join(quoted, " ") : "%";
            else
                command += line[i];
        }
        const RunResult r = RunProgram({"/bin/sh", "-c", command}, env, home, root.PathString());
        EXPECT_EQ(r.status, 0) << r.err;
    }

    TempDir root;
    std::string home = root.File("home");
    std::string configHome = root.File("config home");
    std::string dataHome = root.File("data home");
    std::string systemDirs = root.File("etc xdg");
    std::string standInFolder = root.File("stand-in \"$HOME\" `id` 'q' \\");
    std::string standIn = standInFolder + "/vanexa";
    std::string record = standInFolder + "/argv.bin";
    std::string selection = root.File("sel $dir");
    Strings absolutePaths;
    std::string lastError;
    Strings userFolders{configHome, dataHome, systemDirs};
    // Stands for "/" where installed file-manager modules are looked for: what this machine has
    // installed does not count.
    std::string systemRoot = root.File("system root");
    Env env{{"HOME", home},
            {"XDG_CONFIG_HOME", configHome},
            {"XDG_DATA_HOME", dataHome},
            {"XDG_CONFIG_DIRS", systemDirs},
            {"VANEXA_MODULE_ROOT", systemRoot},
            {"PATH", "/usr/bin:/bin"}};
};

TEST_F(ExtensionTest, EveryEntryStartsTheProgramWithEachSelectedPathUnchanged) {
    const RunResult reg = Extension(ShellExtensionArguments(true, standIn));
    ASSERT_EQ(reg.status, 0) << reg.err;
    EXPECT_EQ(reg.out + reg.err, "");

    // The arguments alone name other, existing files here: the URI list must be what counts.
    const std::vector<std::pair<std::string, std::string>> scripts = {
        {dataHome + "/nautilus/scripts/Vanexa it", "NAUTILUS_SCRIPT_SELECTED_URIS"},
        {configHome + "/caja/scripts/Vanexa it", "CAJA_SCRIPT_SELECTED_URIS"},
    };
    for (const auto& [script, variable] : scripts) {
        SCOPED_TRACE(variable);
        EXPECT_EQ(InvokeScript(script, variable, UriList()), 0) << lastError;
        EXPECT_EQ(TakeRecordedArgv(), Expected());
        EXPECT_EQ(InvokeScript(script, variable, UriList(true)), 0) << lastError;
        EXPECT_EQ(TakeRecordedArgv(), Expected());
        // The other file manager's variable is never read; the rewritten arguments then hold
        // an empty one ("%F"), which is refused.
        const std::string other = variable.starts_with("CAJA") ? scripts[0].second : scripts[1].second;
        InvokeScript(script, other, UriList());
        EXPECT_EQ(TakeRecordedArgv().value_or(Strings{""}).at(0), kShellErrorSwitch);
    }

    SCOPED_TRACE("Nemo");
    {
        KeyFile nemo = ParseKeyFile(ReadBytes(dataHome + "/nemo/actions/vanexa-it.nemo_action").value_or(""));
        EXPECT_EQ(nemo["Nemo Action"]["Name"], "Vanexa it");
        EXPECT_EQ(nemo["Nemo Action"]["Selection"], "notnone");
        EXPECT_EQ(nemo["Nemo Action"]["Extensions"], "any;");
        // Hidden by Nemo once the extension is gone.
        EXPECT_EQ(nemo["Nemo Action"]["Dependencies"],
                  std::filesystem::canonical(VANEXA_SHELL_EXTENSION_PATH).string() + ";");
        InvokeNemo(nemo["Nemo Action"]["Exec"], nemo["Nemo Action"]["Quote"]);
        EXPECT_EQ(TakeRecordedArgv(), Expected());
    }

    SCOPED_TRACE("Dolphin");
    {
        const std::string path = dataHome + "/kio/servicemenus/vanexa-it.desktop";
        EXPECT_EQ(ModeOf(path), 0755u);
        KeyFile menu = ParseKeyFile(ReadBytes(path).value_or(""));
        EXPECT_EQ(menu["Desktop Entry"]["Type"], "Service");
        EXPECT_EQ(menu["Desktop Entry"]["MimeType"], "all/all;");
        const std::string action = menu["Desktop Entry"]["Actions"];
        ASSERT_FALSE(action.empty());
        const auto& group = menu["Desktop Action " + action.substr(0, action.find(';'))];
        EXPECT_EQ(group.at("Name"), "Vanexa it");
        const RunResult r =
            RunProgram(ExpandDesktopExec(group.at("Exec"), absolutePaths), env, home, root.PathString());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(TakeRecordedArgv(), Expected());
        // Dolphin hands over a non-UTF-8 name with each bad byte replaced by U+FFFD, which could
        // name a neighbour: refused, not shredded.
        RunProgram(ExpandDesktopExec(group.at("Exec"), {selection + "/caf\xEF\xBF\xBD.txt"}), env, home,
                   root.PathString());
        const std::optional<Strings> lossy = TakeRecordedArgv();
        ASSERT_TRUE(lossy.has_value());
        EXPECT_EQ(lossy->at(0), kShellErrorSwitch);
        EXPECT_NE(lossy->at(1).find("could not pass on exactly"), std::string::npos) << lossy->at(1);
    }

    SCOPED_TRACE("Thunar");
    {
        const std::string xml = ReadBytes(configHome + "/Thunar/uca.xml").value_or("");
        EXPECT_NE(xml.find("<name>Vanexa it</name>"), std::string::npos);
        EXPECT_NE(xml.find("<directories/>"), std::string::npos);
        EXPECT_NE(xml.find("<other-files/>"), std::string::npos);
        InvokeShellLine(ThunarCommand(xml));
        EXPECT_EQ(TakeRecordedArgv(), Expected());
    }

    SCOPED_TRACE("PCManFM");
    {
        KeyFile action = ParseKeyFile(ReadBytes(dataHome + "/file-manager/actions/vanexa-it.desktop").value_or(""));
        EXPECT_EQ(action["Desktop Entry"]["Type"], "Action");
        // libfm labels the entry with Tooltip= whenever there is one, else with Name=.
        const auto& entry = action["Desktop Entry"];
        EXPECT_EQ(entry.count("Tooltip") ? entry.at("Tooltip") : entry.at("Name"), "Vanexa it");
        const std::string profile = action["Desktop Entry"]["Profiles"];
        const auto& group = action["X-Action-Profile " + profile.substr(0, profile.find(';'))];
        EXPECT_EQ(group.at("MimeTypes"), "all/all;");
        InvokeShellLine(group.at("Exec"));
        EXPECT_EQ(TakeRecordedArgv(), Expected());
    }
}

// The models above catch the faults they stand for: with the names alone, GNOME Files' rewriting
// hands over the decoys, and Nemo without Quote= loses the newline.
TEST_F(ExtensionTest, TheFileManagerModelsShowTheirFaults) {
    ASSERT_EQ(Extension(ShellExtensionArguments(true, standIn)).status, 0);
    const Strings names = {"50%off.txt", "a%%b.txt", "report%20final.pdf"};
    absolutePaths.clear();
    for (const std::string& name : names)
        absolutePaths.push_back(selection + "/" + RewritePercentCodes(name));
    ASSERT_EQ(
        InvokeScript(dataHome + "/nautilus/scripts/Vanexa it", "NAUTILUS_SCRIPT_SELECTED_URIS", std::nullopt, names),
        0);
    EXPECT_EQ(TakeRecordedArgv(), Expected()); // 50ff.txt, a%b.txt, report0final.pdf

    absolutePaths = {selection + "/new\nline.txt"};
    KeyFile nemo = ParseKeyFile(ReadBytes(dataHome + "/nemo/actions/vanexa-it.nemo_action").value_or(""));
    InvokeNemo(nemo["Nemo Action"]["Exec"], "");
    EXPECT_EQ(TakeRecordedArgv(), (Strings{"-vnxa", selection + "/newline.txt"}));
}

// A selection that cannot be read exactly starts vanexa only to show why; nothing else is
// handed over. An empty argument counts as such, from any launcher.
TEST_F(ExtensionTest, ASelectionThatCannotBeReadIsShownAndNothingIsShredded) {
    ASSERT_EQ(Extension(ShellExtensionArguments(true, standIn)).status, 0);
    const std::string script = dataHome + "/nautilus/scripts/Vanexa it";
    const std::string variable = "NAUTILUS_SCRIPT_SELECTED_URIS";
    const std::string good = FileUri(absolutePaths[0]) + "\n";
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"http://example.org/a.txt\n", "not a local file"},
        {"file://otherhost/etc/passwd\n", "not a local file"},
        {"file:///tmp/a%zz.txt\n", "encodes nothing"},
        {"file:///tmp/a%4\n", "encodes nothing"},
        {"file:///tmp/a%00b\n", "no file name holds"},
        {"file:///tmp/a%2Fb\n", "no file name holds"},
        {"file:///tmp/a#b\n", "not a plain file address"},
        {"file:relative\n", "not a local file"},
        {good + "\n" + good, "an empty line"},
        {good + good, "does not match"}, // two URIs for one argument
    };
    for (const auto& [list, why] : lists) {
        SCOPED_TRACE(PrintableName(list));
        InvokeScript(script, variable, list, {kHostileNames[0]}); // vanexa's status, after the message
        const std::optional<Strings> argv = TakeRecordedArgv();
        ASSERT_TRUE(argv.has_value());
        ASSERT_EQ(argv->size(), 2u);
        EXPECT_EQ((*argv)[0], kShellErrorSwitch);
        EXPECT_NE((*argv)[1].find(why), std::string::npos) << (*argv)[1];
        EXPECT_NE((*argv)[1].find("Nothing was shredded."), std::string::npos) << (*argv)[1];
        EXPECT_EQ((*argv)[1].find('\n'), std::string::npos) << "control bytes are shown escaped";
    }

    const std::string program = "--program=" + standIn;
    for (const Strings& open : {Strings{program, "open", ""}, Strings{program, "open", "/a", "", "/b"}}) {
        Extension(open);
        const std::optional<Strings> argv = TakeRecordedArgv();
        ASSERT_TRUE(argv.has_value());
        EXPECT_EQ(argv->at(0), kShellErrorSwitch);
        EXPECT_NE(argv->at(1).find("an empty file name"), std::string::npos);
    }
}

TEST_F(ExtensionTest, OpenWithoutASelectionDoesNotStartTheProgram) {
    const std::string program = "--program=" + standIn;
    EXPECT_EQ(Extension({program, "open"}).status, 2);
    EXPECT_EQ(Extension({program, "open", "--uri-list-from=NAUTILUS_SCRIPT_SELECTED_URIS"}).status, 2);
    EXPECT_FALSE(TakeRecordedArgv().has_value());

    // The URI list decodes any byte, in either letter case, and names the local host either way.
    std::string problem;
    EXPECT_EQ(FilePathFromUri("FILE://localhost/a%20b%c3%A9%0A%25", problem), std::string("/a b\xc3\xa9\n%"));
    EXPECT_EQ(PathsFromUriList("file:///x\nfile:///y", problem), (Strings{"/x", "/y"}));

    // Relative names are made absolute against the current folder, and nothing else is done.
    EXPECT_EQ(Extension({program, "open", "./x", "../y", "/abs/z"}, selection).status, 0);
    EXPECT_EQ(TakeRecordedArgv(),
              (Strings{"-vnxa", selection + "/./x", "-vnxa", selection + "/../y", "-vnxa", "/abs/z"}));
}

// The user's own scripts, actions, service menus and Thunar actions stay byte for byte; register
// is idempotent and unregister takes back exactly what register added.
TEST_F(ExtensionTest, UnregisterRemovesOnlyWhatRegisterAdded) {
    WriteBytes(dataHome + "/nautilus/scripts/My script", "#!/bin/sh\necho mine\n");
    WriteBytes(configHome + "/caja/scripts/Other", "#!/bin/sh\necho other\n");
    WriteBytes(dataHome + "/nemo/actions/other.nemo_action", "[Nemo Action]\nName=Other\nExec=other %F\n");
    WriteBytes(dataHome + "/kio/servicemenus/other.desktop", "[Desktop Entry]\nType=Service\n");
    WriteBytes(dataHome + "/file-manager/actions/other.desktop", "[Desktop Entry]\nType=Action\n");
    const std::string userUca = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!-- mine; an <action> in a comment: </actions> -->\n"
                                "<actions>\n"
                                "<action>\n"
                                "\t<icon>utilities-terminal</icon>\n"
                                "\t<name>Open Terminal Here</name>\n"
                                "\t<unique-id>1234567890-1</unique-id>\n"
                                "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
                                "\t<description>Terminal &amp; more</description>\n"
                                "\t<patterns>*</patterns>\n"
                                "\t<startup-notify/>\n"
                                "\t<directories/>\n"
                                "</action>\n"
                                "<action><name><![CDATA[odd </action> name]]></name>"
                                "<unique-id a=\"x>y\">user-2</unique-id><command>echo \"a &gt; b\"</command></action>\n"
                                "</actions>\n";
    WriteBytes(configHome + "/Thunar/uca.xml", userUca);
    const auto before = Snapshot(userFolders);

    const Strings registerArgs = ShellExtensionArguments(true, standIn);
    ASSERT_EQ(Extension(registerArgs).status, 0);
    const auto registered = Snapshot(userFolders);
    ASSERT_EQ(Extension(registerArgs).status, 0);
    EXPECT_EQ(Snapshot(userFolders), registered);

    for (const auto& [path, bytes] : before) {
        if (path != configHome + "/Thunar/uca.xml")
            EXPECT_EQ(registered.at(path), bytes) << path;
        else
            EXPECT_NE(registered.at(path), bytes);
    }
    // Our action sits before the real end of <actions>; everything around it is the user's.
    const std::string merged = ReadBytes(configHome + "/Thunar/uca.xml").value_or("");
    const std::size_t end = userUca.rfind("</actions>");
    EXPECT_EQ(merged.substr(0, end), userUca.substr(0, end));
    EXPECT_TRUE(merged.ends_with("\t</action>\n</actions>\n"));
    InvokeShellLine(ThunarCommand(merged));
    EXPECT_EQ(TakeRecordedArgv(), Expected());

    const RunResult un = Extension(ShellExtensionArguments(false, standIn));
    EXPECT_EQ(un.status, 0);
    EXPECT_EQ(un.out + un.err, "");
    EXPECT_EQ(Snapshot(userFolders), before);
    EXPECT_EQ(Extension({"unregister"}).status, 0);
    EXPECT_EQ(Snapshot(userFolders), before);
}

TEST_F(ExtensionTest, ThunarEntryStartsFromTheSystemDefaultsAndLeavesNoFileBehind) {
    const std::string defaults = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n"
                                 "\t<name>Open Terminal Here</name>\n\t<unique-id>1-1</unique-id>\n"
                                 "\t<command>exo-open %f</command>\n</action>\n</actions>\n";
    WriteBytes(systemDirs + "/Thunar/uca.xml", defaults);
    const std::string user = configHome + "/Thunar/uca.xml";

    ASSERT_EQ(Extension({"--program=" + standIn, "register"}).status, 0);
    const std::string merged = ReadBytes(user).value_or("");
    EXPECT_NE(merged.find("<unique-id>1-1</unique-id>"), std::string::npos);
    EXPECT_NE(ThunarCommand(merged), "");

    ASSERT_EQ(Extension({"unregister"}).status, 0);
    EXPECT_FALSE(ReadBytes(user).has_value());
    EXPECT_EQ(ReadBytes(systemDirs + "/Thunar/uca.xml"), defaults);
}

// After the extension is removed, the GNOME Files and Caja scripts say so on the desktop instead
// of failing unseen.
TEST_F(ExtensionTest, ScriptOfARemovedExtensionFailsVisibly) {
    const std::string gone = root.File("removed");
    std::filesystem::create_directories(gone);
    std::filesystem::copy_file(VANEXA_SHELL_EXTENSION_PATH, gone + "/vanexa-shell-extension");
    const RunResult reg = RunProgram({gone + "/vanexa-shell-extension", "--program=" + standIn, "register"}, env,
                                     root.PathString(), root.PathString());
    ASSERT_EQ(reg.status, 0) << reg.err;
    std::filesystem::remove_all(gone);
    // A stand-in notify-send records the message it was asked to show.
    const std::string bin = root.File("bin");
    std::filesystem::create_directories(bin);
    WriteBytes(bin + "/notify-send", "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"${0%/*}/shown\"\n");
    std::filesystem::permissions(bin + "/notify-send", std::filesystem::perms(0755));
    env["PATH"] = bin + ":/usr/bin:/bin";

    const std::string script = dataHome + "/nautilus/scripts/Vanexa it";
    EXPECT_EQ(InvokeScript(script, "NAUTILUS_SCRIPT_SELECTED_URIS", UriList()), 127);
    EXPECT_EQ(ReadBytes(bin + "/shown"),
              "Vanexa it|Vanexa is not installed any more. Delete this menu entry: " + script);
    EXPECT_FALSE(TakeRecordedArgv().has_value());
}

// A user's own file under our entry's name, and a uca.xml that is a link, are left alone and
// reported; the other entries are still written.
TEST_F(ExtensionTest, FilesThatAreNotOursAreNeverReplaced) {
    const std::string script = dataHome + "/nautilus/scripts/Vanexa it";
    WriteBytes(script, "#!/bin/sh\necho the user's own\n");
    const std::string dotfile = root.File("dotfiles/uca.xml");
    WriteBytes(dotfile, "<actions>\n</actions>\n");
    std::filesystem::create_directories(configHome + "/Thunar");
    std::filesystem::create_symlink(dotfile, configHome + "/Thunar/uca.xml");

    const RunResult reg = Extension({"--program=" + standIn, "register"});
    EXPECT_EQ(reg.status, 1);
    EXPECT_NE(reg.err.find(script), std::string::npos) << reg.err;
    EXPECT_NE(reg.err.find("uca.xml"), std::string::npos) << reg.err;
    EXPECT_EQ(ReadBytes(script), std::string("#!/bin/sh\necho the user's own\n"));
    EXPECT_EQ(ReadBytes(dotfile), std::string("<actions>\n</actions>\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(configHome + "/Thunar/uca.xml"));
    EXPECT_TRUE(ReadBytes(dataHome + "/nemo/actions/vanexa-it.nemo_action").has_value());

    EXPECT_EQ(Extension({"unregister"}).status, 0);
    EXPECT_EQ(ReadBytes(script), std::string("#!/bin/sh\necho the user's own\n"));
    EXPECT_FALSE(ReadBytes(dataHome + "/nemo/actions/vanexa-it.nemo_action").has_value());
}

// Where a file manager's own module is installed, register leaves that file manager no entry of
// ours (and takes out one written before the module came), so its menu never shows two.
TEST_F(ExtensionTest, AFileManagerWithItsModuleInstalledGetsNoEntryOfOurs) {
    EnvOverride moduleRoot;
    moduleRoot.Set("VANEXA_MODULE_ROOT", systemRoot);
    UserFolders folders = UserFoldersFromEnvironment();
    folders.configHome = configHome;
    folders.dataHome = dataHome;
    folders.configDirs = {systemDirs};
    ASSERT_EQ(folders.modules.size(), 4u);
    const Strings registerArgs = ShellExtensionArguments(true, standIn);
    ASSERT_EQ(Extension(registerArgs).status, 0);
    const auto scriptsOnly = Snapshot(userFolders);
    const std::string thunar = configHome + "/Thunar/uca.xml";
    ASSERT_TRUE(ReadBytes(thunar).has_value());

    for (const ModuleFile& module : folders.modules) {
        EXPECT_EQ(module.path.rfind(systemRoot + "/usr/lib/", 0), 0u) << module.path;
        if (module.manager == "GNOME Files" || module.manager == "Thunar")
            WriteBytes(module.path, "a module");
    }
    const RunResult reg = Extension(registerArgs);
    ASSERT_EQ(reg.status, 0) << reg.err;
    for (const EntryFile& entry : EntryFiles(folders)) {
        const bool module = entry.manager == "GNOME Files" || entry.manager == "Thunar";
        EXPECT_EQ(ReadBytes(entry.path).has_value(), !module) << entry.manager;
        if (!module) {
            EXPECT_EQ(ReadBytes(entry.path),
                      scriptsOnly.at(entry.path).substr(scriptsOnly.at(entry.path).find(':') + 1));
        }
    }
    EXPECT_TRUE(EntriesRegistered(folders));

    // Every module installed: only Dolphin and PCManFM keep an entry of ours.
    for (const ModuleFile& module : folders.modules)
        WriteBytes(module.path, "a module");
    ASSERT_EQ(Extension(registerArgs).status, 0);
    Strings left;
    for (const EntryFile& entry : EntryFiles(folders))
        if (ReadBytes(entry.path))
            left.push_back(entry.manager);
    EXPECT_EQ(left, (Strings{"Dolphin", "PCManFM"}));

    ASSERT_EQ(Extension({"unregister"}).status, 0);
    EXPECT_FALSE(EntriesRegistered(folders));
}

// Register, unregister, then the clean-up the README gives: nothing of ours stays in the home
// folder, and what was there before (an empty folder of the user's, a script of theirs) stays.
TEST_F(ExtensionTest, RemovalLeavesNoFolderOfOurs) {
    struct Case {
        std::string name;
        std::map<std::string, std::optional<std::string>> before; // path in HOME: file bytes, or a folder
    };
    const std::vector<Case> cases = {
        {"an empty home folder", {}},
        {"a home with folders of the user's",
         {{".config/caja/scripts", std::nullopt},
          {".local/share/nautilus/scripts/My script", "#!/bin/sh\n"},
          {".local/share/kio", std::nullopt},
          {".config/Thunar/accels.scm", "; mine\n"}}},
    };
    for (const Case& c : cases) {
        const std::string caseHome = root.File("home of " + c.name);
        std::filesystem::create_directories(caseHome);
        for (const auto& [path, bytes] : c.before) {
            if (bytes)
                WriteBytes(caseHome + "/" + path, *bytes);
            else
                std::filesystem::create_directories(caseHome + "/" + path);
        }
        // Every entry, folder or file, with the bytes of the files.
        const auto tree = [&] {
            std::map<std::string, std::string> entries;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(caseHome))
                entries[entry.path().string()] =
                    entry.is_directory() ? "<folder>" : ReadBytes(entry.path().string()).value_or("");
            return entries;
        };
        const auto before = tree();
        const Env caseEnv{{"HOME", caseHome}, {"VANEXA_MODULE_ROOT", systemRoot}, {"PATH", "/usr/bin:/bin"}};
        const RunResult reg = RunProgram({VANEXA_SHELL_EXTENSION_PATH, "--program=" + standIn, "register"}, caseEnv,
                                         caseHome, root.PathString());
        ASSERT_EQ(reg.status, 0) << c.name << ": " << reg.err;
        EXPECT_TRUE(ReadBytes(caseHome + "/.local/share/nemo/actions/vanexa-it.nemo_action")) << c.name;
        EXPECT_TRUE(ReadBytes(caseHome + "/.config/caja/scripts/Vanexa it")) << c.name;
        const RunResult un =
            RunProgram({VANEXA_SHELL_EXTENSION_PATH, "unregister"}, caseEnv, caseHome, root.PathString());
        ASSERT_EQ(un.status, 0) << c.name << ": " << un.err;
        for (const char* ours : {".local/share/vanexa", ".config/vanexa", ".local/state/vanexa"})
            std::filesystem::remove_all(caseHome + "/" + ours);
        EXPECT_EQ(tree(), before) << c.name;
    }
}

TEST_F(ExtensionTest, RegisterRefusesAProgramThatCannotBeRun) {
    EXPECT_EQ(Extension({"--program=" + root.File("no-such-vanexa"), "register"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dataHome));
    EXPECT_FALSE(std::filesystem::exists(configHome));
}

} // namespace

// The settings window shows the entry on only while something register wrote is in place: a
// user's own files (also one under our script's name) do not count, our Thunar action alone does.
TEST_F(ExtensionTest, EntriesRegisteredSeesOnlyWhatRegisterWrote) {
    const UserFolders folders{configHome, dataHome, {systemDirs}, {}};
    EXPECT_FALSE(EntriesRegistered(folders));
    WriteBytes(dataHome + "/nautilus/scripts/Vanexa it", "#!/bin/sh\necho the user's own\n");
    WriteBytes(dataHome + "/nemo/actions/other.nemo_action", "[Nemo Action]\nName=Other\nExec=other %F\n");
    WriteBytes(configHome + "/Thunar/uca.xml",
               "<actions>\n<action><unique-id>user-1</unique-id></action>\n</actions>\n");
    EXPECT_FALSE(EntriesRegistered(folders));

    ASSERT_EQ(Extension({"--program=" + standIn, "register"}).status, 1); // our script's name is taken
    EXPECT_TRUE(EntriesRegistered(folders));
    for (const EntryFile& entry : EntryFiles(folders))
        if (entry.manager != "Thunar" && entry.manager != "GNOME Files")
            std::filesystem::remove(entry.path);
    EXPECT_TRUE(EntriesRegistered(folders)); // Thunar's action is still there

    EXPECT_EQ(Extension({"unregister"}).status, 0);
    EXPECT_FALSE(EntriesRegistered(folders));
    EXPECT_EQ(ReadBytes(dataHome + "/nautilus/scripts/Vanexa it"), std::string("#!/bin/sh\necho the user's own\n"));
}
