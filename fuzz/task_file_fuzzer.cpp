// SPDX-License-Identifier: GPL-3.0-or-later
// Task-file reader: never crashes, refuses a file cut short, and what it reads and may save loads
// back as the same jobs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "queue/TaskFile.h"

namespace {

// Two job lists match only when they have the same length and, index by index, the same title,
// path, level and keepFlag; no other field of ShredJob is compared.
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
    const TaskFileContent content = ParseTaskFile(text);
    // Anything but a full load must come back empty, so a caller can never act on part of a
    // refused file.
    if (content.outcome != TaskFileLoad::Loaded) {
        if (!content.jobs.empty() || !content.dropped.empty())
            PropertyBroken("a refused file yields jobs or records");
        return 0;
    }
    // A load is only accepted if the end line appears somewhere in the input.
    if (text.find(kTaskEndLine) == std::string::npos)
        PropertyBroken("a file without its end line loads");
    for (const auto& job : content.jobs) {
        const int level = static_cast<int>(job.level);
        if (level < 0 || level > 2 || !job.keepFlag)
            PropertyBroken("a loaded job has a level outside 0..2 or does not keep its file");
        if (job.path.find('\0') != std::string::npos)
            PropertyBroken("a loaded path holds a NUL");
    }
    // Starting from 0 means record numbers must be positive and strictly rising: 1, 3, 4 passes,
    // while 3, 3 or a first record numbered 0 breaks the property.
    int previous = 0;
    for (const auto& record : content.dropped) {
        if (record.number <= previous || TaskRecordName(record).empty() || TaskRecordProblem(record).empty())
            PropertyBroken("a dropped record is not named in file order");
        previous = record.number;
    }
    // Jobs that FormatTaskFile cannot write skip the round trip; the run ends here without
    // failing.
    if (!UnsavableJob(content.jobs).empty())
        return 0;
    const std::string saved = FormatTaskFile(content.jobs);
    const auto again = ParseTaskFile(saved);
    // The saved text must load back whole, with nothing dropped and the same jobs in the same
    // order.
    if (again.outcome != TaskFileLoad::Loaded || !again.dropped.empty() || !sameJobs(again.jobs, content.jobs))
        PropertyBroken("save then load gives other jobs");
    // What we save, cut short anywhere, is refused whole: a cut path must not name another file.
    const std::size_t cut = size > 0 ? data[0] % saved.size() : saved.size() - 1;
    // The second cut comes from the first input byte: with data[0] = 200 and a saved text of 150
    // bytes, the prefix kept is 50 bytes; the other cut drops only the last byte.
    for (const std::size_t length : {saved.size() - 1, cut})
        if (ParseTaskFile(saved.substr(0, length)).outcome == TaskFileLoad::Loaded)
            PropertyBroken("a saved file cut short loads");
    return 0;
}
