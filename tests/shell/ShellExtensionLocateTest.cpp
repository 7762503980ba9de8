// SPDX-License-Identifier: GPL-3.0-or-later
// Finding vanexa-shell-extension from the desktop program's folder.
#include "shell/ShellExtension.h"

#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

void makeProgram(const std::string& path, unsigned mode) {
    WriteBytes(path, "#!/bin/sh\n");
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
}

TEST(ShellExtensionLocate, NextToTheProgramElseInTheLibexecFolderOfThePrefix) {
    TempDir root;
    // Install layout: prefix/bin/vanexa and prefix/libexec/vanexa/vanexa-shell-extension.
    std::filesystem::create_directories(root.File("prefix/bin"));
    EXPECT_EQ(FindShellExtension(root.File("prefix/bin")), "");
    makeProgram(root.File("prefix/libexec/vanexa/vanexa-shell-extension"), 0755);
    EXPECT_EQ(FindShellExtension(root.File("prefix/bin")), root.File("prefix/libexec/vanexa/vanexa-shell-extension"));

    // Build tree: the one next to the program wins.
    makeProgram(root.File("prefix/bin/vanexa-shell-extension"), 0755);
    EXPECT_EQ(FindShellExtension(root.File("prefix/bin")), root.File("prefix/bin/vanexa-shell-extension"));

    // A file that cannot be run is no extension.
    makeProgram(root.File("other/vanexa-shell-extension"), 0644);
    EXPECT_EQ(FindShellExtension(root.File("other")), "");
}

} // namespace
