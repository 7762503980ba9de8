// SPDX-License-Identifier: GPL-3.0-or-later
// The file-manager modules' common part: the selection as exact local paths, vanexa started in
// batches the kernel accepts, and the entry following rcm.cfg.
#include "../ShellTestSupport.h"
#include "support/TempDir.h"

#include "VanexaMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Strings = std::vector<std::string>;

// A GPtrArray of strings as a vector; empty for NULL.
Strings ToStrings(GPtrArray* array) {
    Strings out;
    if (array == nullptr)
        return out;
    for (guint i = 0; i < array->len; ++i)
        out.emplace_back(static_cast<const char*>(g_ptr_array_index(array, i)));
    return out;
}

GPtrArray* ToArray(const Strings& strings) {
    GPtrArray* array = g_ptr_array_new_with_free_func(g_free);
    for (const std::string& s : strings)
        g_ptr_array_add(array, g_strdup(s.c_str()));
    return array;
}

// vanexa_menu_local_files on GFiles for `paths` (a "uri:" prefix makes a URI instead); nullopt
// when it refuses the selection.
std::optional<Strings> LocalFiles(const Strings& paths) {
    GList* locations = nullptr;
    for (const std::string& path : paths)
        locations = g_list_append(locations, path.rfind("uri:", 0) == 0 ? g_file_new_for_uri(path.c_str() + 4)
                                                                        : g_file_new_for_path(path.c_str()));
    GPtrArray* result = vanexa_menu_local_files(locations);
    g_list_free_full(locations, g_object_unref);
    if (result == nullptr)
        return std::nullopt;
    Strings out = ToStrings(result);
    g_ptr_array_unref(result);
    return out;
}

std::size_t Cost(const std::string& argument) {
    return argument.size() + 1 + sizeof(char*);
}

// 3 000 names of 120 characters (hostile bytes included) in a folder.
Strings LongPaths(const std::string& folder, std::size_t count, std::size_t nameLength) {
    Strings paths;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::to_string(i) + " \n-vnxa %F caf\xe9 ";
        name.resize(nameLength, 'x');
        paths.push_back(folder + "/" + name);
    }
    return paths;
}

