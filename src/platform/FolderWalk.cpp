// SPDX-License-Identifier: GPL-3.0-or-later
// Depth-first walks over the folders of a tree, at any depth, with one folder open at a time.
#include "platform/FolderWalk.h"
#include "platform/SysCall.h"

#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool sameFolder(const FolderIdentity& a, const FolderIdentity& b) {
    return a.device == b.device && a.inode == b.inode && (!a.hasMount || !b.hasMount || a.mount == b.mount);
}

} // namespace

std::error_code IdentityOf(const HeldFolder& folder, FolderIdentity& id) {
    id = {};
    struct statx sx {};
    if (statx(folder.Fd(), "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &sx) == 0 && (sx.stx_mask & STATX_INO) != 0) {
        id.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        id.inode = sx.stx_ino;
        id.hasMount = (sx.stx_mask & STATX_MNT_ID) != 0;
        id.mount = id.hasMount ? sx.stx_mnt_id : 0;
        return {};
    }
    // No statx (or one a sandbox refuses): the device alone tells file systems apart, not bind mounts.
    struct stat st {};
    if (fstat(folder.Fd(), &st) != 0)
        return LastError();
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return {};
}

FolderWalk::FolderWalk(std::shared_ptr<const HeldFolder> root, std::string rootPath, bool crossMounts)
    : m_root(std::move(root)), m_folder(m_root), m_strPath(std::move(rootPath)), m_bCrossMounts(crossMounts) {
    Level top;
    // Should even this fail, every subfolder reads as another mount: reported, never entered.
    (void)IdentityOf(*m_root, top.id);
    top.pathLength = m_strPath.size();
    m_above.emplace(top.id.device, top.id.inode);
    m_levels.push_back(std::move(top));
}

void FolderWalk::SetSubfolders(std::vector<std::string> names) {
    Level& level = m_levels.back();
    level.subfolders = std::move(names);
    level.next = 0;
}

bool FolderWalk::sameMount(const FolderIdentity& id) const {
    const FolderIdentity& root = m_levels.front().id;
    if (id.hasMount && root.hasMount)
        return id.mount == root.mount;
    return id.device == root.device;
}

// The folder of the deepest level, opened again: first as ".." of the folder the walk just left
// (still held in m_folder), and when that is no longer it, from the tree's own folder down by the
// names the walk took. Empty when neither leads to the same folder.
std::shared_ptr<const HeldFolder> FolderWalk::reopenCurrent() const {
    const Level& wanted = m_levels.back();
    if (m_levels.size() == 1)
        return m_root;
    std::shared_ptr<const HeldFolder> folder;
    FolderIdentity id;
    if (m_folder && !HeldFolder::OpenIn(*m_folder, "..", folder) && !IdentityOf(*folder, id) &&
        sameFolder(id, wanted.id))
        return folder;
    folder = m_root;
    for (std::size_t i = 1; i < m_levels.size(); ++i) {
        const Level& above = m_levels[i - 1];
        std::shared_ptr<const HeldFolder> child;
        if (HeldFolder::OpenIn(*folder, above.subfolders[above.next - 1], child) || IdentityOf(*child, id) ||
            !sameFolder(id, m_levels[i].id))
            return {};
        folder = std::move(child);
    }
    return folder;
}

bool FolderWalk::Next(const MissHandler& missed, const LeaveHandler& left) {
    for (;;) {
        Level& level = m_levels.back();
        if (m_folder && level.next < level.subfolders.size()) {
            const std::string& name = level.subfolders[level.next++];
            std::string path = JoinPath(m_strPath, name);
            std::shared_ptr<const HeldFolder> child;
            FolderIdentity id;
            std::error_code error = HeldFolder::OpenIn(*m_folder, name, child);
            if (!error)
                error = IdentityOf(*child, id);
            if (error) {
                if (missed)
                    missed(path, Miss::NotOpened, error);
                continue;
            }
            if (!m_bCrossMounts && !sameMount(id)) {
                if (missed)
                    missed(path, Miss::OtherMount, {});
                continue;
            }
            // Only a mount can lead back up; entered, it would lead down again without end.
            if (m_above.count({id.device, id.inode}) != 0) {
                if (missed)
                    missed(path, Miss::Loop, {});
                continue;
            }
            m_above.emplace(id.device, id.inode);
            m_levels.push_back(Level{id, {}, 0, path.size()});
            m_strPath = std::move(path);
            m_folder = std::move(child);
            return true;
        }
        if (m_levels.size() == 1)
            return false;
        // Done with this folder: back up to the one holding it.
        const FolderIdentity leftId = level.id;
        m_above.erase({leftId.device, leftId.inode});
        m_levels.pop_back();
        Level& parent = m_levels.back();
        m_strPath.resize(parent.pathLength);
        m_folder = reopenCurrent();
        if (!m_folder) {
            if (parent.next < parent.subfolders.size() && missed)
                missed(m_strPath, Miss::Lost, std::make_error_code(std::errc::no_such_file_or_directory));
            continue;
        }
        if (left)
            left(*m_folder, parent.subfolders[parent.next - 1], leftId);
    }
}

std::error_code CountTree(const std::string& folder, bool crossMounts, std::uint64_t& count, std::uint64_t& bytes) {
    count = 0;
    bytes = 0;
    std::shared_ptr<const HeldFolder> held;
    if (auto error = HeldFolder::Open(folder, held))
        return error;
    FolderWalk walk(held, folder, crossMounts);
    do {
        const HeldFolder& current = *walk.Folder();
        std::vector<std::string> names;
        if (!current.List(ListKind::NotFolders, names)) {
            for (const auto& name : names) {
                struct stat st {};
                ++count;
                if (fstatat(current.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                    bytes += static_cast<std::uint64_t>(st.st_size);
            }
        }
        if (current.List(ListKind::Folders, names))
            names.clear();
        walk.SetSubfolders(std::move(names));
    } while (walk.Next({}));
    return {};
}

void RemoveEmptyFoldersBelow(const std::shared_ptr<const HeldFolder>& folder, bool crossMounts) {
    FolderWalk walk(folder, {}, crossMounts);
    const auto removeIfSame = [](const HeldFolder& parent, const std::string& name, const FolderIdentity& left) {
        std::shared_ptr<const HeldFolder> now;
        FolderIdentity id;
        // Only while `name` is still the folder that was walked (and emptied); rmdir itself fails,
        // and leaves it, when it holds anything.
        if (!HeldFolder::OpenIn(parent, name, now) && !IdentityOf(*now, id) && sameFolder(id, left))
            unlinkat(parent.Fd(), name.c_str(), AT_REMOVEDIR);
    };
    do {
        std::vector<std::string> names;
        if (walk.Folder()->List(ListKind::Folders, names))
            names.clear();
        walk.SetSubfolders(std::move(names));
    } while (walk.Next({}, removeIfSame));
}
