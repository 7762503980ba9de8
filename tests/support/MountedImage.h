// SPDX-License-Identifier: GPL-3.0-or-later
// A real file system made for one test: a loop image (ext4, btrfs) or a tmpfs, mounted on a fresh
// folder and taken down again. Where the machine cannot mount, Reason() says why and the test skips.
#pragma once

#include <cstdlib>
#include <string>

#include <unistd.h>

#include "support/FileBytes.h"
#include "support/TempDir.h"

class MountedImage {
public:
    // `fsType` is "ext4", "btrfs" or "tmpfs"; `megabytes` the size of the image (or of the tmpfs);
    // `mkfsOptions` go to mkfs (for example "-m 25", a root reserve of 25 % on ext4).
    MountedImage(const std::string& fsType, int megabytes, const std::string& mkfsOptions = {}) {
        m_mountPoint = m_dir.File("mnt");
        m_image = m_dir.File("image");
        if (geteuid() != 0) {
            m_reason = "mounting a " + fsType + " needs root";
            return;
        }
        if (!run("mkdir " + m_mountPoint))
            return;
        const std::string size = std::to_string(megabytes) + "M";
        if (fsType == "tmpfs") {
            if (!run("mount -t tmpfs -o size=" + size + " vanexa-test " + m_mountPoint))
                return;
        } else {
            const std::string mkfs = fsType == "btrfs" ? "mkfs.btrfs -q -f " : "mkfs.ext4 -q -F -E nodiscard ";
            if (!run("truncate -s " + size + " " + m_image) || !run(mkfs + mkfsOptions + " " + m_image) ||
                !run("mount -o loop " + m_image + " " + m_mountPoint))
                return;
        }
        m_bMounted = true;
    }
    ~MountedImage() {
        if (m_bMounted) {
            [[maybe_unused]] const int status = std::system(("umount " + m_mountPoint).c_str());
        }
    }
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    bool Mounted() const { return m_bMounted; }
    const std::string& Reason() const { return m_reason; }
    std::string File(const std::string& name) const { return m_mountPoint + "/" + name; }
    const std::string& MountPoint() const { return m_mountPoint; }
    const std::string& Image() const { return m_image; }
    // Unmounts (flushing everything to the image); false on failure.
    bool Unmount() {
        if (m_bMounted && std::system(("umount " + m_mountPoint).c_str()) == 0)
            m_bMounted = false;
        return !m_bMounted;
    }

private:
    bool run(const std::string& command) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) == 0)
            return true;
        m_reason = "cannot run \"" + command + "\" on this machine";
        return false;
    }

    TempDir m_dir;
    std::string m_mountPoint;
    std::string m_image;
    std::string m_reason;
    bool m_bMounted = false;
};

// Skips the test, with the reason, when `image` could not be mounted.
#define SKIP_UNLESS_MOUNTED(image)                                                                                     \
    if (!(image).Mounted())                                                                                            \
    GTEST_SKIP() << (image).Reason()
