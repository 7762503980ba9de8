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

std::optional<WipeLevel> levelFromLine(const std::string& line) {
    if (line == "0" || line == "1" || line == "2")
        return WipeLevelFromInt(line[0] - '0');
    return std::nullopt;
}

bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

std::string FormatTaskFile(const std::vector<ShredJob>& jobs) {
    std::string text = std::string(kTaskBeginLine) + "\r\n";
    for (const auto& job : jobs)
        text += job.title + "\r\n" + std::to_string(static_cast<int>(job.level)) + "\r\n" + job.path + "\r\n";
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

TaskFileContent ParseTaskFile(const std::string& text) {
    TaskFileContent content;
    LineReader reader(text);
    if (reader.Next() != std::optional<std::string>(kTaskBeginLine)) {
        content.outcome = TaskFileLoad::NoBeginLine;
        return content;
    }
    for (int number = 1;; ++number) {
        auto title = reader.Next();
        if (title && *title == kTaskEndLine)
            return content;
        auto levelLine = reader.Next();
        auto jobPath = reader.Next();
        // No end line: the file was cut short, and its last line may be a cut path naming another
        // file ("/home/u/thesis" out of "/home/u/thesis-draft.odt"), so none of it is run.
        if (!title || !levelLine || !jobPath)
            return TaskFileContent{TaskFileLoad::NoEndLine, {}, {}};
        std::optional<TaskRecordFault> fault;
        const auto level = levelFromLine(*levelLine);
        // A NUL would end the path where the system reads it, so the job would shred another
        // file than the one it names.
        if (jobPath->find('\0') != std::string::npos)
            fault = TaskRecordFault::NulInPath;
        else if (title->find('\0') != std::string::npos)
            fault = TaskRecordFault::NulInTitle;
        else if (!level)
            fault = TaskRecordFault::BadLevel;
        if (fault)
            content.dropped.push_back({number, std::move(*title), std::move(*levelLine), std::move(*jobPath), *fault});
        else
            content.jobs.emplace_back(std::move(*title), std::move(*jobPath), *level, true);
    }
}

std::string TaskFileProblem(TaskFileLoad outcome) {
    switch (outcome) {
    case TaskFileLoad::Loaded:
        return {};
    case TaskFileLoad::NoBeginLine:
        return std::string("its first line is not ") + kTaskBeginLine;
    case TaskFileLoad::NoEndLine:
        return "it ends before its end line, so it is cut short";
    }
    return {};
}

std::string TaskRecordName(const DroppedTaskRecord& record) {
    return std::to_string(record.number) + " (" + QuoteName(record.title) + ") " + QuoteName(record.path);
}

std::string TaskRecordProblem(const DroppedTaskRecord& record) {
    switch (record.fault) {
    case TaskRecordFault::BadLevel:
        return "the level line \"" + QuoteName(record.levelLine) + "\" is not 0, 1 or 2";
    case TaskRecordFault::NulInTitle:
        return "the title holds a NUL byte";
    case TaskRecordFault::NulInPath:
        return "the path holds a NUL byte, so it would reach another file than it names";
    }
    return {};
}

void SaveTaskFile(const std::string& path, const std::vector<ShredJob>& jobs) {
    if (auto reason = UnsavableJob(jobs); !reason.empty())
        throw FileError(path, reason);
    if (auto error = WriteOwnFile(path, FormatTaskFile(jobs)))
        throw FileError(path, error.value());
}

TaskFileLoadResult LoadTaskFile(const std::string& path, JobQueue& queue) {
    std::string text;
    if (auto error = ReadOwnFile(path, text))
        throw FileError(path, error.value());
    TaskFileContent content = ParseTaskFile(text);
    if (content.outcome != TaskFileLoad::Loaded)
        return {content.outcome, {}};
    queue.ResetQueue();
    for (auto& job : content.jobs)
        queue.AddJob(std::move(job));
    return {TaskFileLoad::Loaded, std::move(content.dropped)};
}
