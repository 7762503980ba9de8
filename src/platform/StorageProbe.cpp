// SPDX-License-Identifier: GPL-3.0-or-later
// What the storage under a file does with overwrites, read from the kernel.
#include "platform/StorageProbe.h"
#include "platform/SysCall.h"
#include "platform/UniqueFd.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct FsMagic {
    std::uint32_t magic;
    const char* name;
    StorageKind kind;
};

// From linux/magic.h and the file systems' own sources; names as /proc/mounts spells them.
constexpr std::array kMagics = {
    FsMagic{0xEF53, "ext4", StorageKind::InPlace}, // ext2/3/4 share it
    FsMagic{0x58465342, "xfs", StorageKind::InPlace},
    FsMagic{0x4d44, "vfat", StorageKind::InPlace},
    FsMagic{0x2011BAB0, "exfat", StorageKind::InPlace},
    FsMagic{0x5346544e, "ntfs", StorageKind::InPlace},
    FsMagic{0x7366746e, "ntfs3", StorageKind::InPlace},
    FsMagic{0x3153464a, "jfs", StorageKind::InPlace},
    FsMagic{0x52654973, "reiserfs", StorageKind::InPlace},
    FsMagic{0x9123683E, "btrfs", StorageKind::CopyOnWrite},
    FsMagic{0x2fc12fc1, "zfs", StorageKind::CopyOnWrite},
    FsMagic{0xca451a4e, "bcachefs", StorageKind::CopyOnWrite},
    FsMagic{0xF2F52010, "f2fs", StorageKind::LogStructured},
    FsMagic{0x3434, "nilfs2", StorageKind::LogStructured},
    FsMagic{0x01021994, "tmpfs", StorageKind::Memory},
    FsMagic{0x858458f6, "ramfs", StorageKind::Memory},
    FsMagic{0x6969, "nfs", StorageKind::Network},
    FsMagic{0x517B, "smb", StorageKind::Network},
    FsMagic{0xFF534D42, "cifs", StorageKind::Network},
    FsMagic{0xFE534D42, "smb3", StorageKind::Network},
    FsMagic{0x00c36400, "ceph", StorageKind::Network},
    FsMagic{0x5346414f, "afs", StorageKind::Network},
    FsMagic{0x6B414653, "afs", StorageKind::Network},
    FsMagic{0x01021997, "9p", StorageKind::Network},
    FsMagic{0x73757245, "coda", StorageKind::Network},
    FsMagic{0x0BD00BD0, "lustre", StorageKind::Network},
    FsMagic{0x65735546, "fuse", StorageKind::Fuse},
    FsMagic{0x794c7630, "overlay", StorageKind::Overlay},
};

std::string readLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// Undoes the octal escapes (\040 for a space) of /proc/self/mountinfo.
std::string unescapeMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct MountEntry {
    std::string fsType;
    std::string source;
    std::string mountPoint;
};

std::atomic<std::uint64_t> g_mountTableReads{0};

// Every mount of /proc/self/mountinfo by its id: type ("fuse.sshfs"), source ("/dev/loop0") and
// mount point.
std::map<std::uint64_t, MountEntry> readMountTable() {
    ++g_mountTableReads;
    std::map<std::uint64_t, MountEntry> table;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::uint64_t id = 0;
        const auto dash = line.find(" - ");
        if (!(fields >> id) || dash == std::string::npos)
            continue;
        MountEntry entry;
        std::string parent, device, root;
        fields >> parent >> device >> root >> entry.mountPoint;
        entry.mountPoint = unescapeMountField(entry.mountPoint);
        std::istringstream tail(line.substr(dash + 3));
        tail >> entry.fsType >> entry.source;
        entry.source = unescapeMountField(entry.source);
        table.emplace(id, std::move(entry));
    }
    return table;
}

// The mount table of the run, read once and again only when a mount appears that it lacks (a
// file system mounted since). Guarded by g_cacheMutex.
std::mutex g_cacheMutex;
std::map<std::uint64_t, MountEntry> g_mounts;
bool g_mountsRead = false;

