// SPDX-License-Identifier: GPL-3.0-or-later
// Process listing over /proc: both strategies on real processes and on a fake process table.
#include "browser/CommandNameEnumerator.h"
#include "browser/ExecutableEnumerator.h"
#include "browser/FirefoxTraces.h"
#include "browser/RunningProcesses.h"

#include "BrowserTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Tests process listing in two ways. RealProcessTest runs each strategy against the live /proc,
// using copies of sleep started under chosen names. FakeProcTest builds a folder tree in place of
// /proc and hands its path to ExecutableEnumerator, CommandNameEnumerator or RunningProcesses. A
// SleepingProcess is only returned once /proc already shows the new program, so a listing taken
// right after sees it. Lookups by index read what Refresh or IsProcessRunning last filled, and
// IsProcessRunning is expected to read the table again on each call. environ is passed to
// posix_spawn so each child inherits this process's environment.
extern char** environ;

namespace fs = std::filesystem;
using browsertest::writeFile;

// Found by argument-dependent lookup, so it sits beside the enum rather than in the anonymous namespace.
static void PrintTo(ProcessStrategy strategy, std::ostream* out) {
    *out << (strategy == ProcessStrategy::Executable ? "Executable" : "CommandName");
}

namespace {

// A copy of sleep started under a chosen file name; killed and reaped when it goes.
class SleepingProcess {
public:
    // Copies /bin/sleep to the given path rather than linking it, so the child's exe link and
    // cmdline both name that path. copy_file throws if the file already exists, so each path can
    // be used once per folder.
    explicit SleepingProcess(const fs::path& executable) {
        fs::copy_file("/bin/sleep", executable);
        // owner_all replaces the copied mode with read, write and execute for the owner only,
        // which is enough for posix_spawn to run it.
        fs::permissions(executable, fs::perms::owner_all);
        std::string path = executable.string();
        std::string seconds = "60";
        // argv needs mutable char pointers, hence data() on local strings that live until
        // waitUntilStarted returns. argv[0] is the full path, which the command-name strategy
        // later reads from cmdline.
        char* argv[] = {path.data(), seconds.data(), nullptr};
        // posix_spawn reports failure through its return value; the throw leaves the constructor,
        // so no destructor runs for this object.
        if (posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " + path);
        waitUntilStarted(path);
    }
    ~SleepingProcess() { stop(); }
    SleepingProcess(const SleepingProcess&) = delete;
    SleepingProcess& operator=(const SleepingProcess&) = delete;

    std::uint32_t pid() const { return static_cast<std::uint32_t>(m_pid); }

    // Calling stop twice is harmless: m_pid becomes -1 after reaping, so a later call, such as the
    // destructor's after an explicit stop, returns at once. SIGKILL cannot be caught, and waitpid
    // reaps the child so no zombie entry is left in /proc.
    void stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    // posix_spawn returns while the kernel is still setting up the new program: for a moment
    // its command line reads empty. Wait until both views show it.
    void waitUntilStarted(const std::string& path) const {
        const fs::path folder = fs::path("/proc") / std::to_string(m_pid);
        // 500 attempts of 10 ms each give the child about five seconds to appear before
        // construction fails.
        for (int attempt = 0; attempt < 500; ++attempt) {
            std::error_code error;
            // cmdline holds NUL-separated arguments, so reading up to the first NUL yields
            // argv[0].
            std::ifstream cmdline(folder / "cmdline");
            std::string first;
            std::getline(cmdline, first, '\0');
            // With an error_code, read_symlink returns an empty path instead of throwing while the
            // exe link cannot be read yet, so that case just retries.
            if (first == path && fs::read_symlink(folder / "exe", error) == path)
                return;
            usleep(10000);
        }
        throw std::runtime_error(path + " did not start");
    }

    // -1 marks that there is no live child; stop treats any non-positive value that way.
    pid_t m_pid = -1;
};

// Linear search by process ID over the current list; returns nullptr when no entry has that ID.
const ProcessEntry* findEntry(const RunningProcesses& processes, std::uint32_t pid) {
    for (int i = 0; i < processes.GetCount(); ++i) {
        if (processes.GetAt(i).GetProcessId() == pid)
            return &processes.GetAt(i);
    }
    return nullptr;
}

// Asks for each name from FirefoxExecutableNames and stops at the first running one; an empty name
// list yields false.
bool anyFirefoxRunning(RunningProcesses& processes) {
    for (const auto& name : FirefoxExecutableNames()) {
        if (processes.IsProcessRunning(name))
            return true;
    }
    return false;
}

// Each test runs once per strategy named in INSTANTIATE_TEST_SUITE_P below.
class RealProcessTest : public ::testing::TestWithParam<ProcessStrategy> {};

TEST_P(RealProcessTest, FindsProcessesByLowerCasedExecutableName) {
    TempDir tmp;
    RunningProcesses processes(GetParam());
    // An explicitly given strategy is kept as it is, unlike Automatic, which picks one by probing
    // the table.
    ASSERT_EQ(processes.GetStrategy(), GetParam());
    // A real browser would make the positive checks below pass for the wrong reason, so the test
    // is skipped instead.
    if (processes.IsProcessRunning("firefox"))
        GTEST_SKIP() << "a real Firefox runs on this machine";

    // The mixed-case name shows how matching works: the entry keeps the name FireFox, yet a query
    // for firefox finds it.
    SleepingProcess mixedCase(tmp.Path() / "FireFox");
    // firefox.bak checks that a name has to match as a whole; a shared prefix is not enough.
    SleepingProcess backup(tmp.Path() / "firefox.bak");

    // Refresh fills the list that findEntry and GetFileName read.
    processes.Refresh();
    const ProcessEntry* entry = findEntry(processes, mixedCase.pid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPath(), (tmp.Path() / "FireFox").string());
    EXPECT_EQ(entry->GetFileName(), "FireFox");
    const ProcessEntry* backupEntry = findEntry(processes, backup.pid());
    ASSERT_NE(backupEntry, nullptr);
    EXPECT_EQ(backupEntry->GetFileName(), "firefox.bak");

    EXPECT_TRUE(processes.IsProcessRunning("firefox"));
    EXPECT_TRUE(anyFirefoxRunning(processes));
    EXPECT_TRUE(processes.IsProcessRunning("firefox.bak"));
    EXPECT_FALSE(processes.IsProcessRunning("FireFox")) << "the name asked for is not lower-cased";
    // Neither a shorter name nor a prefix matches: the comparison covers the whole file name.
    EXPECT_FALSE(processes.IsProcessRunning("firefox.ba"));
    EXPECT_FALSE(processes.IsProcessRunning("fire"));

    // No Refresh follows, so IsProcessRunning must list the processes again itself for the stopped
    // child to stop counting.
    mixedCase.stop();
    EXPECT_FALSE(processes.IsProcessRunning("firefox")) << "firefox.bak alone is not Firefox";
    EXPECT_FALSE(anyFirefoxRunning(processes));
    EXPECT_TRUE(processes.IsProcessRunning("firefox.bak"));
}

TEST_P(RealProcessTest, FindsProcessWhoseExecutableWasReplaced) {
    TempDir tmp;
    RunningProcesses processes(GetParam());
    if (processes.IsProcessRunning("firefox-esr"))
        GTEST_SKIP() << "a real Firefox runs on this machine";

    // A package update removes the running executable; the browser still runs.
    SleepingProcess updated(tmp.Path() / "firefox-esr");
    // Once the file is removed, the kernel appends a deleted marker to the exe link target; the
    // entry must still report the plain path.
    fs::remove(tmp.Path() / "firefox-esr");

    // No Refresh was called before this, so IsProcessRunning fills the list that findEntry reads
    // next.
    EXPECT_TRUE(processes.IsProcessRunning("firefox-esr"));
    const ProcessEntry* entry = findEntry(processes, updated.pid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPath(), (tmp.Path() / "firefox-esr").string());
}

TEST_P(RealProcessTest, ListsOwnProcessAndRefusesIndexesOutOfRange) {
    RunningProcesses processes(GetParam());
    processes.Refresh();
    const ProcessEntry* self = findEntry(processes, static_cast<std::uint32_t>(getpid()));
    ASSERT_NE(self, nullptr);
    // Expects the test executable itself to be built under this file name.
    EXPECT_EQ(self->GetFileName(), "browser_tests");

    // GetAt and GetFileName both check the index against the count: -1 and count throw, and count
    // - 1 is the last valid entry, since the list holds at least this process.
    const int count = processes.GetCount();
    EXPECT_THROW(processes.GetAt(-1), std::out_of_range);
    EXPECT_THROW(processes.GetAt(count), std::out_of_range);
    EXPECT_THROW(processes.GetFileName(count), std::out_of_range);
    EXPECT_NO_THROW(processes.GetAt(count - 1));
}

// The name generator gives readable names such as BothStrategies/RealProcessTest.X/Executable
// instead of parameter numbers.
INSTANTIATE_TEST_SUITE_P(BothStrategies, RealProcessTest,
                         ::testing::Values(ProcessStrategy::Executable, ProcessStrategy::CommandName),
                         [](const ::testing::TestParamInfo<ProcessStrategy>& param) {
                             return param.param == ProcessStrategy::Executable ? "Executable" : "CommandName";
                         });

// A stand-in for /proc made of plain folders, links and files.
class FakeProcTest : public ::testing::Test {
protected:
    // create_symlink does not check that its target exists, so fake targets, including one ending
    // in (deleted), can be used.
    void addExe(const std::string& pid, const std::string& target) {
        fs::create_directories(m_tmp.Path() / pid);
        fs::create_symlink(target, m_tmp.Path() / pid / "exe");
    }
    // The content may hold embedded NULs, so callers build it with an explicit length.
    void addCmdline(const std::string& pid, const std::string& content) {
        writeFile(m_tmp.Path() / pid / "cmdline", content);
    }

