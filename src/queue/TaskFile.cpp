// SPDX-License-Identifier: GPL-3.0-or-later
// Task files: begin line, three lines per job, end line without a line end.
#include "queue/TaskFile.h"

#include <optional>

#include "platform/FileError.h"
#include "platform/OwnFile.h"
#include "platform/QuotedName.h"
#include "queue/JobQueue.h"

namespace {

// Lines end at LF; a CR before the LF is dropped. nullopt once the text is exhausted.
class LineReader {
public:
    explicit LineReader(const std::string& text) : m_text(text) {}
    std::optional<std::string> Next() {
        if (m_pos >= m_text.size())
            return std::nullopt;
        const auto end = m_text.find('\n', m_pos);
        std::string line = m_text.substr(m_pos, end == std::string::npos ? std::string::npos : end - m_pos);
        m_pos = end == std::string::npos ? m_text.size() : end + 1;
        if (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

private:
    const std::string& m_text;
    std::size_t m_pos = 0;
};

std::optional<int> levelFromLine(const std::string& line) {
    if (line == "0" || line == "1" || line == "2")
        return line[0] - '0';
    return std::nullopt;
}

bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

std::string FormatTaskFile(const std::vector<ShredJob>& jobs) {
    std::string text = std::string(kTaskBeginLine) + "\r\n";
    for (const auto& job : jobs)
        text += job.title + "\r\n" + std::to_string(job.level) + "\r\n" + job.path + "\r\n";
    text += kTaskEndLine;
    return text;
}

std::string UnsavableJob(const std::vector<ShredJob>& jobs) {
    for (const auto& job : jobs) {
        // The format has no escaping: a line break would split the record, and the lines after it
        // would load as jobs of their own, aimed wherever the name says.
        if (holdsLineBreak(job.path))
            return "The path " + QuoteName(job.path) + " holds a line break; a task file cannot hold it.";
        if (holdsLineBreak(job.title))
            return "The title " + QuoteName(job.title) + " holds a line break; a task file cannot hold it.";
        if (job.title == kTaskEndLine)
            return std::string("The title ") + kTaskEndLine + " would end the task file there.";
    }
    return {};
}

std::optional<std::vector<ShredJob>> ParseTaskFile(const std::string& text) {
    LineReader reader(text);
    if (reader.Next() != std::optional<std::string>(kTaskBeginLine))
        return std::nullopt;
    std::vector<ShredJob> jobs;
    while (auto title = reader.Next()) {
        if (*title == kTaskEndLine)
            break;
        auto levelLine = reader.Next();
        auto jobPath = reader.Next();
        if (!levelLine || !jobPath)
            break; // the file ends inside a record: keep the jobs read so far
        // A NUL would end the path where the system reads it, so the job would shred another
        // file than the one it names: such a record is dropped like one with a bad level.
        if (title->find('\0') != std::string::npos || jobPath->find('\0') != std::string::npos)
            continue;
        if (auto level = levelFromLine(*levelLine))
            jobs.emplace_back(*title, *jobPath, *level, 1);
    }
    return jobs;
}

void SaveTaskFile(const std::string& path, const std::vector<ShredJob>& jobs) {
    if (auto reason = UnsavableJob(jobs); !reason.empty())
        throw FileError(path, reason);
    if (auto error = WriteOwnFile(path, FormatTaskFile(jobs)))
        throw FileError(path, error.value());
}

TaskFileLoad LoadTaskFile(const std::string& path, JobQueue& queue) {
    std::string text;
    if (auto error = ReadOwnFile(path, text))
        throw FileError(path, error.value());
    auto jobs = ParseTaskFile(text);
    if (!jobs)
        return TaskFileLoad::Invalid;
    queue.ResetQueue();
    for (auto& job : *jobs)
        queue.AddJob(std::move(job));
    return TaskFileLoad::Loaded;
}
