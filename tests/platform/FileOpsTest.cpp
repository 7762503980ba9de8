// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX file operations: vectored writes, non-replacing renames, own files.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileOps.h"
#include "platform/OwnFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace {

// Holds the test's temporary folder open as a descriptor for the calls that take a folder and a
// name, and closes it when the test ends. The members get their initial values before the
// constructor body runs, so OpenFolder can use them even though they are declared below it.
struct Folder {
    explicit Folder(const TempDir& dir) { EXPECT_FALSE(ops.OpenFolder(dir.Path().string(), fd)); }
    ~Folder() { ops.Close(fd); }
    IFileOps& ops = DefaultFileOps();
    int fd = -1;
};

} // namespace

TEST(FileOps, VectoredWriteLandsAtItsOffsetInBufferOrder) {
    TempDir dir;
    WriteFile(dir.File("f"), std::string(20, '.'));
    Folder folder(dir);
    IFileOps& ops = DefaultFileOps();
    int fd = -1;
    ASSERT_FALSE(ops.OpenFile(folder.fd, "f", fd));
    const std::string a = "abc", b = "XY";
    // The buffers go out in array order, with "abc" used twice: the 8 bytes "abcXYabc" land at
    // offsets 5 to 12, which is the string checked at the end.
    const ConstBuffer buffers[] = {{a.data(), 3}, {b.data(), 2}, {a.data(), 3}};
    std::size_t written = 0;
    ASSERT_FALSE(ops.WriteAt(fd, (std::uint64_t{5}), buffers, written));
    EXPECT_EQ(written, 8u);
    EXPECT_FALSE(ops.SyncData(fd));
    FileStatus st;
    EXPECT_FALSE(ops.Stat(fd, st));
    // 5 + 8 = 13 is below 20, so the write stays inside the file and its length does not change.
    EXPECT_EQ(st.length, 20u);
    EXPECT_FALSE(ops.Close(fd));
    EXPECT_EQ(ReadFile(dir.File("f")), ".....abcXYabc.......");
}

// Past the cache: whatever the file system (O_DIRECT on a disk, dropped pages on tmpfs, which
// refuses O_DIRECT), the bytes come back up to the end of the file, and the descriptor keeps its
// flags for later unaligned writes.
TEST(FileOps, UncachedReadReturnsTheFileUpToItsEnd) {
    // The usual temporary folder and, when writable, /dev/shm, so that both ways of reading past
    // the cache named above get run.
    std::vector<std::string> folders{std::filesystem::temp_directory_path().string()};
    if (access("/dev/shm", W_OK) == 0)
        folders.push_back("/dev/shm");
    for (const auto& base : folders) {
        SCOPED_TRACE(base);
        std::string folder = base + "/vanexa-read-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        const std::string path = folder + "/f";
        // With an alignment A, the file is 2A + 100 bytes, so it ends partway into a block. The
        // first read asks for 4A and must stop at the file's end.
        const std::string content = Content(2 * kUncachedReadAlignment + 100);
        WriteFile(path, content);
        IFileOps& ops = DefaultFileOps();
        int dirFd = -1;
        int fd = -1;
        ASSERT_FALSE(ops.OpenFolder(folder, dirFd));
        ASSERT_FALSE(ops.OpenFile(dirFd, "f", fd));
        // Flushes the bytes just written through the cache before reading them back past it.
        ASSERT_FALSE(ops.SyncData(fd));
        // The size 4A is a multiple of the alignment, as aligned_alloc requires. The unique_ptr
        // frees the buffer on every way out of the loop body, including a failed ASSERT.
        void* raw = std::aligned_alloc(kUncachedReadAlignment, 4 * kUncachedReadAlignment);
        std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(raw), &std::free);
        std::size_t read = 0;
        ASSERT_FALSE(ops.ReadUncached(fd, 0, buffer.get(), 4 * kUncachedReadAlignment, read));
        EXPECT_EQ(read, content.size());
        EXPECT_EQ(std::string(buffer.get(), read), content);
        // An aligned offset and length inside the file return exactly the second block.
        ASSERT_FALSE(ops.ReadUncached(fd, kUncachedReadAlignment, buffer.get(), kUncachedReadAlignment, read));
        EXPECT_EQ(std::string(buffer.get(), read), content.substr(kUncachedReadAlignment, kUncachedReadAlignment));
        const ConstBuffer piece{"Z", 1};
        std::size_t written = 0;
        EXPECT_FALSE(ops.WriteAt(fd, 3, std::span(&piece, 1), written));
        EXPECT_EQ(written, 1u);
        EXPECT_FALSE(ops.Close(fd));
        EXPECT_FALSE(ops.Close(dirFd));
        EXPECT_EQ(ReadFile(path)[3], 'Z');
        // The mkdtemp folder is not a TempDir, so it has to be removed by hand.
        std::filesystem::remove_all(folder);
    }
}

