// SPDX-License-Identifier: GPL-3.0-or-later
// The storage warnings of a queue run: a file system's once, a file's own per file.
#include <string>

#include <gtest/gtest.h>

#include "queue/RunWarnings.h"
#include "support/FileBytes.h"
#include "support/MountedImage.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kTmpfs =
    "memory-backed file system (tmpfs): copies may have been written to swap, which overwriting cannot reach";
constexpr const char* kLinks = "has 2 names (hard links): the other names stay, as an empty file";

} // namespace

TEST(RunWarnings, AFileSystemIsNamedOnceItsFilesOwnConcernsEach) {
    // Two separate tmpfs images, so the same text on files of different mounts should not share a
    // line.
    MountedImage first("tmpfs", 4), second("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(first);
    SKIP_UNLESS_MOUNTED(second);
    for (const char* name : {"a", "b", "c"})
        WriteFile(first.File(name), Content(10));
    WriteFile(second.File("d"), Content(10));

    RunWarnings warnings;
    EXPECT_TRUE(warnings.Empty());
    warnings.Add(first.File("a"), kTmpfs);
    // b carries two concerns joined by "; ". The expected output splits them: the tmpfs part
    // counts toward a's group, and the hard-link part gets its own line naming b.
    warnings.Add(first.File("b"), std::string(kTmpfs) + "; " + kLinks);
    warnings.Add(first.File("c"), kTmpfs);
    warnings.Add(second.File("d"), kTmpfs);
    EXPECT_FALSE(warnings.Empty());
    // Worked out: a, b and c sit on first's mount, so one line names a (the first added) "and 2
    // more files on" the mount point. Then b's hard-link line follows. Then d, on the other mount,
    // gets its own tmpfs line. Every line ends in CRLF.
    EXPECT_EQ(warnings.Lines(), std::string("Warning - ") + kTmpfs + " - " + first.File("a") + " and 2 more files on " +
                                    first.MountPoint() + "\r\n" + "Warning - " + kLinks + " - " + first.File("b") +
                                    "\r\n" + "Warning - " + kTmpfs + " - " + second.File("d") + "\r\n");

    // After Clear the object is empty again, and Lines gives an empty string rather than a stray
    // line end.
    warnings.Clear();
    EXPECT_TRUE(warnings.Empty());
    EXPECT_EQ(warnings.Lines(), "");
}

TEST(RunWarnings, OneMoreFileAndFilesWhoseFileSystemCannotBeTold) {
    TempDir dir;
    WriteFile(dir.File("x"), Content(10));
    WriteFile(dir.File("y"), Content(10));
    // The same text on files of one directory should be grouped like a file-system concern.
    const std::string unknown = "unknown file system (0x1234): overwriting in place may not reach the data";
    RunWarnings warnings;
    warnings.Add(dir.File("x"), unknown);
    warnings.Add(dir.File("y"), unknown);
    // Gone before its warning was taken: nothing tells its file system, so it stands alone.
    warnings.Add(dir.File("gone 1"), unknown);
    // Each missing file gets its own line, even with text identical to the other missing file's.
    warnings.Add(dir.File("gone 2"), unknown);
    const std::string lines = warnings.Lines();
    // With one other file grouped, the wording is the singular "1 more file".
    EXPECT_NE(lines.find("Warning - " + unknown + " - " + dir.File("x") + " and 1 more file on "), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("Warning - " + unknown + " - " + dir.File("gone 1") + "\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Warning - " + unknown + " - " + dir.File("gone 2") + "\r\n"), std::string::npos) << lines;
    // y is only counted inside x's line, never named.
    EXPECT_EQ(lines.find(dir.File("y")), std::string::npos) << lines;
}