    // Flattens a list into path and ID pairs so that a whole listing can be compared in one
    // EXPECT_EQ.
    static std::vector<std::pair<std::string, std::uint32_t>> entries(const ProcessEntryList& list) {
        std::vector<std::pair<std::string, std::uint32_t>> result;
        for (int i = 0; i < list.GetCount(); ++i)
            result.emplace_back(list.GetAt(i).GetPath(), list.GetAt(i).GetProcessId());
        return result;
    }

    TempDir m_tmp;
};

TEST_F(FakeProcTest, ExecutableStrategyListsEveryInspectableProcessInIdOrder) {
    // More than 1024 processes: the browser has the highest ID and must still be seen.
    for (int pid = 1; pid <= 1100; ++pid) {
        if (pid == 7 || pid == 20)
            continue;
        // IDs 7 and 20 are skipped here because they get Firefox targets below.
        addExe(std::to_string(pid), "/usr/bin/sleep");
    }
    addExe("7", "/usr/lib/firefox/firefox (deleted)"); // replaced by an update
    addExe("20", "/usr/lib/firefox/firefox-esr");
    fs::create_directories(m_tmp.Path() / "1200");  // a kernel thread: no exe link
    addExe("self", "/usr/lib/firefox/firefox-bin"); // not a process ID
    addExe("12x", "/usr/lib/firefox/firefox-bin");  // not a process ID
    writeFile(m_tmp.Path() / "1300");               // a file, not a process folder

    ProcessEntryList list;
    ExecutableEnumerator enumerator(list, m_tmp.PathString());
    ASSERT_TRUE(enumerator.FillProcessList());

    // Only the 1100 numeric folders with a readable exe link are listed; 1200, self, 12x and the
    // file 1300 are left out. IDs come out in numeric order, so index i holds ID i + 1.
    ASSERT_EQ(list.GetCount(), 1100);
    for (int i = 0; i < list.GetCount(); ++i)
        ASSERT_EQ(list.GetAt(i).GetProcessId(), static_cast<std::uint32_t>(i + 1));
    // Index 6 is ID 7, whose link ended in (deleted); the path is reported without that suffix.
    EXPECT_EQ(list.GetAt(6).GetPath(), "/usr/lib/firefox/firefox");
    EXPECT_EQ(list.GetAt(19).GetFileName(), "firefox-esr");

    // The table changes after the first listing: ID 20 loses its link, and ID 1100, the highest,
    // now points at firefox-bin.
    fs::remove(m_tmp.Path() / "20/exe");
    fs::remove(m_tmp.Path() / "1100/exe");
    fs::create_symlink("/opt/firefox/firefox-bin", m_tmp.Path() / "1100/exe");
    // Given an explicit root, RunningProcesses reads this fake table instead of /proc.
    RunningProcesses processes(ProcessStrategy::Executable, m_tmp.PathString());
    EXPECT_TRUE(processes.IsProcessRunning("firefox-bin"));
    // 1099, because ID 20 now has no exe link and drops out.
    EXPECT_EQ(processes.GetCount(), 1099);
    EXPECT_FALSE(processes.IsProcessRunning("firefox-esr"));
}

TEST_F(FakeProcTest, CommandNameStrategyTakesTheFirstArgument) {
    // The explicit lengths keep the embedded NULs; only the text before the first NUL becomes the
    // path, so -P and work are not listed.
    addCmdline("3", std::string("/usr/lib/firefox/firefox\0-P\0work\0", 33));
    addCmdline("2", "");                                         // kernel thread
    addCmdline("10", std::string("firefox-bin\0--new-tab", 21)); // started by bare name
    addCmdline("11", "FIREFOX-ESR");                             // no terminating NUL
    addCmdline("12", std::string("/usr/bin/firefox.bak\0", 21));
    fs::create_directories(m_tmp.Path() / "13"); // gone before it was read

    ProcessEntryList list;
    CommandNameEnumerator enumerator(list, m_tmp.PathString());
    ASSERT_TRUE(enumerator.FillProcessList());

    // Sorted by numeric ID (2, 3, 10, 11, 12, where text order would put 10 before 2). The empty
    // cmdline still gives an entry with an empty path, folder 13 has no cmdline and is left out,
    // and the path keeps its case.
    const std::vector<std::pair<std::string, std::uint32_t>> expected{
        {"", 2},
        {"/usr/lib/firefox/firefox", 3},
        {"firefox-bin", 10},
        {"FIREFOX-ESR", 11},
        {"/usr/bin/firefox.bak", 12},
    };
    EXPECT_EQ(entries(list), expected);
    // For a command started by bare name, the file name is the whole first argument.
    EXPECT_EQ(list.GetAt(2).GetFileName(), "firefox-bin");

    RunningProcesses processes(ProcessStrategy::CommandName, m_tmp.PathString());
    // Matches the first entry by its file name; the next check finds FIREFOX-ESR because listed
    // names are lower-cased before comparing.
    EXPECT_TRUE(processes.IsProcessRunning("firefox"));
    EXPECT_TRUE(processes.IsProcessRunning("firefox-esr"));
    EXPECT_TRUE(processes.IsProcessRunning("firefox-bin"));
    // Arguments after the first are never matched.
    EXPECT_FALSE(processes.IsProcessRunning("work"));
}

TEST_F(FakeProcTest, FillingFailsWithoutAProcessTableAndKeepsTheList) {
    ProcessEntryList list;
    // The entry already in the list shows that a failed fill neither clears nor changes it.
    list.Add(ProcessEntry("/bin/kept", 5));
    ExecutableEnumerator executable(list, (m_tmp.Path() / "missing").string());
    CommandNameEnumerator commandName(list, (m_tmp.Path() / "missing").string());
    // A missing root makes both enumerators return false.
    EXPECT_FALSE(executable.FillProcessList());
    EXPECT_FALSE(commandName.FillProcessList());
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).GetPath(), "/bin/kept");
}

