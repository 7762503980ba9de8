// SPDX-License-Identifier: GPL-3.0-or-later
// Task files: exact bytes, round trip, malformed files, and refusals.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/ShredEngine.h"
#include "platform/FileError.h"
#include "queue/JobQueue.h"
#include "queue/TaskFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Flattens each job to title|level as int|path|keepFlag as 0 or 1, so a whole queue compares as
// strings, e.g. "Back-up|1|/a/one|1".
std::vector<std::string> describe(const JobQueue& queue) {
    std::vector<std::string> out;
    for (const auto& job : queue.Jobs())
        out.push_back(job.title + "|" + std::to_string(static_cast<int>(job.level)) + "|" + job.path + "|" +
                      std::to_string(job.keepFlag ? 1 : 0));
    return out;
}

// engine is declared before queue so it is constructed first; queue is built from it.
class TaskFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ShredEngine engine;
    JobQueue queue{engine};
};

} // namespace

TEST_F(TaskFileTest, SavesTheExactBytes) {
    const std::string path = dir.File("jobs.tsk");
    // The keepFlag values differ across these jobs, yet the expected bytes hold no flag. Each
    // record is three CRLF-ended lines: title, level digit (Fast 0, Professional 1, Government 2)
    // and path. The end line has no CRLF after it.
    SaveTaskFile(path, {{"Back-up", "/home/u/a b.txt", WipeLevel::Professional, false},
                        {"New Job (3)", "/x/c", WipeLevel::Government, true},
                        {"-lead", "/y", WipeLevel::Fast, false}});
    const std::string expected = "BGNTSK||VNXA||BGNTSK\r\n"
                                 "Back-up\r\n1\r\n/home/u/a b.txt\r\n"
                                 "New Job (3)\r\n2\r\n/x/c\r\n"
                                 "-lead\r\n0\r\n/y\r\n"
                                 "ENDTSK||VNXA||ENDTSK";
    EXPECT_EQ(ReadFile(path), expected);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Only the owner may read and write the task file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Saving an empty list over an existing file truncates it to the begin and end lines.
    SaveTaskFile(path, {});
    EXPECT_EQ(ReadFile(path), "BGNTSK||VNXA||BGNTSK\r\nENDTSK||VNXA||ENDTSK") << "an existing file is emptied";
}

TEST_F(TaskFileTest, LoadingReplacesTheQueueWithKeptJobsInOrder) {
    const std::string path = dir.File("round.tsk");
    // Jobs go in with keepFlag false; after the load describe shows 1, so loaded jobs come back
    // marked kept.
    queue.AddJob("Back-up", WipeLevel::Professional, false, "/a/one");
    queue.AddJob("New Job (3)", WipeLevel::Government, false, "/b/two");
    SaveTaskFile(path, queue.Jobs());
    queue.ClearJobs();
    // A job added after the save must vanish on load, showing that loading replaces the queue
    // instead of appending.
    queue.AddJob("Other", WipeLevel::Fast, false, "/c/three");

    const TaskFileLoadResult loaded = LoadTaskFile(path, queue);
    EXPECT_EQ(loaded.outcome, TaskFileLoad::Loaded);
    EXPECT_TRUE(loaded.dropped.empty());
    EXPECT_EQ(describe(queue), (std::vector<std::string>{"Back-up|1|/a/one|1", "New Job (3)|2|/b/two|1"}));
    // No job is current after a load.
    EXPECT_EQ(queue.GetCurrentIndex(), -1);
}

TEST_F(TaskFileTest, ReadsWhatItCanOfImperfectFiles) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> jobs;
    } cases[] = {
        {"begin and end only", "BGNTSK||VNXA||BGNTSK\r\nENDTSK||VNXA||ENDTSK", {}},
        {"LF line ends", "BGNTSK||VNXA||BGNTSK\nA\n0\n/a\nENDTSK||VNXA||ENDTSK\n", {"A|0|/a|1"}},
        {"empty title", "BGNTSK||VNXA||BGNTSK\r\n\r\n0\r\n/e\r\nENDTSK||VNXA||ENDTSK", {"|0|/e|1"}},
        {"nothing read after the end line", "BGNTSK||VNXA||BGNTSK\r\nENDTSK||VNXA||ENDTSK\r\nA\r\n0\r\n/a", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("case.tsk");
        WriteFile(path, c.text);
        // Each case adds "before" to the queue left by the previous load; since loading replaces
        // the queue, no expected list holds it.
        queue.AddJob("before", WipeLevel::Fast, false, "/before");
        const TaskFileLoadResult loaded = LoadTaskFile(path, queue);
        EXPECT_EQ(loaded.outcome, TaskFileLoad::Loaded);
        EXPECT_TRUE(loaded.dropped.empty());
        EXPECT_EQ(describe(queue), c.jobs);
    }
}