TEST(FileOps, RenameNeverReplacesAndRemoveTakesOnlyTheName) {
    TempDir dir;
    WriteFile(dir.File("a"), "A");
    WriteFile(dir.File("b"), "B");
    Folder folder(dir);
    IFileOps& ops = DefaultFileOps();
    // The existing target is refused with file_exists, and both files keep their bytes.
    EXPECT_EQ(ops.RenameNoReplace(folder.fd, "a", "b"), std::errc::file_exists);
    EXPECT_EQ(ReadFile(dir.File("a")), "A");
    EXPECT_EQ(ReadFile(dir.File("b")), "B");
    EXPECT_FALSE(ops.RenameNoReplace(folder.fd, "a", "c"));
    // Removing "c", the renamed "a", leaves only "b" in the folder.
    EXPECT_FALSE(ops.Remove(folder.fd, "c"));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"b"});
}

TEST(FileOps, ProbeNamesTheReasonOfARefusal) {
    TempDir dir;
    WriteFile(dir.File("ok"), "x");
    WriteFile(dir.File("ro"), "x");
    chmod(dir.File("ro").c_str(), 0444);
    std::filesystem::create_directory(dir.File("dir"));
    std::filesystem::create_symlink(dir.File("ok"), dir.File("link"));
    // A fifo must be refused without being opened in a way that waits for a writer.
    mkfifo(dir.File("fifo").c_str(), 0600);
    Folder folder(dir);
    IFileOps& ops = DefaultFileOps();
    const struct {
        const char* name;
        std::error_code refusal; // empty when accepted
    } cases[] = {
        {"ok", {}},
        {"missing", std::make_error_code(std::errc::no_such_file_or_directory)},
        {"ro", ReadOnlyFileError()},
        {"dir", std::make_error_code(std::errc::is_a_directory)},
        {"link", std::make_error_code(std::errc::too_many_symbolic_link_levels)},
        {"fifo", std::make_error_code(std::errc::no_such_device)},
    };
    for (const auto& c : cases) {
        int fd = -1;
        const auto error = ops.Probe(folder.fd, c.name, fd);
        EXPECT_EQ(error, c.refusal) << c.name;
        // A refused probe leaves fd at -1, so there is nothing to close.
        if (c.refusal) {
            EXPECT_EQ(fd, -1) << c.name << ": a refused file leaves no descriptor";
            continue;
        }
        // The descriptor handed back is the checked file itself, open for writing.
        FileStatus viaFd, viaName;
        ASSERT_FALSE(ops.Stat(fd, viaFd));
        // The status by name and the status by descriptor share an inode, so the probe opened the
        // very entry it checked.
        ASSERT_FALSE(ops.StatAt(folder.fd, c.name, viaName));
        EXPECT_EQ(viaFd.inode, viaName.inode);
        std::size_t written = 0;
        const ConstBuffer piece{"y", 1};
        // Only "ok" gets this far, so its one byte becomes "y", as checked after the loop.
        EXPECT_FALSE(ops.WriteAt(fd, 0, std::span(&piece, 1), written));
        EXPECT_FALSE(ops.Close(fd));
    }
    EXPECT_EQ(ReadFile(dir.File("ok")), "y");
    int fd = -1;
    // Plain OpenFile also returns at once on a fifo, with invalid_argument.
    EXPECT_EQ(ops.OpenFile(folder.fd, "fifo", fd), std::errc::invalid_argument) << "opened without blocking";
    EXPECT_EQ(fd, -1);
}

