// SPDX-License-Identifier: GPL-3.0-or-later
// VanexaTracker reader: any bytes give one line (the install folder), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/stat.h>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "shell/InstallLocation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        setenv("XDG_CONFIG_HOME", ScratchFolder().c_str(), 1);
        mkdir(ConfigFolder().c_str(), 0700);
        return true;
    }();
    (void)ready;
    WriteWhole(InstallLocationPath(), std::string(reinterpret_cast<const char*>(data), size));
    try {
        const std::string folder = ReadInstallLocation();
        // LF, CR LF and a lone CR all end the line.
        if (folder.find_first_of("\r\n") != std::string::npos)
            PropertyBroken("the install folder holds a line break");
    } catch (const FileError&) {
        // Reported to the user by the caller.
    }
    return 0;
}