// A file without its end line was cut short: its last path may be cut too and name another file
// ("/home/u/thesis" out of "/home/u/thesis-draft.odt"), so nothing of it is loaded.
TEST_F(TaskFileTest, AFileCutShortIsRefusedWhole) {
    // whole is a complete file text; each case below cuts it or adds to it at a different point.
    const std::string whole = FormatTaskFile({{"First", "/home/u/notes.txt", WipeLevel::Fast, false},
                                              {"Draft", "/home/u/thesis-draft.odt", WipeLevel::Government, false}});
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"inside its last path", whole.substr(0, whole.find("-draft.odt"))},
        {"after its last path", whole.substr(0, whole.find("ENDTSK"))},
        {"after its last path, no line end", whole.substr(0, whole.find("\r\nENDTSK"))},
        {"inside the end line", whole.substr(0, whole.size() - 1)},
        {"after a title", whole.substr(0, whole.find("2\r\n/home/u/thesis"))},
        {"right after the begin line", "BGNTSK||VNXA||BGNTSK\r\n"},
        {"the begin line alone", "BGNTSK||VNXA||BGNTSK"},
        {"end line with a stray CR", whole + "\r"},
        {"a bad record, then cut", "BGNTSK||VNXA||BGNTSK\r\nA\r\n3\r\n/a\r\nB\r\n1\r\n/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("cut.tsk");
        WriteFile(path, c.text);
        queue.ClearJobs();
        // Added with keepFlag false, so "|0" below proves the refused load left this job exactly
        // as it was.
        queue.AddJob("mine", WipeLevel::Government, false, "/keep");
        const TaskFileLoadResult loaded = LoadTaskFile(path, queue);
        EXPECT_EQ(loaded.outcome, TaskFileLoad::NoEndLine);
        EXPECT_TRUE(loaded.dropped.empty());
        EXPECT_EQ(describe(queue), std::vector<std::string>{"mine|2|/keep|0"});
    }
    EXPECT_EQ(TaskFileProblem(TaskFileLoad::NoEndLine), "it ends before its end line, so it is cut short");
    // ParseTaskFile takes text directly, so no file is needed here.
    EXPECT_EQ(ParseTaskFile(whole).outcome, TaskFileLoad::Loaded) << "what Save writes ends with its end line";
}

// Records with a bad level line or a NUL are left out, each named with the reason; the others load.
TEST_F(TaskFileTest, RecordsLeftOutAreNamedWithTheirReason) {
    // "/home/u\0/../../etc/passwd" names one file and reaches another where the system reads it.
    static constexpr char kText[] = "BGNTSK||VNXA||BGNTSK\r\n"
                                    "A\r\n3\r\n/a\r\n"
                                    "T\r\n1\r\n/home/u\0/../../etc/passwd\r\n"
                                    "Kept\r\n2\r\n/home/u/ok\r\n"
                                    "N\0ul\r\n1\r\n/n\r\n"
                                    "B\r\n 1\r\n/b\r\n"
                                    "Two\r\n0\r\n/two\r\n"
                                    "D\r\n\r\n/d\r\n"
                                    "ENDTSK||VNXA||ENDTSK";
    const std::string path = dir.File("records.tsk");
    // The explicit length keeps the embedded NULs; building the string from the pointer alone
    // would stop at the first one.
    WriteFile(path, std::string(kText, sizeof kText - 1));
    queue.AddJob("before", WipeLevel::Fast, false, "/before");
    const TaskFileLoadResult loaded = LoadTaskFile(path, queue);
    ASSERT_EQ(loaded.outcome, TaskFileLoad::Loaded);
    // Only records 3 and 6 survive, in file order; records are numbered from 1.
    EXPECT_EQ(describe(queue), (std::vector<std::string>{"Kept|2|/home/u/ok|1", "Two|0|/two|1"}));
    std::vector<std::string> named;
    for (const auto& record : loaded.dropped)
        named.push_back(TaskRecordName(record) + " - " + TaskRecordProblem(record));
    // A name is the record number, the title in parentheses, then the path, with NUL-holding text
    // shell-quoted as $'\000'. Level lines are not trimmed, so " 1" and an empty line fail like
    // "3".
    EXPECT_EQ(named, (std::vector<std::string>{
                         "1 (A) /a - the level line \"3\" is not 0, 1 or 2",
                         "2 (T) '/home/u'$'\\000''/../../etc/passwd' - the path holds a NUL byte, so it would "
                         "reach another file than it names",
                         "4 ('N'$'\\000''ul') /n - the title holds a NUL byte",
                         "5 (B) /b - the level line \" 1\" is not 0, 1 or 2",
                         "7 (D) /d - the level line \"\" is not 0, 1 or 2",
                     }));
}

