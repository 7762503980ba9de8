// SPDX-License-Identifier: GPL-3.0-or-later
// A file-operations fake for the engine tests: passes calls on to the real POSIX operations,
// records them with the status seen at each call, and injects faults and short writes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/ShredStatus.h"
#include "platform/FileOps.h"

struct OpRecord {
    std::string op; // folder, probe, open, stat, statat, times, write, sync, truncate, rename, remove, close
    std::uint64_t offset = 0;
    std::uint64_t length = 0; // bytes asked for by a write
    std::size_t buffers = 0;  // iovecs of a write
    std::string bytes;        // bytes the write passed on (when kept)
    int progress = -1;        // status.progress when the call was made
    std::string statusText;   // status text when the call was made
    std::string from, to;     // rename / remove names
    std::error_code result;   // what a rename or remove returned
};

// Several workers may share one instance: calls are recorded in the order they are made. The
// records are read once the workers have ended; the settings below are set before they start.
class RecordingFileOps : public IFileOps {
public:
    explicit RecordingFileOps(ShredStatus* status = nullptr) : m_pStatus(status) {}

    // Fault injection: the `failOnCall`-th call (1-based) of `failOp` fails with `failWith`.
    std::string failOp;
    int failOnCall = 1;
    std::errc failWith = std::errc::io_error;
    std::size_t maxWrite = std::numeric_limits<std::size_t>::max(); // bytes per write call at most
    bool keepBytes = true;
    // Pretend the file has this length and swallow every write (for sizes a test cannot write).
    std::optional<std::uint64_t> fakeLength;
    std::function<void(const OpRecord&)> afterWrite; // e.g. press Abort during a chosen write
    // Read-back faults: flip the byte at this file offset in what a read returns (the disk
    // did not keep a write), or return this many bytes fewer than asked.
    std::optional<std::uint64_t> corruptReadAt;
    std::size_t readShortBy = 0;
    // Runs before every call is passed on (after it is recorded): makes a race land at an exact
    // point, e.g. swap a folder or a file between two calls.
    std::function<void(const OpRecord&)> beforeOp;

    // A deque: a worker fills in its own record while another one appends.
    std::deque<OpRecord> records;

    std::vector<OpRecord> Of(const std::string& op) const {
        const std::lock_guard lock(m_mutex);
        std::vector<OpRecord> out;
        for (const auto& r : records)
            if (r.op == op)
                out.push_back(r);
        return out;
    }
    std::vector<std::string> Ops() const {
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& r : records)
            out.push_back(r.op);
        return out;
    }

    std::error_code OpenFolder(const std::string& folder, int& dirFd) override {
        if (auto e = fault(record("folder")))
            return e;
        return real().OpenFolder(folder, dirFd);
    }
    std::error_code Probe(int dirFd, const std::string& name, int& fd) override {
        OpRecord& r = record("probe");
        r.from = name;
        if (auto e = fault(r))
            return e;
        return real().Probe(dirFd, name, fd);
    }
    std::error_code OpenFile(int dirFd, const std::string& name, int& fd) override {
        if (auto e = fault(record("open")))
            return e;
        return real().OpenFile(dirFd, name, fd);
    }
    std::error_code Stat(int fd, FileStatus& status) override {
        if (auto e = fault(record("stat")))
            return e;
        auto e = real().Stat(fd, status);
        if (fakeLength)
            status.length = *fakeLength;
        return e;
    }
    std::error_code StatAt(int dirFd, const std::string& name, FileStatus& status) override {
        OpRecord& r = record("statat");
        r.from = name;
        if (auto e = fault(r))
            return e;
        return real().StatAt(dirFd, name, status);
    }
    std::error_code SetTimes(int fd, const FileTimes& times) override {
        if (auto e = fault(record("times")))
            return e;
        return real().SetTimes(fd, times);
    }
    std::error_code WriteAt(int fd, std::uint64_t offset, std::span<const ConstBuffer> buffers,
                            std::size_t& written) override {
        OpRecord& r = record("write");
        r.offset = offset;
        r.buffers = buffers.size();
        std::vector<ConstBuffer> trimmed;
        std::size_t left = maxWrite;
        for (const auto& b : buffers) {
            r.length += b.size;
            if (left == 0)
                continue;
            const std::size_t size = std::min(left, b.size);
            trimmed.push_back({b.data, size});
            left -= size;
            if (keepBytes && !fakeLength)
                r.bytes.append(static_cast<const char*>(b.data), size); // what reaches the file
        }
        if (auto e = fault(r)) {
            written = 0;
            return e;
        }
        std::error_code e;
        if (fakeLength) {
            written = 0;
            for (const auto& b : trimmed)
                written += b.size;
        } else {
            e = real().WriteAt(fd, offset, trimmed, written);
        }
        if (afterWrite) {
            const OpRecord copy = r; // the callback may record no more calls, but keep it safe
            afterWrite(copy);
        }
        return e;
    }
    std::error_code SyncData(int fd) override {
        if (auto e = fault(record("sync")))
            return e;
        return real().SyncData(fd);
    }
    std::error_code ReadUncached(int fd, std::uint64_t offset, void* buffer, std::size_t size,
                                 std::size_t& read) override {
        OpRecord& r = record("read");
        r.offset = offset;
        r.length = size;
        read = 0;
        if (auto e = fault(r))
            return e;
        auto e = real().ReadUncached(fd, offset, buffer, size, read);
        if (!e && corruptReadAt && *corruptReadAt >= offset && *corruptReadAt < offset + read)
            static_cast<unsigned char*>(buffer)[*corruptReadAt - offset] ^= 0x01;
        read -= std::min(read, readShortBy);
        r.bytes = std::to_string(read); // bytes returned
        return e;
    }
    std::error_code Truncate(int fd, std::uint64_t length) override {
        OpRecord& r = record("truncate");
        r.length = length;
        if (auto e = fault(r))
            return e;
        return real().Truncate(fd, length);
    }
    std::error_code RenameNoReplace(int dirFd, const std::string& from, const std::string& to) override {
        OpRecord& r = record("rename");
        r.from = from;
        r.to = to;
        if (auto e = fault(r))
            return r.result = e;
        return r.result = real().RenameNoReplace(dirFd, from, to);
    }
    std::error_code Remove(int dirFd, const std::string& name) override {
        OpRecord& r = record("remove");
        r.from = name;
        if (auto e = fault(r))
            return r.result = e;
        return r.result = real().Remove(dirFd, name);
    }
    std::error_code Close(int fd) override {
        record("close");
        return real().Close(fd);
    }

private:
    static IFileOps& real() { return DefaultFileOps(); }

    OpRecord& record(const char* op) {
        OpRecord r;
        r.op = op;
        if (m_pStatus) {
            r.progress = m_pStatus->progress.load();
            r.statusText = m_pStatus->GetStatusText();
        }
        OpRecord* recorded = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            recorded = &records.emplace_back(std::move(r));
        }
        // Unlocked: the callback may look at the records itself.
        if (beforeOp) {
            const OpRecord copy = *recorded;
            beforeOp(copy);
        }
        return *recorded;
    }

    std::error_code fault(const OpRecord& r) {
        if (r.op != failOp)
            return {};
        const std::lock_guard lock(m_mutex);
        return ++m_nCalls == failOnCall ? std::make_error_code(failWith) : std::error_code{};
    }

    ShredStatus* m_pStatus;
    mutable std::mutex m_mutex;
    int m_nCalls = 0;
};