// Whether mount `mountId` is still the one mounted at `mountPoint`: mount ids are reused once a
// file system is unmounted, so a kept entry is checked against the mount itself (one statx, no
// /proc read). A mount hidden under another one fails the check and is simply read again.
bool stillMountedAt(const std::string& mountPoint, std::uint64_t mountId) {
    struct statx sx {};
    return statx(AT_FDCWD, mountPoint.c_str(), AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) == 0 &&
           (sx.stx_mask & STATX_MNT_ID) != 0 && sx.stx_mnt_id == mountId;
}

std::optional<MountEntry> findMountLocked(std::uint64_t mountId) {
    auto it = g_mounts.find(mountId);
    if (!g_mountsRead || it == g_mounts.end() || !stillMountedAt(it->second.mountPoint, mountId)) {
        g_mounts = readMountTable();
        g_mountsRead = true;
        it = g_mounts.find(mountId);
    }
    if (it == g_mounts.end())
        return std::nullopt;
    return it->second;
}

// The block device the file system of `fd` lives on, or 0 when it has none (tmpfs, network) or
// it cannot be told. btrfs gives its files anonymous device numbers, so the mount's source is
// asked instead.
// Called with g_cacheMutex held.
dev_t blockDeviceOf(const struct statx& sx, std::optional<MountEntry>& mount) {
    if ((sx.stx_mask & STATX_MNT_ID) != 0)
        mount = findMountLocked(sx.stx_mnt_id);
    if (sx.stx_dev_major != 0)
        return makedev(sx.stx_dev_major, sx.stx_dev_minor);
    if (mount && mount->source.rfind("/dev/", 0) == 0) {
        struct stat st {};
        if (stat(mount->source.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
            return st.st_rdev;
    }
    return 0;
}

std::string sysfsFolder(dev_t device) {
    char path[64];
    std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u", major(device), minor(device));
    char resolved[PATH_MAX];
    if (realpath(path, resolved) == nullptr)
        return {};
    std::string folder = resolved;
    // A partition has no queue of its own: its disk is the folder above.
    if (exists(folder + "/partition"))
        folder = folder.substr(0, folder.find_last_of('/'));
    return folder;
}

dev_t deviceFromSysfs(const std::string& folder) {
    unsigned maj = 0;
    unsigned min = 0;
    if (std::sscanf(readLine(folder + "/dev").c_str(), "%u:%u", &maj, &min) != 2)
        return 0;
    return makedev(maj, min);
}

std::optional<bool> solidStateOf(dev_t device, int depth);

// A loop device's disk is the one holding its backing file.
std::optional<bool> solidStateOfBackingFile(const std::string& backingFile, int depth) {
    struct statx sx {};
    if (statx(AT_FDCWD, backingFile.c_str(), 0, STATX_MNT_ID, &sx) != 0)
        return std::nullopt;
    std::optional<MountEntry> mount;
    const dev_t below = blockDeviceOf(sx, mount);
    return below == 0 ? std::nullopt : solidStateOf(below, depth + 1);
}

// Walks partitions, device-mapper and md members (slaves/) and loop devices down to the disks:
// solid-state when any disk below is, rotating when all are, unset when none can be told.
std::optional<bool> solidStateOf(dev_t device, int depth) {
    if (depth > 8)
        return std::nullopt;
    const std::string folder = sysfsFolder(device);
    if (folder.empty())
        return std::nullopt;
    const std::string backing = readLine(folder + "/loop/backing_file");
    if (!backing.empty())
        return solidStateOfBackingFile(backing, depth);
    if (DIR* slaves = opendir((folder + "/slaves").c_str())) {
        std::optional<bool> result;
        while (const dirent* entry = readdir(slaves)) {
            if (entry->d_name[0] == '.')
                continue;
            const dev_t below = deviceFromSysfs(folder + "/slaves/" + entry->d_name);
            const auto solid = below == 0 ? std::nullopt : solidStateOf(below, depth + 1);
            if (solid)
                result = result.value_or(false) || *solid;
        }
        closedir(slaves);
        if (result)
            return result;
    }
    const std::string rotational = readLine(folder + "/queue/rotational");
    if (rotational == "0")
        return true;
    if (rotational == "1")
        return false;
    return std::nullopt;
}

bool acceptsDiscard(dev_t device) {
    const std::string folder = sysfsFolder(device);
    if (folder.empty())
        return false;
    const std::string maxBytes = readLine(folder + "/queue/discard_max_bytes");
    return !maxBytes.empty() && maxBytes != "0";
}

// Walks the extent map; stops at the last extent. The page cache is not flushed first: data that
// has never been written out has no blocks on the disk to share or to keep, and a flush would
// write the very data about to be overwritten.
void readExtents(int fd, StorageFacts& facts) {
    constexpr std::uint32_t kBatch = 64;
    std::vector<char> buffer(sizeof(fiemap) + kBatch * sizeof(fiemap_extent));
    std::uint64_t start = 0;
    for (int rounds = 0; rounds < 1 << 20; ++rounds) {
        std::fill(buffer.begin(), buffer.end(), 0);
        auto* map = reinterpret_cast<fiemap*>(buffer.data());
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_extent_count = kBatch;
        if (ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            return;
        for (std::uint32_t i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            facts.sharedExtents |= (extent.fe_flags & FIEMAP_EXTENT_SHARED) != 0;
            facts.inlineData |= (extent.fe_flags & (FIEMAP_EXTENT_DATA_INLINE | FIEMAP_EXTENT_DATA_TAIL)) != 0;
            facts.encrypted |= (extent.fe_flags & FIEMAP_EXTENT_DATA_ENCRYPTED) != 0;
            facts.compressed |= (extent.fe_flags & FIEMAP_EXTENT_ENCODED) != 0;
            if ((extent.fe_flags & FIEMAP_EXTENT_LAST) != 0)
                return;
            start = extent.fe_logical + extent.fe_length;
        }
    }
}

} // namespace

namespace {

// What holds for every file of one file system: its type, the disk below and the mount point.
struct FileSystemFacts {
    std::string fsType;
    StorageKind kind = StorageKind::Unknown;
    std::optional<bool> solidState;
    bool discard = false;
    std::string mountPoint;
};

// The file-system facts of the run, by device number and mount id: the mount table and /sys are
// read once per file system, not once per file. Guarded by g_cacheMutex.
std::map<std::pair<std::uint64_t, std::uint64_t>, FileSystemFacts> g_fileSystems;

std::error_code fileSystemFactsLocked(int fd, const struct statx& sx, FileSystemFacts& facts) {
    struct statfs fs {};
    if (fstatfs(fd, &fs) != 0)
        return LastError();
    const auto magic = static_cast<std::uint32_t>(fs.f_type);
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", magic);
    facts.fsType = hex;
    for (const auto& known : kMagics)
        if (known.magic == magic) {
            facts.fsType = known.name;
            facts.kind = known.kind;
            break;
        }
    std::optional<MountEntry> mount;
    const dev_t device = blockDeviceOf(sx, mount);
    // The mount table knows ext2 from ext4 and a FUSE file system's own name.
    if (mount && !mount->fsType.empty() && (facts.kind == StorageKind::Fuse || magic == 0xEF53))
        facts.fsType = mount->fsType;
    if (mount)
        facts.mountPoint = mount->mountPoint;
    if (device != 0) {
        facts.solidState = solidStateOf(device, 0);
        facts.discard = acceptsDiscard(device);
    }
    return {};
}

} // namespace

std::error_code ProbeStorage(int fd, StorageFacts& facts) {
    facts = {};
    // One statx gives the entry's own facts and the keys of its file system.
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_NLINK | STATX_MNT_ID, &sx) != 0)
        return LastError();
    const mode_t mode = sx.stx_mode;
    facts.type = S_ISREG(mode)   ? EntryType::Regular
                 : S_ISDIR(mode) ? EntryType::Folder
                 : S_ISLNK(mode) ? EntryType::Link
                                 : EntryType::Other;
    facts.links = sx.stx_nlink;
    {
        const std::pair<std::uint64_t, std::uint64_t> key{makedev(sx.stx_dev_major, sx.stx_dev_minor),
                                                          (sx.stx_mask & STATX_MNT_ID) != 0 ? sx.stx_mnt_id : 0};
        std::lock_guard lock(g_cacheMutex);
        auto it = g_fileSystems.find(key);
        // A kept file system whose mount has gone since (its id reused by another) is read again.
        if (it != g_fileSystems.end() && !it->second.mountPoint.empty() &&
            !stillMountedAt(it->second.mountPoint, key.second)) {
            g_fileSystems.erase(it);
            it = g_fileSystems.end();
        }
        if (it == g_fileSystems.end()) {
            FileSystemFacts fresh;
            if (auto error = fileSystemFactsLocked(fd, sx, fresh))
                return error;
            it = g_fileSystems.emplace(key, std::move(fresh)).first;
        }
        const FileSystemFacts& fileSystem = it->second;
        facts.fsType = fileSystem.fsType;
        facts.kind = fileSystem.kind;
        facts.solidState = fileSystem.solidState;
        facts.discard = fileSystem.discard;
        facts.mountPoint = fileSystem.mountPoint;
    }

    facts.compressed |= (sx.stx_attributes_mask & sx.stx_attributes & STATX_ATTR_COMPRESSED) != 0;
    facts.encrypted |= (sx.stx_attributes_mask & sx.stx_attributes & STATX_ATTR_ENCRYPTED) != 0;
    if (facts.type == EntryType::Regular) {
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            facts.noCopyOnWrite = (flags & FS_NOCOW_FL) != 0;
            facts.inlineData |= (flags & FS_INLINE_DATA_FL) != 0;
            facts.encrypted |= (flags & FS_ENCRYPT_FL) != 0;
            facts.compressed |= (flags & FS_COMPR_FL) != 0;
        }
        readExtents(fd, facts);
    }
    return {};
}

