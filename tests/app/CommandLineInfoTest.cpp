// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line reader and the shell path list built from "-vnxa" markers.
#include "app/CVanexaCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// Runs the words through the reader and returns the paths BuildShellPathList assembles from the
// "-vnxa" or "/vnxa" markers.
Words PathsOf(Words words) {
    CVanexaCommandLineInfo info(std::move(words));
    return BuildShellPathList(info);
}

// A word starting with '-' or '/' is a switch whose value is the following word; any other word is
// a plain parameter with an empty switch; the first word, the program, is never a parameter.
TEST(CommandLineInfo, ReadsSwitchesWithTheirValuesAndPlainWords) {
    CVanexaCommandLineInfo info(Words{"/usr/bin/vanexa", "-a", "b c", "plain", "/d", "-"});
    // Both outputs start stale to show that each getter overwrites both of them.
    std::string strSwitch = "stale";
    std::string strValue = "stale";
    ASSERT_TRUE(info.GetFirstParam(strSwitch, strValue));
    EXPECT_EQ(strSwitch, "a");
    EXPECT_EQ(strValue, "b c"); // one argv element is one word
    ASSERT_TRUE(info.GetNextParam(strSwitch, strValue));
    EXPECT_EQ(strSwitch, "");
    EXPECT_EQ(strValue, "plain");
    ASSERT_TRUE(info.GetNextParam(strSwitch, strValue));
    EXPECT_EQ(strSwitch, "d");
    EXPECT_EQ(strValue, "-"); // the value is the next word, whatever it is
    // Past the last parameter the getter returns false and empties both outputs rather than
    // leaving the previous values.
    EXPECT_FALSE(info.GetNextParam(strSwitch, strValue));
    EXPECT_EQ(strSwitch, "");
    EXPECT_EQ(strValue, "");

    // GetFirstParam starts again after the program's own word.
    ASSERT_TRUE(info.GetFirstParam(strSwitch, strValue));
    EXPECT_EQ(strSwitch, "a");

    // The argc/argv constructor behaves like the vector one: a program word alone yields no
    // parameters.
    const char* argv[] = {"/opt/vanexa/vanexa"};
    CVanexaCommandLineInfo alone(1, argv);
    EXPECT_FALSE(alone.GetFirstParam(strSwitch, strValue));
}

// Each case names itself in "what", which is printed when its paths differ, so a failing case can
// be identified in the table.
TEST(CommandLineInfo, ShellPathList) {
    const struct {
        const char* what;
        Words words;
        Words paths;
    } cases[] = {
        {"program alone", {"vanexa"}, {}},
        {"parameters without a marker", {"vanexa", "-x", "y", "z"}, {}},
        {"two paths, inner double spaces kept in one element",
         {"vanexa", "-vnxa", "/My Files/a  b.doc", "-vnxa", "/-old/c.txt"},
         {"/My Files/a  b.doc", "/-old/c.txt"}},
        {"two paths given word by word are joined with one space",
         {"C:\\Tools\\Vanexa.exe", "-vnxa", "C:\\My", "Files\\a", "", "b.doc", "-vnxa", "D:\\-old\\c.txt"},
         {"C:\\My Files\\a  b.doc", "D:\\-old\\c.txt"}},
        {"both marker forms", {"vanexa", "/vnxa", "a", "-vnxa", "b"}, {"a", "b"}},
        {"marker case matters", {"vanexa", "-VNXA", "a", "/Vnxa", "b"}, {}},
        {"a marker in other case is part of the path", {"vanexa", "-vnxa", "a", "-Vnxa", "b"}, {"a -Vnxa b"}},
        {"plain words before the first marker are skipped", {"vanexa", "Files/Vanexa", "-vnxa", "x"}, {"x"}},
        {"a switch before the marker takes it as its value", {"vanexa", "-x", "-vnxa", "/a"}, {}},
        {"a switch with its value, then the marker", {"vanexa", "/s", "v", "-vnxa", "p"}, {"p"}},
        {"marker at the end gives an empty path", {"vanexa", "-vnxa", "a", "-vnxa"}, {"a", ""}},
        {"a lone marker", {"vanexa", "-vnxa"}, {""}},
        {"the word after a marker belongs to the path", {"vanexa", "-vnxa", "-vnxa", "x"}, {"-vnxa x"}},
        {"an absolute /vnxa right after a marker is a path",
         {"vanexa", "-vnxa", "/vnxa", "-vnxa", "/b"},
         {"/vnxa", "/b"}},
        {"quotes are kept", {"vanexa", "-vnxa", "\"/a b\""}, {"\"/a b\""}},
        {"hostile names", {"vanexa", "-vnxa", "/t/$x `id`\nz", "-vnxa", "/t/-rf"}, {"/t/$x `id`\nz", "/t/-rf"}},
        {"three paths in order", {"vanexa", "-vnxa", "/1", "-vnxa", "/2", "-vnxa", "/3"}, {"/1", "/2", "/3"}},
    };
    // Each case builds a fresh reader, so no state carries over between cases.
    for (const auto& c : cases)
        EXPECT_EQ(PathsOf(c.words), c.paths) << c.what;
}

// 3000 markers alternate between the two forms and each path comes back in order, with none
// dropped or merged.
TEST(CommandLineInfo, NoCapOnTheNumberOfPaths) {
    Words words{"vanexa"};
    Words expected;
    for (int i = 0; i < 3000; ++i) {
        // Odd i gives "-vnxa" and even i gives "/vnxa", so i = 0 begins with "/vnxa" and i = 1
        // with "-vnxa".
        words.push_back(i % 2 ? "-vnxa" : "/vnxa");
        expected.push_back("/f/" + std::to_string(i));
        words.push_back(expected.back());
    }
    EXPECT_EQ(PathsOf(words), expected);
}

} // namespace
