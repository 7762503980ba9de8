// SPDX-License-Identifier: GPL-3.0-or-later
// What the storage under a file does with overwrites, and the plain-word verdict for the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

enum class StorageKind {
    InPlace,       // overwrites land in the file's own blocks (ext4, XFS, ...)
    CopyOnWrite,   // btrfs, ZFS, bcachefs
    LogStructured, // F2FS, NILFS
    Memory,        // tmpfs, ramfs
    Network,       // NFS, SMB, Ceph, 9P, ...
    Fuse,          // a user-space program decides
    Overlay,       // overlayfs: the lower layer keeps the original
    Unknown,
};

enum class EntryType { Regular, Folder, Link, Other };

// Facts read from the storage itself; nothing here is guessed from a path.
struct StorageFacts {
    std::string fsType; // "ext4", "btrfs", "fuse.sshfs", ... or the magic number in hex
    StorageKind kind = StorageKind::Unknown;
    EntryType type = EntryType::Other;
    std::uint64_t links = 1;
    bool noCopyOnWrite = false; // btrfs "nodatacow" (chattr +C): overwritten in place after all
    bool sharedExtents = false; // FIEMAP_EXTENT_SHARED: a reflinked copy or a snapshot holds them too
    bool inlineData = false;    // data kept in the file system's metadata
    bool encrypted = false;
    bool compressed = false;
    std::optional<bool> solidState; // unset when the disk below could not be found
    bool discard = false;           // the file system's device accepts discard (fstrim)
    std::string mountPoint;         // where the file system is mounted, when the mount table says
};

// Reads the facts of the open descriptor `fd` (any file type; the extent map only for regular
// files). Returns the error of statx/fstatfs; facts the system does not report stay at their
// defaults. Never changes the file, nor writes its cached data out.
// What holds for the whole file system (its type, the disk below, the mount point) is read once
// per file system and mount and kept for the process; the file's own facts (type, links, flags,
// extents) are read every time. Any thread.
std::error_code ProbeStorage(int fd, StorageFacts& facts);

// Drops the kept file-system facts and mount table, so the next probe reads them again (a new run
// of a long-lived program: disks may have been mounted, remounted or swapped since).
void ForgetStorageFacts();

// How many times /proc/self/mountinfo has been read by this process, for tests.
std::uint64_t MountTableReads();

// Probes what is at `path` without following a link there: a link, device, FIFO or socket gets
// its type only (nothing is opened for reading but a regular file or a folder, which are reopened
// from the same descriptor, not looked up again).
std::error_code ProbeStoragePath(const std::string& path, StorageFacts& facts);

// The concerns for a file on this storage, in plain words, most serious first; empty when
// overwriting in place reaches the data.
std::vector<std::string> StorageConcerns(const StorageFacts& facts);

// The full verdict: the concerns joined with "; ", or the all-clear, plus notes (encryption).
std::string StorageVerdict(const StorageFacts& facts);

// The concerns of `fd` joined with "; ", or an empty string when there are none or the probe
// failed: the one-line warning shown before a file is shredded. VANEXA_STORAGE_WARNINGS=off in the
// environment turns it off.
std::string StorageWarningFor(int fd);

// Whether `concern`, one of those StorageConcerns gives, holds for every file of its file system
// (the file system's kind, the disk below) rather than for the one file (links, shared or inline
// blocks, compression, an open check that could not be made).
bool IsFileSystemConcern(std::string_view concern);

// The file system holding what is at `path` (a link there is not followed): its device number as
// "MAJOR:MINOR", which tells file systems apart, and its mount point where the mount table names
// it. `device` is empty when nothing can be reached at the path.
struct FileSystemIdentity {
    std::string device;
    std::string mountPoint;
};
FileSystemIdentity FileSystemOf(const std::string& path);
