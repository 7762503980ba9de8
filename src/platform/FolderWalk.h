// SPDX-License-Identifier: GPL-3.0-or-later
// Depth-first walks over the folders of a tree, at any depth, with one folder open at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Directory.h"

// What makes a folder the same one when it is opened again, and the mount it was reached through.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t mount = 0; // the mount's id, when the kernel tells it (Linux 5.8 and later)
    bool hasMount = false;
};

// The identity of the folder held by `folder`.
std::error_code IdentityOf(const HeldFolder& folder, FolderIdentity& id);

// A depth-first walk over the folders of a tree. It stands in one folder at a time and holds only
// that one and the tree's own folder open, however deep the tree: a subfolder is opened by name
// from its parent's descriptor, never through a link, and the way back up is the child's "..",
// taken only while it is still the folder the walk came from (device and inode). Otherwise that
// folder is found again from the tree's own folder, by the same names and the same check.
//
// The walk starts in the tree's own folder. For each folder it stands in, the caller names the
// subfolders to visit below it (SetSubfolders), in the order wanted, before moving on with Next.
// Not thread-safe.
class FolderWalk {
public:
    // Why a folder was passed over.
    enum class Miss {
        NotOpened,  // it could not be opened (gone, replaced by a link, no permission): `error` says why
        OtherMount, // a mount point: another file system, or a bind mount even of the same one
        Lost,       // moved away while the walk was below it: its subfolders not yet visited stay so
        Loop,       // a folder the walk is already below (a mount of it further down the tree)
    };
    using MissHandler = std::function<void(const std::string& path, Miss miss, std::error_code error)>;
    // The walk has left the folder `name` (identity `left`) for good and stands in `parent` again.
    using LeaveHandler =
        std::function<void(const HeldFolder& parent, const std::string& name, const FolderIdentity& left)>;

    // `crossMounts`: also enter folders on other mounts than the tree's own folder.
    FolderWalk(std::shared_ptr<const HeldFolder> root, std::string rootPath, bool crossMounts);

    // The folder the walk stands in, and its path (the tree's path joined with the names below it).
    const std::shared_ptr<const HeldFolder>& Folder() const { return m_folder; }
    const std::string& Path() const { return m_strPath; }

    // The subfolders to visit below the current folder, in this order.
    void SetSubfolders(std::vector<std::string> names);

    // Moves to the next folder: the current folder's first subfolder not yet visited, or else that
    // of the nearest folder above it. False once the whole tree has been walked. Each folder passed
    // over is reported to `missed`; each folder left for good to `left`, deepest first.
    bool Next(const MissHandler& missed, const LeaveHandler& left = {});

private:
    struct Level {
        FolderIdentity id;
        std::vector<std::string> subfolders;
        std::size_t next = 0;       // subfolders[next - 1] is the one the walk is below, if any
        std::size_t pathLength = 0; // of this folder's path
    };

    bool sameMount(const FolderIdentity& id) const;
    std::shared_ptr<const HeldFolder> reopenCurrent() const;

    std::shared_ptr<const HeldFolder> m_root;
    std::shared_ptr<const HeldFolder> m_folder; // the current folder; empty while it is lost
    std::string m_strPath;
    std::vector<Level> m_levels;                               // from the tree's own folder down to the current one
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_above; // their devices and inodes
    bool m_bCrossMounts;
};

// Number of entries that are not folders in the whole tree under `folder`, and the total size of
// its files; folders on other mounts are not entered unless `crossMounts`.
std::error_code CountTree(const std::string& folder, bool crossMounts, std::uint64_t& count, std::uint64_t& bytes);

// Removes the empty folders of the tree below `folder`, deepest first, by descriptors and never
// through a link; folders on other mounts are not entered unless `crossMounts`. A folder that
// still holds anything stays, and so does one that was replaced since the walk left it.
void RemoveEmptyFoldersBelow(const std::shared_ptr<const HeldFolder>& folder, bool crossMounts);
