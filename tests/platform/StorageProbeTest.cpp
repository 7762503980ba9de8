// SPDX-License-Identifier: GPL-3.0-or-later
// Storage verdicts read from real file systems made for the test: ext4 and btrfs loop images and a tmpfs.
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/StorageProbe.h"
#include "support/FileBytes.h"
#include "support/MountedImage.h"
#include "support/TempDir.h"

namespace {

// ProbeStoragePath returns an error value that tests false on success, so any failure is recorded
// with its path; the facts are still returned so the test can go on.
StorageFacts probe(const std::string& path) {
    StorageFacts facts;
    EXPECT_FALSE(ProbeStoragePath(path, facts)) << path;
    return facts;
}

// Verdicts are checked by fragments, so a test does not fix the whole wording of a verdict.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The btrfs test expects this fragment in the verdict of every plain btrfs file and kShared only
// where the file's extents are shared.
constexpr const char* kCopyOnWrite = "copy-on-write file system (btrfs): old copies of the data may remain; wipe the "
                                     "free space as well";
constexpr const char* kShared = "shares its blocks with another file (reflink or snapshot)";

} // namespace

TEST(StorageProbe, PlainExt4FileIsOverwrittenInPlace) {
    MountedImage ext4("ext4", 16);
    SKIP_UNLESS_MOUNTED(ext4);
    WriteFile(ext4.File("plain"), Content(100000));
    const auto facts = probe(ext4.File("plain"));
    EXPECT_EQ(facts.fsType, "ext4");
    EXPECT_EQ(facts.kind, StorageKind::InPlace);
    EXPECT_EQ(facts.type, EntryType::Regular);
    EXPECT_FALSE(facts.sharedExtents);
    // The only concern a plain ext4 file may have is the disk below the image (this machine's).
    const auto concerns = StorageConcerns(facts);
    // solidState is optional, and value_or(false) treats an unknown answer like a rotating disk:
    // then there must be no concern at all, and the verdict must name in-place overwriting on
    // ext4.
    if (facts.solidState.value_or(false)) {
        ASSERT_EQ(concerns.size(), 1u);
        EXPECT_TRUE(has(concerns[0], "solid-state"));
    } else {
        EXPECT_TRUE(concerns.empty()) << StorageVerdict(facts);
        EXPECT_TRUE(has(StorageVerdict(facts), "overwriting in place reaches the data (ext4")) << StorageVerdict(facts);
    }
}

