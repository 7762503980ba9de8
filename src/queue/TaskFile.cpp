// Task files: begin line, three lines per job, end line without a line end.
#include "queue/TaskFile.h"

#include <optional>

#include "platform/FileError.h"
#include "platform/OwnFile.h"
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

} // namespace

void SaveTaskFile(const std::string& path, const std::vector<ShredJob>& jobs) {
    std::string text = std::string(kTaskBeginLine) + "\r\n";
    for (const auto& job : jobs)
        text += job.title + "\r\n" + std::to_string(job.level) + "\r\n" + job.path + "\r\n";
    text += kTaskEndLine;
    if (auto error = WriteOwnFile(path, text))
        throw FileError(path, error.value());
}

TaskFileLoad LoadTaskFile(const std::string& path, JobQueue& queue) {
    std::string text;
    if (auto error = ReadOwnFile(path, text))
        throw FileError(path, error.value());
    LineReader reader(text);
    if (reader.Next() != std::optional<std::string>(kTaskBeginLine))
        return TaskFileLoad::Invalid;
    queue.ResetQueue();
    while (auto title = reader.Next()) {
        if (*title == kTaskEndLine)
            break;
        auto levelLine = reader.Next();
        auto jobPath = reader.Next();
        if (!levelLine || !jobPath)
            break; // the file ends inside a record: keep the jobs read so far
        if (auto level = levelFromLine(*levelLine))
            queue.AddJob(*title, *level, 1, *jobPath);
    }
    return TaskFileLoad::Loaded;
}
