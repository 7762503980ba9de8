// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred --check and the storage warnings of a run, on file systems made for the test.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "cli/ShredProcess.h"
#include "support/MountedImage.h"

namespace fs = std::filesystem;

namespace {

// The tmpfs verdict text, shared by the --check lines on standard output and the run's warnings on
// standard error, so both are compared whole against it.
constexpr const char* kTmpfs =
    "memory-backed file system (tmpfs): copies may have been written to swap, which overwriting cannot reach";

} // namespace

TEST(VanexaShredCheck, PrintsOneVerdictPerPathAndShredsNothing) {
    TempDir io;
    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    const std::string file = tmpfs.File("a file"), twin = tmpfs.File("twin"), link = tmpfs.File("link");
    WriteFile(file, Content(3000));
    // The hard link gives the file two names, which its verdict reports after the tmpfs part,
    // joined by "; ".
    ASSERT_EQ(::link(file.c_str(), twin.c_str()), 0);
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    // A name holding a newline: the expected output prints it as \x0a, so each verdict stays on
    // one line.
    const std::string odd = tmpfs.File("new\nline");
    WriteFile(odd, "x");

    const auto run = RunShred(io, {"--check", file, link, tmpfs.File("missing"), odd});
    // The missing path alone makes the status 1; the other three get verdicts and still count as
    // checked.
    EXPECT_EQ(run.status, 1) << "a path that cannot be checked";
    EXPECT_EQ(run.out, file + ": " + kTmpfs + "; has 2 names (hard links): the other names stay, as an empty file\n" +
                           link + ": a symbolic link: never followed, so nothing is shredded\n" +
                           tmpfs.File("missing") + ": cannot be checked: No such file or directory\n" +
                           tmpfs.File("new\\x0aline") + ": " + kTmpfs + "\n");
    // --check shreds nothing: the content is unchanged and the symbolic link is not followed or
    // removed.
    EXPECT_EQ(ReadFile(file), Content(3000));
    EXPECT_TRUE(fs::is_symlink(link));

    // A path with a tmpfs verdict still gives status 0, so a warning is not a failure.
    EXPECT_EQ(RunShred(io, {"--check", file}).status, 0);
}

TEST(VanexaShredCheck, RunWarnsOnceBeforeShreddingUnlessQuiet) {
    TempDir io;
    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    for (const char* name : {"a", "b"})
        WriteFile(tmpfs.File(name), Content(2000));

    // One job at a time, so the two warnings come in the jobs' order.
    auto run = RunShred(io, {"-j", "1", tmpfs.File("a"), tmpfs.File("b")});
    // Both files are shredded with status 0 even though each was warned about.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "vanexa-shred: warning: " + tmpfs.File("a") + ": " + kTmpfs + "\n" +
                           "vanexa-shred: warning: " + tmpfs.File("b") + ": " + kTmpfs + "\n");
    EXPECT_FALSE(fs::exists(tmpfs.File("a")));
    EXPECT_FALSE(fs::exists(tmpfs.File("b")));

    WriteFile(tmpfs.File("c"), Content(2000));
    // -q silences the warnings only; the file is still removed.
    run = RunShred(io, {"-q", tmpfs.File("c")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(tmpfs.File("c")));
}