TEST(StorageProbe, LoopImageIsFollowedToTheDiskHoldingItsFile) {
    MountedImage ext4("ext4", 16);
    SKIP_UNLESS_MOUNTED(ext4);
    // Where the image itself sits on a disk that sysfs describes, the walk through the loop device
    // must reach that disk and agree with it.
    struct stat image {};
    ASSERT_EQ(stat(ext4.Image().c_str(), &image), 0);
    // sysfs lists each block device as "major:minor" under /sys/dev/block, and major 0 marks a
    // file system with no block device of its own, so there is then nothing to compare with.
    const std::string disk =
        "/sys/dev/block/" + std::to_string(major(image.st_dev)) + ":" + std::to_string(minor(image.st_dev));
    if (major(image.st_dev) == 0 || access(disk.c_str(), F_OK) != 0)
        GTEST_SKIP() << "the test image is not on a block device sysfs describes";
    // The image file is probed through its own descriptor, which gives the answer for its disk,
    // and the mount point is probed through the loop device; the two must agree.
    StorageFacts atImage;
    const int fd = open(ext4.Image().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(ProbeStorage(fd, atImage));
    close(fd);
    const auto inImage = probe(ext4.MountPoint());
    // Required here because an unknown answer on both sides would make the equality below pass
    // without any walk.
    ASSERT_TRUE(atImage.solidState.has_value());
    EXPECT_EQ(inImage.solidState, atImage.solidState);
}

TEST(StorageProbe, BtrfsFilesAndReflinkedCopies) {
    MountedImage btrfs("btrfs", 160);
    SKIP_UNLESS_MOUNTED(btrfs);
    WriteFile(btrfs.File("original"), Content(200000));
    // With --reflink=always, cp fails rather than falling back to a plain copy, so a zero exit
    // means the two files share blocks.
    ASSERT_EQ(std::system(("cp --reflink=always " + btrfs.File("original") + " " + btrfs.File("copy")).c_str()), 0);
    WriteFile(btrfs.File("alone"), Content(200000, 'k'));
    // A file made nodatacow while still empty is overwritten in place after all.
    WriteFile(btrfs.File("nocow"), "");
    ASSERT_EQ(std::system(("chattr +C " + btrfs.File("nocow")).c_str()), 0);
    // The content is written only after the flag is set, so its blocks are allocated without
    // copy-on-write from the start.
    WriteFile(btrfs.File("nocow"), Content(200000, 'n'));

    const auto alone = probe(btrfs.File("alone"));
    EXPECT_EQ(alone.fsType, "btrfs");
    EXPECT_EQ(alone.kind, StorageKind::CopyOnWrite);
    EXPECT_FALSE(alone.sharedExtents);
    EXPECT_TRUE(has(StorageVerdict(alone), kCopyOnWrite)) << StorageVerdict(alone);
    // A file that shares nothing gets the copy-on-write warning but not the shared-blocks one.
    EXPECT_FALSE(has(StorageVerdict(alone), kShared));

    // Sharing is reported at both ends of the reflink, for the original as well as the copy.
    for (const char* name : {"original", "copy"}) {
        const auto facts = probe(btrfs.File(name));
        EXPECT_TRUE(facts.sharedExtents) << name;
        const auto verdict = StorageVerdict(facts);
        EXPECT_TRUE(has(verdict, kCopyOnWrite)) << verdict;
        EXPECT_TRUE(has(verdict, kShared)) << verdict;
    }

    const auto nocow = probe(btrfs.File("nocow"));
    EXPECT_TRUE(nocow.noCopyOnWrite);
    // Although the file system is btrfs, this file's verdict must not mention copy-on-write at
    // all.
    EXPECT_FALSE(has(StorageVerdict(nocow), "copy-on-write")) << StorageVerdict(nocow);
}

TEST(StorageProbe, TmpfsFilesLiveInMemory) {
    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    WriteFile(tmpfs.File("f"), Content(5000));
    const auto facts = probe(tmpfs.File("f"));
    EXPECT_EQ(facts.kind, StorageKind::Memory);
    // The whole verdict is compared, so a tmpfs file carries this one sentence and no other
    // concern.
    EXPECT_EQ(
        StorageVerdict(facts),
        "memory-backed file system (tmpfs): copies may have been written to swap, which overwriting cannot reach");
}

TEST(StorageProbe, LinksTypesAndNamesOfTheEntry) {
    TempDir dir;
    WriteFile(dir.File("one"), Content(10));
    // The second name makes the link count of "one" 2; the symbolic link points at "one" by its
    // full path.
    ASSERT_EQ(link(dir.File("one").c_str(), dir.File("two").c_str()), 0);
    ASSERT_EQ(symlink(dir.File("one").c_str(), dir.File("link").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);

    const auto linked = probe(dir.File("one"));
    EXPECT_EQ(linked.links, 2u);
    EXPECT_TRUE(has(StorageVerdict(linked), "has 2 names (hard links): the other names stay, as an empty file"));

    const auto symlinked = probe(dir.File("link"));
    EXPECT_EQ(symlinked.type, EntryType::Link);
    // The link is probed as itself: its type is Link and its verdict says nothing is shredded.
    EXPECT_EQ(StorageVerdict(symlinked), "a symbolic link: never followed, so nothing is shredded");
    // A FIFO is not opened (that would block) and a folder's own link count is no concern.
    EXPECT_EQ(probe(dir.File("fifo")).type, EntryType::Other);
    // A folder's link count is at least 2, counting its own "." entry, yet its verdict must have
    // no line about names.
    const auto folder = probe(dir.Path().string());
    EXPECT_EQ(folder.type, EntryType::Folder);
    EXPECT_FALSE(has(StorageVerdict(folder), "names"));

    StorageFacts missing;
    // A missing path gives the errno as std::errc instead of facts.
    EXPECT_EQ(ProbeStoragePath(dir.File("missing"), missing), std::errc::no_such_file_or_directory);
}

// A file system's concerns are told from a file's own, for every kind of storage.
TEST(StorageProbe, FileSystemConcernsAreToldFromAFilesOwn) {
    struct Case {
        StorageKind kind;
        bool solidState;
        bool perFile; // shared blocks, inline data, hard links (compression counts per file too)
    };
    // Each kind appears once, so every kind is seen with its file-system concern and, across the
    // table, with and without per-file facts and a solid-state disk.
    const Case cases[] = {
        {StorageKind::Memory, false, false},    {StorageKind::Network, false, true},
        {StorageKind::Fuse, true, false},       {StorageKind::Overlay, false, true},
        {StorageKind::CopyOnWrite, true, true}, {StorageKind::LogStructured, false, false},
        {StorageKind::Unknown, false, true},    {StorageKind::InPlace, true, true},
    };
    for (const Case& c : cases) {
        StorageFacts facts;
        facts.type = EntryType::Regular;
        facts.fsType = "fs";
        facts.kind = c.kind;
        facts.solidState = c.solidState;
        facts.sharedExtents = facts.inlineData = c.perFile;
        // Compression is left off for CopyOnWrite, which is why that kind expects 3 per-file
        // concerns (shared blocks, inline data, links) while every other kind expects 4.
        facts.compressed = c.perFile && c.kind != StorageKind::CopyOnWrite;
        // A link count of 1 raises no concern and 3 raises one.
        facts.links = c.perFile ? 3 : 1;
        int ofFileSystem = 0, ofFile = 0;
        for (const std::string& concern : StorageConcerns(facts))
            ++(IsFileSystemConcern(concern) ? ofFileSystem : ofFile);
        // One concern for the kind unless it is InPlace, plus one for a solid-state disk; for
        // example CopyOnWrite on a solid-state disk gives 1 + 1 = 2.
        const int expectedFileSystem = (c.kind == StorageKind::InPlace ? 0 : 1) + (c.solidState ? 1 : 0);
        EXPECT_EQ(ofFileSystem, expectedFileSystem) << static_cast<int>(c.kind);
        EXPECT_EQ(ofFile, c.perFile ? (c.kind == StorageKind::CopyOnWrite ? 3 : 4) : 0) << static_cast<int>(c.kind);
    }
    // A line about open handles belongs to the file, not to its file system.
    EXPECT_FALSE(IsFileSystemConcern("whether another program holds this file open could not be checked"));
}

TEST(StorageProbe, FileSystemOfAPathTellsFileSystemsApart) {
    TempDir dir;
    WriteFile(dir.File("a"), Content(10));
    WriteFile(dir.File("b"), Content(10));
    // The link points at /dev/null, which lies on another file system, so following it would give
    // another device.
    ASSERT_EQ(symlink("/dev/null", dir.File("link").c_str()), 0);
    const FileSystemIdentity a = FileSystemOf(dir.File("a"));
    EXPECT_FALSE(a.device.empty());
    EXPECT_EQ(FileSystemOf(dir.File("b")).device, a.device);
    EXPECT_EQ(FileSystemOf(dir.File("link")).device, a.device) << "the link itself, not /dev/null";
    // A missing path yields an empty device rather than a failure.
    EXPECT_TRUE(FileSystemOf(dir.File("missing")).device.empty());

    MountedImage tmpfs("tmpfs", 4);
    SKIP_UNLESS_MOUNTED(tmpfs);
    WriteFile(tmpfs.File("c"), Content(10));
    const FileSystemIdentity c = FileSystemOf(tmpfs.File("c"));
    // The tmpfs is a separate mount, so its device and its mount point must both differ from the
    // temp folder's.
    EXPECT_NE(c.device, a.device);
    EXPECT_EQ(c.mountPoint, tmpfs.MountPoint());
}

// A folder of small files costs one read of the mount table, however many files it holds; the
// file's own facts are still read for each file.
TEST(StorageProbe, OneFileSystemIsReadOncePerRun) {
    TempDir dir;
    constexpr int kFiles = 1000;
    for (int i = 0; i < kFiles; ++i)
        WriteFile(dir.File(std::to_string(i)), Content(10));
    // File 500 gets a second name, so the per-file facts must still be read for each file while
    // the file-system facts come from the cache.
    ASSERT_EQ(link(dir.File("500").c_str(), dir.File("second-name").c_str()), 0);
    // Clears the cached facts so that the count below starts cold and counts only this loop's
    // reads.
    ForgetStorageFacts();
    const std::uint64_t readsBefore = MountTableReads();
    std::string firstVerdict;
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = dir.File(std::to_string(i));
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << path;
        StorageFacts facts;
        EXPECT_FALSE(ProbeStorage(fd, facts)) << path;
        close(fd);
        EXPECT_EQ(FileSystemOf(path).mountPoint, facts.mountPoint) << path;
        if (i == 0)
            firstVerdict = StorageVerdict(facts);
        if (i == 500) {
            EXPECT_EQ(facts.links, 2u);
            EXPECT_TRUE(has(StorageVerdict(facts), "has 2 names (hard links)")) << StorageVerdict(facts);
        } else {
            EXPECT_EQ(facts.links, 1u) << path;
            // Every other file must get exactly the first verdict, which shows the cached
            // file-system facts are reused unchanged.
            EXPECT_EQ(StorageVerdict(facts), firstVerdict) << path;
        }
    }
    EXPECT_FALSE(firstVerdict.empty());
    // One read of the mount table for all 1000 files.
    EXPECT_EQ(MountTableReads() - readsBefore, 1u);
}

// A file system mounted after the mount table was read is still told by its own facts, also when
// it takes the mount id of one unmounted since (the kernel reuses them).
TEST(StorageProbe, AFileSystemMountedLaterIsStillTold) {
    TempDir dir;
    WriteFile(dir.File("before"), Content(10));
    // The cache is filled by FileSystemOf before any tmpfs exists, so each tmpfs below is a mount
    // that the cached table does not know.
    ForgetStorageFacts();
    EXPECT_FALSE(FileSystemOf(dir.File("before")).device.empty());
    // In the second round a new tmpfs is mounted after the first was unmounted and may take its
    // mount id; its facts must still come from the new mount.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        MountedImage tmpfs("tmpfs", 4);
        SKIP_UNLESS_MOUNTED(tmpfs);
        WriteFile(tmpfs.File("later"), Content(10));
        const auto facts = probe(tmpfs.File("later"));
        EXPECT_EQ(facts.kind, StorageKind::Memory);
        EXPECT_EQ(facts.mountPoint, tmpfs.MountPoint());
        EXPECT_EQ(FileSystemOf(tmpfs.File("later")).mountPoint, tmpfs.MountPoint());
    }
}