TEST_F(FakeProcTest, StrategyIsChosenOnceAtConstruction) {
    const std::string withSelf = (m_tmp.Path() / "withself").string();
    const std::string namesOnly = (m_tmp.Path() / "namesonly").string();
    const std::string missing = (m_tmp.Path() / "missing").string();
    fs::create_directories(fs::path(withSelf) / "self");
    fs::create_symlink("/usr/bin/vanexa", fs::path(withSelf) / "self/exe");
    writeFile(fs::path(namesOnly) / "1/cmdline", std::string("/usr/bin/firefox\0", 17));

    // Automatic picks Executable when a readable self/exe link exists under the root, CommandName
    // when only cmdline files exist, and None when the root is missing.
    EXPECT_EQ(RunningProcesses(ProcessStrategy::Automatic, withSelf).GetStrategy(), ProcessStrategy::Executable);
    EXPECT_EQ(RunningProcesses(ProcessStrategy::Automatic, namesOnly).GetStrategy(), ProcessStrategy::CommandName);
    EXPECT_EQ(RunningProcesses(ProcessStrategy::Automatic, missing).GetStrategy(), ProcessStrategy::None);
    // The default constructor probes the real /proc.
    EXPECT_EQ(RunningProcesses().GetStrategy(), ProcessStrategy::Executable) << "/proc/self/exe is readable here";

    RunningProcesses names(ProcessStrategy::Automatic, namesOnly);
    EXPECT_TRUE(names.IsProcessRunning("firefox"));
    // The table becoming readable later does not change the choice.
    fs::create_directories(fs::path(namesOnly) / "self");
    fs::create_symlink("/usr/bin/vanexa", fs::path(namesOnly) / "self/exe");
    EXPECT_TRUE(names.IsProcessRunning("firefox"));
    EXPECT_EQ(names.GetStrategy(), ProcessStrategy::CommandName);
}

// None never lists anything: Refresh leaves the list empty, no name counts as running, the empty
// one included, and index 0 is already out of range.
TEST(NoStrategyTest, ListStaysEmptyAndEveryCheckAnswersFalse) {
    RunningProcesses processes(ProcessStrategy::None);
    EXPECT_EQ(processes.GetStrategy(), ProcessStrategy::None);
    processes.Refresh();
    EXPECT_EQ(processes.GetCount(), 0);
    EXPECT_FALSE(processes.IsProcessRunning("browser_tests"));
    EXPECT_FALSE(processes.IsProcessRunning(""));
    EXPECT_THROW(processes.GetAt(0), std::out_of_range);
}

} // namespace
