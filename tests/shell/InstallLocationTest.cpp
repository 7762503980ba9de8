// SPDX-License-Identifier: GPL-3.0-or-later
// VanexaTracker and the install folder: location, exact bytes, first line, brief locks, no tracker yet.
#include "shell/InstallLocation.h"

#include "platform/Directory.h"
#include "platform/ExclusiveFile.h"
#include "platform/FileError.h"
#include "shell/RightClickSettings.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

const std::string g_strTestStartFolder = CurrentDirectory();

class InstallLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Set("XDG_CONFIG_HOME", configHome);
        env.Set("XDG_DATA_HOME", dataHome);
        std::filesystem::create_directories(elsewhere);
        ASSERT_EQ(ChangeDirectory(elsewhere).value(), 0);
    }
    void TearDown() override { ChangeDirectory(g_strTestStartFolder); }

    TempDir root;
    std::string configHome = root.File("config home");
    std::string dataHome = root.File("data $x 'q'");
    std::string tracker = configHome + "/vanexa/VanexaTracker";
    std::string installFolder = dataHome + "/vanexa";
    std::string elsewhere = root.File("start here");
    EnvOverride env;
};

TEST_F(InstallLocationTest, FoldersFollowXdgVariablesElseHome) {
    EXPECT_EQ(ConfigFolder(), configHome + "/vanexa");
    EXPECT_EQ(DataFolder(), installFolder);
    env.Set("HOME", "/home/someone");
    env.Set("XDG_CONFIG_HOME", "relative/is/ignored");
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/vanexa");
    EXPECT_EQ(DataFolder(), "/home/someone/.local/share/vanexa");
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/vanexa");
    EXPECT_EQ(DataFolder(), "/home/someone/.local/share/vanexa");
    EXPECT_EQ(InstallLocationPath(), "/home/someone/.config/vanexa/VanexaTracker");
}

TEST_F(InstallLocationTest, WriteCreatesPrivateFoldersAndRecordsTheDataFolder) {
    WriteInstallLocation();
    EXPECT_EQ(ReadBytes(tracker), installFolder);
    EXPECT_EQ(ModeOf(configHome + "/vanexa"), 0700u);
    EXPECT_EQ(ModeOf(installFolder), 0700u);
    EXPECT_EQ(ModeOf(tracker), 0600u);

    // A longer previous content leaves no tail.
    WriteBytes(tracker, installFolder + "/and/a/long/tail/from/before\r\nsecond line");
    WriteInstallLocation();
    EXPECT_EQ(ReadBytes(tracker), installFolder);
    EXPECT_EQ(ReadInstallLocation(), installFolder);
}

TEST_F(InstallLocationTest, ReadersTakeTheFirstLine) {
    // A folder name that puts its line break on the last byte of the reader's first 4096-byte read.
    const std::string longFolder = "/" + std::string(4094, 'v');
    const struct {
        std::string bytes;
        std::string folder;
    } cases[] = {
        {"/opt/vanexa", "/opt/vanexa"},
        {"/opt/vanexa\r\n/elsewhere", "/opt/vanexa"},
        {"/opt/vanexa\n/elsewhere\n", "/opt/vanexa"},
        {"/opt/my vanexa \r/elsewhere", "/opt/my vanexa "},
        {"/opt/vanexa\r\r\n", "/opt/vanexa"},
        {longFolder + "\r\n/elsewhere", longFolder},
        {longFolder + "\r/elsewhere", longFolder},
        {longFolder + "\r", longFolder},
        {"", ""},
    };
    for (const auto& c : cases) {
        WriteBytes(tracker, c.bytes);
        EXPECT_EQ(ReadInstallLocation(), c.folder) << c.bytes.substr(0, 40);
        EXPECT_EQ(GetInstallFolder(true), c.folder);
    }
}

// An account where only the file-manager entries were set up has no VanexaTracker yet: a
// right-click run goes by the data folder a plain start would record, and makes it.
TEST_F(InstallLocationTest, MissingTrackerMeansTheDataFolder) {
    EXPECT_EQ(ReadInstallLocation(), installFolder);
    EXPECT_FALSE(std::filesystem::exists(installFolder));
    EXPECT_EQ(GetInstallFolder(true), installFolder);
    EXPECT_EQ(ModeOf(installFolder), 0700u);
    EXPECT_FALSE(std::filesystem::exists(tracker)); // a right-click run records nothing
    EXPECT_EQ(LoadRightClickSettings(GetInstallFolder(true)).level, WipeLevel::Government);
}

// Another run of ours holds the file only for one read or write: a reader or writer that comes
// meanwhile waits for it. One that never lets go makes the file "in use", after a bounded wait.
TEST_F(InstallLocationTest, ABriefHolderIsWaitedForAndALastingOneIsAnError) {
    WriteInstallLocation();
    {
        auto holder = std::make_unique<ExclusiveFile>(tracker, ExclusiveFile::Mode::Read);
        std::thread release([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.reset();
        });
        EXPECT_EQ(ReadInstallLocation(), installFolder);
        release.join();
    }
    {
        auto holder = std::make_unique<ExclusiveFile>(tracker, ExclusiveFile::Mode::Read);
        std::thread release([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.reset();
        });
        EXPECT_NO_THROW(WriteInstallLocation());
        release.join();
    }
    const ExclusiveFile holder(tracker, ExclusiveFile::Mode::Read);
    try {
        ReadInstallLocation();
        FAIL() << "a VanexaTracker held for good was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.fileName(), tracker);
        EXPECT_EQ(e.cause(), "the file is in use by another program");
    }
    EXPECT_THROW(WriteInstallLocation(), FileError);
    EXPECT_EQ(ReadBytes(tracker), installFolder);
}

// A plain start finds and records the same folder from wherever it starts; right-click mode
// goes by the file, from any current directory.
TEST_F(InstallLocationTest, PlainStartFolderIsTheDataFolderWhateverTheCurrentDirectory) {
    for (const std::string& current : {elsewhere, root.PathString(), std::string("/")}) {
        ASSERT_EQ(ChangeDirectory(current).value(), 0);
        EXPECT_EQ(GetInstallFolder(false), installFolder) << current;
        EXPECT_EQ(ModeOf(installFolder), 0700u);
        WriteInstallLocation();
        EXPECT_EQ(GetInstallFolder(true), installFolder) << current;
    }
    // Settings saved once are the ones read from any other folder.
    SaveRightClickSettings(GetInstallFolder(false), {true, WipeLevel::Professional});
    ASSERT_EQ(ChangeDirectory(elsewhere).value(), 0);
    EXPECT_EQ(LoadRightClickSettings(GetInstallFolder(true)).level, WipeLevel::Professional);
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "/rcm.cfg"));
}

TEST_F(InstallLocationTest, LinkInPlaceOfTrackerIsNotFollowed) {
    const std::string victim = root.File("victim");
    WriteBytes(victim, "precious");
    std::filesystem::create_directories(configHome + "/vanexa");
    ASSERT_EQ(symlink(victim.c_str(), tracker.c_str()), 0);
    EXPECT_THROW(WriteInstallLocation(), FileError);
    EXPECT_THROW(ReadInstallLocation(), FileError);
    EXPECT_EQ(ReadBytes(victim), std::string("precious"));
}

} // namespace