// Each selection below is handed to vanexa_menu_local_files as GFiles. The selection must come
// back byte for byte, or be refused as a whole: one unsuitable entry anywhere yields nullopt,
// never a shortened list.
TEST(VanexaMenuTest, OnlyASelectionOfLocalRegularFilesIsTakenAndItsPathsAreExact) {
    TempDir dir;
    // The names hold a newline, a leading dash, a percent code, runs of blanks, a leading blank
    // and bytes outside ASCII, so any quoting, splitting or re-encoding of a path would show as a
    // mismatch.
    const Strings names = {"plain.txt", "new\nline", "caf\xe9 \xff.txt", "50%off", "-vnxa", "a b  c", " lead", "%F"};
    Strings files;
    for (const std::string& name : names) {
        WriteBytes(dir.File(name), "data");
        files.push_back(dir.File(name));
    }
    EXPECT_EQ(LocalFiles(files), files); // byte for byte, in the order selected

    std::filesystem::create_directory(dir.File("folder"));
    std::filesystem::create_symlink(dir.File("plain.txt"), dir.File("link"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // Each entry is a kind of location the menu must not take: a folder, a symlink even though its
    // target is a regular file, a FIFO, a missing file, and a non-local URI.
    const std::map<std::string, std::string> refused = {
        {"a folder", dir.File("folder")},
        {"a link to a file", dir.File("link")},
        {"a FIFO", dir.File("fifo")},
        {"a file that is gone", dir.File("gone")},
        {"a remote file", "uri:sftp://host/home/user/file.txt"},
    };
    for (const auto& [what, path] : refused) {
        Strings selection = files;
        // The refused path goes in at index 2, inside an otherwise valid selection, so a check
        // that looks only at the first or last entry would not pass.
        selection.insert(selection.begin() + 2, path);
        EXPECT_EQ(LocalFiles(selection), std::nullopt) << what;
    }
    // An empty initializer list passes a NULL GList, and an empty selection is refused rather than
    // turned into an empty array.
    EXPECT_EQ(LocalFiles({}), std::nullopt) << "no selection";
}

// Four budgets are tried: the real one, 64 KiB, 4096 bytes and 10 bytes. Each batch is an argv of
// the program followed by "-vnxa PATH" pairs. Cost() is re-applied to every argument to check the
// batch against its budget.
TEST(VanexaMenuTest, BatchesStayWithinTheBudgetAndHoldEveryPathOnceInOrder) {
    const std::string program = "/usr/bin/vanexa";
    // Each path is the 32-byte folder, a slash and a 120-byte name, so 153 bytes. On a 64-bit
    // build a pair then costs 14 + 162 = 176, and 3000 pairs need about 528 000 bytes.
    const Strings paths = LongPaths("/home/user/Pictures/holiday 2026", 3000, 120);
    GPtrArray* array = ToArray(paths);
    const gsize real = vanexa_menu_argument_budget();
    for (const gsize budget : {real, gsize{64 * 1024}, gsize{4096}, gsize{10}}) {
        GPtrArray* batches = vanexa_menu_batches(program.c_str(), array, budget);
        Strings joined;
        for (guint b = 0; b < batches->len; ++b) {
            auto** argv = static_cast<char**>(g_ptr_array_index(batches, b));
            ASSERT_NE(argv[0], nullptr);
            EXPECT_EQ(std::string(argv[0]), program);
            // The count starts with the program's own cost and one more pointer for the NULL that
            // ends argv.
            std::size_t used = Cost(program) + sizeof(char*);
            std::size_t pairs = 0;
            // Arguments are read in steps of two, so an odd trailing "-vnxa" without a path fails
            // the assertion at 118 instead of being skipped.
            for (char** at = argv + 1; *at != nullptr; at += 2, ++pairs) {
                ASSERT_EQ(std::string(at[0]), "-vnxa");
                ASSERT_NE(at[1], nullptr);
                joined.emplace_back(at[1]);
                used += Cost(at[0]) + Cost(at[1]);
            }
            EXPECT_GE(pairs, 1u);
            // A single pair that alone exceeds the budget still gets its own batch. That is why
            // the budget of 10 yields one batch per path instead of dropping paths.
            if (pairs > 1) { // only a path too long for any budget may go over it, alone
                EXPECT_LE(used, budget) << "batch " << b << " of budget " << budget;
            }
        }
        // Joining the batches in order must give back the selection exactly, so no path is lost,
        // repeated or reordered across batch boundaries.
        EXPECT_EQ(joined, paths) << "budget " << budget;
        if (budget == 10) {
            EXPECT_EQ(batches->len, paths.size());
        } else if (budget == 64 * 1024) {
            // At 176 bytes a pair, 528 000 bytes over a 65 536-byte budget needs at least nine
            // batches, comfortably more than six.
            EXPECT_GT(batches->len, 6u);
        }
        g_ptr_array_unref(batches);
    }
    g_ptr_array_unref(array);

    // The budget leaves half of the kernel's limit for what it adds, the environment counted.
    std::size_t environment = sizeof(char*);
    // Every environment string costs its bytes, its NUL and its pointer, counted the same way as
    // the arguments. The sizeof(char*) that `environment` starts with covers environ's terminating
    // NULL.
    for (char** at = environ; *at != nullptr; ++at)
        environment += Cost(*at);
    // Adding the current environment to the budget must still stay within half of ARG_MAX, which
    // leaves the other half free for what the kernel adds to a start.
    EXPECT_LE(real + environment, static_cast<std::size_t>(sysconf(_SC_ARG_MAX)) / 2);
    EXPECT_GE(real, 16u * 1024);
}

// The fixture installs an executable shell script in place of vanexa. Each run of it leaves one
// file of NUL-terminated arguments under `records`, named after the script's process ID.
class VanexaMenuSpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(records);
        // The script writes to a .tmp file first and renames it to .rec afterwards, so Received
        // never parses a file that is still being written; "$@" leaves out argv[0].
        WriteBytes(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >\"" + records +
                                "/$$.tmp\" && mv \"" + records + "/$$.tmp\" \"" + records + "/$$.rec\"\n");
        // Without the execute bits the spawn would fail, and the test would be about permissions
        // instead of batching.
        std::filesystem::permissions(program, std::filesystem::perms(0755));
    }

    // The argument lists the stand-in received, once they hold `count` paths (or after 30 s).
    std::vector<Strings> Received(std::size_t count) {
        std::vector<Strings> starts;
        // The loop polls up to 300 times with 100 ms between tries, so 30 s at most. Each pass
        // re-reads every .rec file from scratch, because the spawned starts run detached and
        // finish in any order.
        for (int i = 0; i < 300; ++i) {
            starts.clear();
            std::size_t got = 0;
            for (const auto& entry : std::filesystem::directory_iterator(records)) {
                if (entry.path().extension() != ".rec")
                    continue;
                const std::string bytes = ReadBytes(entry.path().string()).value_or("");
                Strings argv;
                std::size_t pos = 0;
                // Each argument ends at a NUL. For example, "-vnxa\0/a\0" gives {"-vnxa", "/a"},
                // and bytes after the last NUL, if any, are dropped.
                for (std::size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', pos)) {
                    argv.push_back(bytes.substr(pos, nul - pos));
                    pos = nul + 1;
                }
                // Halving the argument count gives the number of paths in this start, since every
                // path comes with its "-vnxa".
                got += argv.size() / 2;
                starts.push_back(argv);
            }
            if (got >= count)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return starts;
    }

    // Every start is "-vnxa PATH" pairs; together they hold `paths`, each once, each start's in order.
    static void ExpectEveryPathOnce(const std::vector<Strings>& starts, const Strings& paths) {
        Strings got;
        for (const Strings& argv : starts) {
            // An odd argument count would mean a path without its "-vnxa" or the reverse, and
            // pairing by index would then be wrong.
            ASSERT_EQ(argv.size() % 2, 0u);
            Strings own;
            for (std::size_t i = 0; i < argv.size(); i += 2) {
                EXPECT_EQ(argv[i], "-vnxa");
                own.push_back(argv[i + 1]);
            }
            // A start takes a stretch of the selection in its order.
            const auto first = std::find(paths.begin(), paths.end(), own.front());
            ASSERT_NE(first, paths.end());
            EXPECT_TRUE(std::equal(own.begin(), own.end(), first));
            got.insert(got.end(), own.begin(), own.end());
        }
        // Sorting both sides and comparing them checks the union as a multiset, so a path
        // delivered twice or not at all fails even though start order is arbitrary.
        std::sort(got.begin(), got.end());
        Strings want = paths;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }

    TempDir dir;
    std::string records = dir.File("records");
    // The blank in the script's name checks that the program path is passed as one argument and
    // not split.
    std::string program = dir.File("stand-in vanexa");
};

TEST_F(VanexaMenuSpawnTest, SmallBatchesAreSeparateStartsThatTogetherHoldTheSelection) {
    const Strings paths = LongPaths(dir.File("sel"), 3000, 120);
    GPtrArray* array = ToArray(paths);
    GError* error = nullptr;
    ASSERT_TRUE(vanexa_menu_spawn(program.c_str(), array, 64 * 1024, &error)) << error->message;
    g_ptr_array_unref(array);
    // Received waits until 3000 paths have arrived across all .rec files, then returns every start
    // seen.
    const std::vector<Strings> starts = Received(paths.size());
    EXPECT_GT(starts.size(), 6u);
    ExpectEveryPathOnce(starts, paths);
}

TEST_F(VanexaMenuSpawnTest, ASelectionBeyondTheKernelsLimitStillStartsWithEveryPath) {
    // More bytes than the kernel takes in one start: without batches the start fails (E2BIG).
    const auto limit = static_cast<std::size_t>(sysconf(_SC_ARG_MAX));
    // With 1000-byte names and limit/1000 + 1000 of them, the paths alone pass ARG_MAX by about a
    // megabyte. For instance, ARG_MAX 2 097 152 gives 3097 paths, over 3 MB.
    const Strings paths = LongPaths(dir.File("sel"), limit / 1000 + 1000, 1000);
    GPtrArray* array = ToArray(paths);
    GError* error = nullptr;
    // A budget of G_MAXSIZE puts everything in one start, which the kernel rejects, and the spawn
    // must report failure instead of pretending success.
    ASSERT_TRUE(vanexa_menu_spawn(program.c_str(), array, G_MAXSIZE, &error) == FALSE);
    g_clear_error(&error);
    // The same selection under the real budget must succeed by splitting into several starts.
    ASSERT_TRUE(vanexa_menu_spawn(program.c_str(), array, vanexa_menu_argument_budget(), &error)) << error->message;
    g_ptr_array_unref(array);
    const std::vector<Strings> starts = Received(paths.size());
    EXPECT_GE(starts.size(), 2u);
    ExpectEveryPathOnce(starts, paths);
}

TEST_F(VanexaMenuSpawnTest, AProgramThatIsMissingIsAnErrorNotASilentNothing) {
    GPtrArray* array = ToArray({"/tmp/a"});
    GError* error = nullptr;
    // The program is missing, so the spawn must return FALSE, and the GError message must name the
    // missing program path.
    EXPECT_FALSE(vanexa_menu_spawn(dir.File("no such program").c_str(), array, 64 * 1024, &error));
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::string(error->message).find("no such program"), std::string::npos) << error->message;
    g_error_free(error);
    g_ptr_array_unref(array);
}