TEST(OwnFile, WritesRegularFilesOnlyAndReadsThemBack) {
    TempDir dir;
    const std::string path = dir.File("own.cfg");
    // The length 3 keeps the embedded NUL, so the round trip must carry all three bytes.
    ASSERT_FALSE(WriteOwnFile(path, std::string("a\0b", 3)));
    std::string content;
    ASSERT_FALSE(ReadOwnFile(path, content));
    EXPECT_EQ(content, std::string("a\0b", 3));
    // A second write replaces the content rather than appending to it.
    ASSERT_FALSE(WriteOwnFile(path, "c"));
    ASSERT_FALSE(ReadOwnFile(path, content));
    EXPECT_EQ(content, "c");

    mkfifo(dir.File("fifo").c_str(), 0600);
    // These calls return an error code, so true means refused.
    EXPECT_TRUE(ReadOwnFile(dir.File("fifo"), content)) << "refused without blocking";
    EXPECT_TRUE(WriteOwnFile(dir.File("fifo"), "x"));
    std::filesystem::create_symlink(path, dir.File("link"));
    // Writing through a link is refused with ELOOP, and the link's target keeps "c".
    EXPECT_EQ(WriteOwnFile(dir.File("link"), "through the link"), std::errc::too_many_symbolic_link_levels);
    ASSERT_FALSE(ReadOwnFile(path, content));
    EXPECT_EQ(content, "c");
}

// The probe hands on the status it read from the descriptor it opened, once and for that
// descriptor only, so the shredder need not read it a second time; a refused probe hands none.
TEST(FileOps, TheProbedStatusIsHandedOnOnce) {
    TempDir dir;
    WriteFile(dir.File("f"), Content(5000));
    WriteFile(dir.File("read-only"), Content(10));
    // The read-only file lets the test check that a refused probe hands on no status.
    ASSERT_EQ(chmod(dir.File("read-only").c_str(), 0444), 0);
    Folder folder(dir);
    IFileOps& ops = DefaultFileOps();
    int fd = -1;
    ASSERT_FALSE(ops.Probe(folder.fd, "f", fd));
    FileStatus probed, fresh;
    // ProbedStatus returns a bool, true when a status is handed on. That is the reverse of the
    // error-code calls, where false means success.
    EXPECT_FALSE(ops.ProbedStatus(fd + 1, probed)) << "another descriptor";
    ASSERT_TRUE(ops.ProbedStatus(fd, probed));
    ASSERT_FALSE(ops.Stat(fd, fresh));
    EXPECT_EQ(probed.length, 5000u);
    EXPECT_EQ(probed.inode, fresh.inode);
    EXPECT_EQ(probed.device, fresh.device);
    EXPECT_EQ(probed.times.modifySeconds, fresh.times.modifySeconds);
    EXPECT_EQ(probed.times.modifyNanoseconds, fresh.times.modifyNanoseconds);
    // The status is handed on only once, so a second call gets nothing.
    EXPECT_FALSE(ops.ProbedStatus(fd, probed)) << "handed on once";
    ops.Close(fd);

    int refused = -1;
    // The refusal from Probe is recognised as the read-only error.
    ASSERT_TRUE(IsReadOnlyFileError(ops.Probe(folder.fd, "read-only", refused)));
    EXPECT_FALSE(ops.ProbedStatus(refused, probed));
}
