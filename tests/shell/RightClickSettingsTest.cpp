// SPDX-License-Identifier: GPL-3.0-or-later
// rcm.cfg: byte contents to fields and back, the missing, empty, locked, read-only and linked cases.
#include "shell/RightClickSettings.h"

#include "platform/FileError.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct LoadCase {
    std::string bytes;
    bool menuEnabled;
    WipeLevel level;
};

class RightClickSettingsTest : public ::testing::Test {
protected:
    TempDir folder;
    std::string cfg = folder.File("rcm.cfg");
};

TEST_F(RightClickSettingsTest, LoadsFieldsFromBytesAndNeverRewritesAUsableFile) {
    const LoadCase cases[] = {
        {"1\r\n1", true, WipeLevel::Professional},
        {"0\r\n0", false, WipeLevel::Fast},
        {"1\n0", true, WipeLevel::Fast}, // LF only
        {"1\r0", true, WipeLevel::Fast}, // a lone CR ends the line, "0" stays whole
        {"0\r1\r", false, WipeLevel::Professional},
        {"1\r\r0", true, WipeLevel::Government},  // two lone CRs: line 2 is empty
        {"0\n\r1", false, WipeLevel::Government}, // LF then a lone CR: two breaks
        {"0\r\n1\r\nanything after", false, WipeLevel::Professional},
        {"", true, WipeLevel::Government},  // empty: defaults, not rewritten
        {"1", true, WipeLevel::Government}, // no second line
        {"0", false, WipeLevel::Government},
        {"2\r\n2", true, WipeLevel::Government},     // line 1 is not exactly "0"
        {" 0\r\n0", true, WipeLevel::Fast},          // nothing trimmed
        {"1\r\n0 ", true, WipeLevel::Government},    // level line is "0 "
        {"1\r\n\r\n0", true, WipeLevel::Government}, // the level is line 2, which is empty
        {"\r\n0", true, WipeLevel::Fast},
        {"0\r\n3", false, WipeLevel::Government},
        {"0\n\n", false, WipeLevel::Government},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        WriteBytes(cfg, c.bytes);
        const RightClickSettings settings = LoadRightClickSettings(folder.PathString());
        EXPECT_EQ(settings.menuEnabled, c.menuEnabled);
        EXPECT_EQ(settings.level, c.level);
        EXPECT_EQ(ReadBytes(cfg), c.bytes);
    }
}

TEST_F(RightClickSettingsTest, SavesExactlyFourBytes) {
    const struct {
        RightClickSettings settings;
        std::string bytes;
    } cases[] = {
        {{true, WipeLevel::Fast}, "1\r\n0"},
        {{false, WipeLevel::Government}, "0\r\n2"},
        {{false, WipeLevel::Professional}, "0\r\n1"},
        {{true, WipeLevel::Government}, "1\r\n2"},
    };
    WriteBytes(cfg, "a much longer file that must not leave a tail behind\r\n");
    for (const auto& c : cases) {
        SaveRightClickSettings(folder.PathString(), c.settings);
        EXPECT_EQ(ReadBytes(cfg), c.bytes);
        const RightClickSettings back = LoadRightClickSettings(folder.PathString());
        EXPECT_EQ(back.menuEnabled, c.settings.menuEnabled);
        EXPECT_EQ(back.level, c.settings.level);
    }
}

TEST_F(RightClickSettingsTest, MissingFileIsCreatedWithDefaultsAndMode0600) {
    const RightClickSettings settings = LoadRightClickSettings(folder.PathString());
    EXPECT_TRUE(settings.menuEnabled);
    EXPECT_EQ(settings.level, WipeLevel::Government);
    EXPECT_EQ(ReadBytes(cfg), std::string("1\r\n2"));
    EXPECT_EQ(ModeOf(cfg), 0600u);

    unlink(cfg.c_str());
    SaveRightClickSettings(folder.PathString(), {false, WipeLevel::Fast});
    EXPECT_EQ(ModeOf(cfg), 0600u);
}

TEST_F(RightClickSettingsTest, ParseLevelDigitTakesOnlyExactDigits) {
    EXPECT_EQ(ParseLevelDigit("0"), WipeLevel::Fast);
    EXPECT_EQ(ParseLevelDigit("1"), WipeLevel::Professional);
    for (const char* text : {"2", "", "3", " 0", "0 ", "01", "1\n", "\xd9"})
        EXPECT_EQ(ParseLevelDigit(text), WipeLevel::Government) << text;
}

// A file held by another program, a read-only file, a link in its place and a missing folder:
// both operations fail with a FileError naming rcm.cfg and change nothing.
TEST_F(RightClickSettingsTest, UnusableFileIsAFileErrorAndStaysUntouched) {
    WriteBytes(cfg, "0\r\n0");
    {
        const int fd = open(cfg.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
        try {
            LoadRightClickSettings(folder.PathString());
            ADD_FAILURE() << "load of a locked file succeeded";
        } catch (const FileError& e) {
            EXPECT_EQ(e.fileName(), cfg);
            EXPECT_EQ(e.cause(), "the file is in use by another program");
        }
        EXPECT_THROW(SaveRightClickSettings(folder.PathString(), {true, WipeLevel::Fast}), FileError);
        EXPECT_EQ(ReadBytes(cfg), std::string("0\r\n0"));
        close(fd);
    }
    // Read-only is refused even for root.
    ASSERT_EQ(chmod(cfg.c_str(), 0444), 0);
    EXPECT_THROW(LoadRightClickSettings(folder.PathString()), FileError);
    EXPECT_THROW(SaveRightClickSettings(folder.PathString(), {true, WipeLevel::Fast}), FileError);
    EXPECT_EQ(ReadBytes(cfg), std::string("0\r\n0"));
    ASSERT_EQ(chmod(cfg.c_str(), 0600), 0);

    // A link planted under the name is not followed: its target keeps its bytes.
    const std::string victim = folder.File("victim");
    WriteBytes(victim, "precious");
    unlink(cfg.c_str());
    ASSERT_EQ(symlink(victim.c_str(), cfg.c_str()), 0);
    EXPECT_THROW(LoadRightClickSettings(folder.PathString()), FileError);
    EXPECT_THROW(SaveRightClickSettings(folder.PathString(), {true, WipeLevel::Fast}), FileError);
    EXPECT_EQ(ReadBytes(victim), std::string("precious"));
    // A dangling link must not create its target either.
    unlink(victim.c_str());
    EXPECT_THROW(LoadRightClickSettings(folder.PathString()), FileError);
    EXPECT_FALSE(ReadBytes(victim).has_value());

    EXPECT_THROW(LoadRightClickSettings(folder.File("no such folder")), FileError);
}

} // namespace