// HOME points into the temporary folder and both XDG variables are unset. The data folder and the
// tracker therefore fall back to HOME/.local/share/vanexa and HOME/.config/vanexa.
TEST(VanexaMenuTest, TheEntryFollowsLineOneOfTheRcmCfgTheRunReads) {
    TempDir dir;
    EnvOverride env;
    const std::string home = dir.File("home");
    env.Set("HOME", home);
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_DATA_HOME", std::nullopt);
    const std::string dataFolder = home + "/.local/share/vanexa";
    const std::string tracker = home + "/.config/vanexa/VanexaTracker";
    std::filesystem::create_directories(dataFolder);
    EXPECT_TRUE(vanexa_menu_enabled()) << "no rcm.cfg: the default, on";

    // Only a first line that is exactly "0" turns the entry off; the line ends at CR, LF or the
    // end of the file. A blank on either side, another digit, an empty file or a NUL after the 0
    // all leave the default, on.
    const std::vector<std::pair<std::string, bool>> contents = {
        {"1\r\n2", true}, {"0\r\n2", false}, {"0", false},      {"0\n1", false},  {"0\r1", false},
        {"", true},       {" 0\r\n0", true}, {"0 \r\n0", true}, {"2\r\n2", true}, {std::string("0\0", 2), true},
    };
    for (const auto& [content, enabled] : contents) {
        WriteBytes(dataFolder + "/rcm.cfg", content);
        EXPECT_EQ(vanexa_menu_enabled(), enabled) << "rcm.cfg holding \"" << content << "\"";
    }

    // The folder VanexaTracker names wins over the data folder, as in a right-click run.
    WriteBytes(dataFolder + "/rcm.cfg", "1\r\n2");
    const std::string elsewhere = dir.File("install folder");
    WriteBytes(elsewhere + "/rcm.cfg", "0\r\n2");
    // The tracker's first line names a folder whose rcm.cfg says 0, so that folder is used over
    // the data folder, whose file says 1.
    WriteBytes(tracker, elsewhere);
    EXPECT_FALSE(vanexa_menu_enabled());
    // Only the tracker's first line counts, so a second line leaves the named folder in effect.
    WriteBytes(tracker, elsewhere + "\nsecond line");
    EXPECT_FALSE(vanexa_menu_enabled());
    WriteBytes(tracker, "");
    EXPECT_TRUE(vanexa_menu_enabled()) << "an empty tracker: the data folder";

    // XDG_CONFIG_HOME and XDG_DATA_HOME count when absolute, as everywhere in the program.
    const std::string config = dir.File("xdg config");
    WriteBytes(config + "/vanexa/VanexaTracker", elsewhere);
    env.Set("XDG_CONFIG_HOME", config);
    EXPECT_FALSE(vanexa_menu_enabled());
    // A relative XDG_CONFIG_HOME is ignored. The lookup falls back to HOME's tracker, emptied at
    // 272, and so to the data folder, which still says 1.
    env.Set("XDG_CONFIG_HOME", "relative");
    EXPECT_TRUE(vanexa_menu_enabled());
    const std::string data = dir.File("xdg data");
    WriteBytes(data + "/vanexa/rcm.cfg", "0\r\n0");
    // XDG_CONFIG_HOME is still relative here, so the empty HOME tracker sends the lookup to the
    // absolute XDG_DATA_HOME folder, whose file says 0.
    env.Set("XDG_DATA_HOME", data);
    EXPECT_FALSE(vanexa_menu_enabled());

    // A link in rcm.cfg's place is not read (the program refuses it too); the default holds.
    std::filesystem::remove(data + "/vanexa/rcm.cfg");
    // The link points at a file that says 0, so reading through the link would turn the entry off;
    // true shows the link is not read.
    std::filesystem::create_symlink(elsewhere + "/rcm.cfg", data + "/vanexa/rcm.cfg");
    EXPECT_TRUE(vanexa_menu_enabled());
}

} // namespace