void ForgetStorageFacts() {
    std::lock_guard lock(g_cacheMutex);
    g_fileSystems.clear();
    g_mounts.clear();
    g_mountsRead = false;
}

std::uint64_t MountTableReads() {
    return g_mountTableReads.load();
}

std::error_code ProbeStoragePath(const std::string& path, StorageFacts& facts) {
    facts = {};
    const UniqueFd pathFd(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!pathFd)
        return LastError();
    struct stat st {};
    if (fstat(pathFd.get(), &st) != 0)
        return LastError();
    UniqueFd fd;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) {
        // Reopening through /proc reaches the same inode the O_PATH descriptor holds.
        const std::string self = "/proc/self/fd/" + std::to_string(pathFd.get());
        fd = UniqueFd(open(self.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    }
    return ProbeStorage(fd ? fd.get() : pathFd.get(), facts);
}

namespace {

// How each concern about a whole file system begins; IsFileSystemConcern reads them back.
constexpr const char* kMemoryConcern = "memory-backed file system (";
constexpr const char* kNetworkConcern = "network file system (";
constexpr const char* kFuseConcern = "FUSE file system (";
constexpr const char* kOverlayConcern = "overlay file system: ";
constexpr const char* kCopyOnWriteConcern = "copy-on-write file system (";
constexpr const char* kLogStructuredConcern = "log-structured file system (";
constexpr const char* kUnknownConcern = "unknown file system (";
constexpr const char* kSolidStateConcern = "on a solid-state drive, ";
constexpr const char* kFileSystemConcerns[] = {kMemoryConcern,  kNetworkConcern,     kFuseConcern,
                                               kOverlayConcern, kCopyOnWriteConcern, kLogStructuredConcern,
                                               kUnknownConcern, kSolidStateConcern};

} // namespace

std::vector<std::string> StorageConcerns(const StorageFacts& facts) {
    std::vector<std::string> concerns;
    if (facts.type == EntryType::Link)
        return {"a symbolic link: never followed, so nothing is shredded"};
    if (facts.type == EntryType::Other)
        return {"not a regular file: refused, nothing is shredded"};
    const std::string& type = facts.fsType;
    switch (facts.kind) {
    case StorageKind::Memory:
        concerns.push_back(kMemoryConcern + type +
                           "): copies may have been written to swap, which overwriting cannot reach");
        break;
    case StorageKind::Network:
        concerns.push_back(kNetworkConcern + type +
                           "): the server decides where the data goes and may keep copies; shred it on the server");
        break;
    case StorageKind::Fuse:
        concerns.push_back(kFuseConcern + type +
                           "): the program behind it decides where the data goes; overwriting may not reach it");
        break;
    case StorageKind::Overlay:
        concerns.push_back(std::string(kOverlayConcern) +
                           "a lower layer may keep the original file; overwriting reaches only the upper copy");
        break;
    case StorageKind::CopyOnWrite:
        if (!facts.noCopyOnWrite)
            concerns.push_back(kCopyOnWriteConcern + type +
                               "): old copies of the data may remain; wipe the free space as well");
        break;
    case StorageKind::LogStructured:
        concerns.push_back(kLogStructuredConcern + type +
                           "): old copies of the data may remain; wipe the free space as well");
        break;
    case StorageKind::Unknown:
        concerns.push_back(kUnknownConcern + type + "): overwriting in place may not reach the data");
        break;
    case StorageKind::InPlace:
        break;
    }
    if (facts.sharedExtents)
        concerns.push_back("shares its blocks with another file (reflink or snapshot); the other file keeps the data");
    if (facts.compressed && facts.kind != StorageKind::CopyOnWrite)
        concerns.push_back("compressed by the file system: overwrites may land in new blocks; wipe the free space "
                           "as well");
    if (facts.inlineData)
        concerns.push_back("its data is stored inline with the file system's metadata, which the journal may copy");
    if (facts.solidState.value_or(false))
        concerns.push_back(std::string(kSolidStateConcern) +
                           "which may keep old copies of the data in remapped blocks");
    if (facts.links > 1 && facts.type == EntryType::Regular)
        concerns.push_back("has " + std::to_string(facts.links) +
                           " names (hard links): the other names stay, as an empty file");
    return concerns;
}

std::string StorageVerdict(const StorageFacts& facts) {
    std::string verdict;
    for (const auto& concern : StorageConcerns(facts))
        verdict += (verdict.empty() ? "" : "; ") + concern;
    if (verdict.empty()) {
        verdict = "overwriting in place reaches the data (" + facts.fsType;
        if (facts.solidState.has_value())
            verdict += ", rotating disk";
        verdict += ")";
    }
    if (facts.encrypted)
        verdict += "; encrypted by the file system, so copies left behind stay unreadable without its key";
    return verdict;
}

std::string StorageWarningFor(int fd) {
    // Test suites turn the warnings off so that their expected output does not depend on the disk
    // they run on.
    if (const char* setting = std::getenv("VANEXA_STORAGE_WARNINGS"); setting && std::strcmp(setting, "off") == 0)
        return {};
    StorageFacts facts;
    if (ProbeStorage(fd, facts))
        return {};
    std::string warning;
    for (const auto& concern : StorageConcerns(facts))
        warning += (warning.empty() ? "" : "; ") + concern;
    return warning;
}

bool IsFileSystemConcern(std::string_view concern) {
    for (const char* start : kFileSystemConcerns)
        if (concern.starts_with(start))
            return true;
    return false;
}

FileSystemIdentity FileSystemOf(const std::string& path) {
    FileSystemIdentity identity;
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &sx) != 0)
        return identity;
    identity.device = std::to_string(sx.stx_dev_major) + ":" + std::to_string(sx.stx_dev_minor);
    if ((sx.stx_mask & STATX_MNT_ID) != 0) {
        std::lock_guard lock(g_cacheMutex);
        if (const auto mount = findMountLocked(sx.stx_mnt_id))
            identity.mountPoint = mount->mountPoint;
    }
    return identity;
}