TEST_F(TaskFileTest, FilesThatCannotBeOpenedRaiseFileErrorAndChangeNothing) {
    queue.AddJob("mine", WipeLevel::Fast, false, "/keep");
    const std::string missing = dir.File("missing.tsk");
    try {
        // A missing file throws FileError carrying the path and a non-empty cause, before the
        // queue is touched.
        LoadTaskFile(missing, queue);
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& e) {
        EXPECT_EQ(e.fileName(), missing);
        EXPECT_FALSE(e.cause().empty());
    }
    EXPECT_EQ(describe(queue), std::vector<std::string>{"mine|0|/keep|0"});

    // A link planted in the task file's place is not written through, nor read.
    const std::string target = dir.File("target");
    WriteFile(target, "precious");
    const std::string link = dir.File("link.tsk");
    fs::create_symlink(target, link);
    // The save throws instead of following the link, and the target's bytes stay as they were.
    EXPECT_THROW(SaveTaskFile(link, queue.Jobs()), FileError);
    EXPECT_EQ(ReadFile(target), "precious");
    EXPECT_THROW(LoadTaskFile(link, queue), FileError);

    EXPECT_THROW(SaveTaskFile(dir.File("no/such/folder.tsk"), queue.Jobs()), FileError);
    // A folder given as the task file is refused like an unreadable file, and the queue is
    // unchanged after all of these attempts.
    EXPECT_THROW(LoadTaskFile(dir.Path().string(), queue), FileError) << "a folder";
    EXPECT_EQ(describe(queue), std::vector<std::string>{"mine|0|/keep|0"});
}

// The whole save is refused although the first job is fine, and the old file keeps its bytes.
TEST_F(TaskFileTest, AJobThatALineBreakWouldSplitIsNotSavedAndNothingIsWritten) {
    const std::string path = dir.File("jobs.tsk");
    WriteFile(path, "the previous task file");
    const struct {
        ShredJob job;
        const char* named;
    } cases[] = {
        {{"T", "/tmp/evil\r\nT\r\n2\r\n/home/u/.ssh/id_ed25519", WipeLevel::Fast, false},
         "'/tmp/evil'$'\\r\\n''T'$'\\r\\n''2'"},
        {{"T", "/tmp/lf\n/etc", WipeLevel::Fast, false}, "'/tmp/lf'$'\\n''/etc'"},
        {{"Two\nlines", "/tmp/x", WipeLevel::Fast, false}, "'Two'$'\\n''lines'"},
        {{kTaskEndLine, "/tmp/x", WipeLevel::Fast, false}, kTaskEndLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            SaveTaskFile(path, {{"Fine", "/tmp/fine", WipeLevel::Professional, false}, c.job});
            ADD_FAILURE() << "saved";
        } catch (const FileError& e) {
            EXPECT_EQ(e.fileName(), path);
            // The cause names the offending text shell-quoted.
            EXPECT_NE(e.cause().find(c.named), std::string::npos) << e.cause();
        }
        EXPECT_EQ(ReadFile(path), "the previous task file");
    }
}
