// SPDX-License-Identifier: GPL-3.0-or-later
// vanexa-shred run as a child process with its output captured, for the command-line tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FileBytes.h"
#include "support/TempDir.h"

struct ShredRun {
    int status = -1; // exit status, or -1 when killed by a signal
    std::string out;
    std::string err;
};

// Runs vanexa-shred with `args`, storage warnings on unless `warnings` is false; `whileRunning`
// (if any) is called with the child's pid. `io` holds the captured output; standard output goes to
// `stdoutTo` instead when given (run.out is then empty). With `asUser` (root only) it runs as that
// user and group; status 126 means the switch failed. `environment` (if any) is called in the
// child before the program starts, to set or unset its variables.
inline ShredRun RunShred(const TempDir& io, const std::vector<std::string>& args, bool warnings = true,
                         const std::function<void(pid_t)>& whileRunning = {}, const char* stdoutTo = nullptr,
                         std::optional<uid_t> asUser = std::nullopt, const std::function<void()>& environment = {}) {
    const std::string outPath = io.File("stdout"), errPath = io.File("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = stdoutTo ? open(stdoutTo, O_WRONLY) : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        if (warnings)
            unsetenv("VANEXA_STORAGE_WARNINGS");
        if (environment)
            environment();
        if (asUser && (setgroups(0, nullptr) != 0 || setgid(*asUser) != 0 || setuid(*asUser) != 0))
            _exit(126);
        std::vector<char*> argv{const_cast<char*>(VANEXA_SHRED_PATH)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (whileRunning)
        whileRunning(pid);
    int status = 0;
    waitpid(pid, &status, 0);
    ShredRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = stdoutTo ? std::string() : ReadFile(outPath);
    run.err = ReadFile(errPath);
    return run;
}
