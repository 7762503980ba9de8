// SPDX-License-Identifier: GPL-3.0-or-later
// Programs: starting them, and the running one.
#include "platform/Executable.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include <unistd.h>

// access checks with the process's real user and group ids, and is_regular_file follows links; the
// error_code overload makes a failed stat give false rather than throw.
bool IsExecutableFile(const std::string& path) {
    std::error_code ec;
    return access(path.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(path, ec);
}

std::string OwnExecutablePath() {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no terminating null, and a result that fills the whole buffer may be cut
    // short, so that case also yields an empty path.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

void ExecProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execv needs a null-terminated array; the pointers point into `arguments`, which stays alive
    // across the call.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
}

bool RunningAsRoot() {
    return geteuid() == 0;
}
