// SPDX-License-Identifier: GPL-3.0-or-later
// rcm.cfg reader: any bytes in the file give settings in range, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/FileError.h"
#include "shell/RightClickSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = ScratchFolder();
    WriteWhole(folder + "/" + kRightClickFileName, std::string(reinterpret_cast<const char*>(data), size));
    try {
        const RightClickSettings settings = LoadRightClickSettings(folder);
        const int level = static_cast<int>(settings.level);
        if (level < 0 || level > 2)
            PropertyBroken("a level outside 0..2");
    } catch (const FileError&) {
        // Reported to the user by the caller; not a fault of the reader.
    }
    return 0;
}
