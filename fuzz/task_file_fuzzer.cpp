// SPDX-License-Identifier: GPL-3.0-or-later
// Task-file reader: never crashes, and what it reads and may save loads back as the same jobs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "queue/TaskFile.h"

namespace {

bool sameJobs(const std::vector<ShredJob>& a, const std::vector<ShredJob>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].title != b[i].title || a[i].path != b[i].path || a[i].level != b[i].level ||
            a[i].keepFlag != b[i].keepFlag)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto jobs = ParseTaskFile(text);
    if (!jobs)
        return 0;
    for (const auto& job : *jobs) {
        if (job.level < 0 || job.level > 2 || job.keepFlag != 1)
            PropertyBroken("a loaded job has a level outside 0..2 or does not keep its file");
        if (job.path.find('\0') != std::string::npos)
            PropertyBroken("a loaded path holds a NUL");
    }
    if (!UnsavableJob(*jobs).empty())
        return 0;
    const auto again = ParseTaskFile(FormatTaskFile(*jobs));
    if (!again || !sameJobs(*again, *jobs))
        PropertyBroken("save then load gives other jobs");
    return 0;
}
