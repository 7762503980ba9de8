// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one Fast pass of the shredding engine over an existing file, in place, without truncating,
// renaming or removing it, so that it can be timed against dd and GNU shred on the same file.
// Prints the peak resident memory to stderr to show that it does not grow with the file.
#include <cstdio>
#include <string>

#include <sys/resource.h>

#include "engine/PatternTable.h"
#include "engine/ShredFile.h"
#include "engine/ShredStatus.h"
#include "platform/Directory.h"
#include "platform/FileOps.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vanexa-bench-pass FILE\n");
        return 2;
    }
    const std::string path = argv[1];
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    PatternTable table;
    BuildPatternTable(table);
    ShredStatus status;
    IFileOps& ops = DefaultFileOps();
    int dirFd = -1;
    int fd = -1;
    FileStatus info;
    if (ops.OpenFolder(folder, dirFd) || ops.OpenFile(dirFd, FileNameOf(path), fd) || ops.Stat(fd, info)) {
        std::fprintf(stderr, "vanexa-bench-pass: cannot open %s\n", path.c_str());
        return 1;
    }
    if (auto error = WritePass(ops, status, fd, table.shortSet[0], info.length / kBlockSize)) {
        std::fprintf(stderr, "vanexa-bench-pass: %s\n", error.message().c_str());
        return 1;
    }
    ops.Close(fd);
    ops.Close(dirFd);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak RSS %ld KiB\n", usage.ru_maxrss);
    return 0;
}
