// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-over message (exact bytes for hostile names, refusal of malformed ones) and the
// settling of which start serves the session: stale sockets, a busy starter, simultaneous starts.
#include "app/HandOver.h"
#include "app/SingleInstance.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Paths = std::vector<std::string>;

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Names a file manager can hand over: every byte but NUL, markers and option-like words, names
// that are not UTF-8, and lengths on both sides of the limits of other encodings.
const Paths kHostile = {
    "/home/u/plain.txt",
    "",
    "/a b/  two  spaces  ",
    "/new\nline/and\rcarriage\r\n",
    "-vnxa",
    "/x/-vnxa /y",
    "--program=/bin/sh",
    std::string("/bytes/\x01\x02\x7f\x80\xfe\xff", 13),
    "/latin1/caf\xe9",
    "/utf8/\xc3\xa9t\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x94\xa5",
    "/quotes/'\"`$(rm -rf ~)`;|&<>*?[]{}\\",
    "/percent/%20%%%F%u",
    "/tab\there",
    std::string(4096, 'n'),
    "/" + std::string(70000, 'L'),
};

HandOverReader::State feedInPieces(HandOverReader& reader, const std::string& message, std::size_t piece) {
    HandOverReader::State state = HandOverReader::State::Incomplete;
    for (std::size_t at = 0; at < message.size(); at += piece)
        state = reader.Feed(std::string_view(message).substr(at, piece));
    return state;
}

TEST(HandOverMessage, HostilePathsArriveByteForByteHoweverTheStreamIsCut) {
    const std::string message = EncodeHandOver(kHostile);
    ASSERT_FALSE(message.empty());
    for (const std::size_t piece : {message.size(), std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        HandOverReader reader;
        ASSERT_EQ(feedInPieces(reader, message, piece), HandOverReader::State::Complete) << piece;
        EXPECT_EQ(reader.Paths(), kHostile) << piece;
        // Done means done: the end of the stream changes nothing, a later byte is refused.
        EXPECT_EQ(reader.Finish(), HandOverReader::State::Complete);
    }
    HandOverReader reader;
    EXPECT_EQ(reader.Feed(message + "x"), HandOverReader::State::Malformed);

    // No paths at all is a message too.
    HandOverReader empty;
    EXPECT_EQ(empty.Feed(EncodeHandOver({})), HandOverReader::State::Complete);
    EXPECT_TRUE(empty.Paths().empty());
}

TEST(HandOverMessage, PathsThatCannotTravelAreNotEncoded) {
    EXPECT_EQ(EncodeHandOver({"/ok", std::string("/nul\0inside", 11)}), "");
    EXPECT_EQ(EncodeHandOver({std::string(kHandOverMaxPathBytes + 1, 'x')}), "");
    EXPECT_NE(EncodeHandOver({std::string(kHandOverMaxPathBytes, 'x')}), "");
}

std::string number(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    return out;
}

TEST(HandOverMessage, MalformedMessagesAreRefusedWhole) {
    const std::string header("VNXA\x01", 5);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"another program's bytes", "GET / HTTP/1.0\r\n\r\n"},
        {"another version", std::string("VNXA\x02", 5) + number(0)},
        {"a count no message of the limit can hold", header + number(0xffffffffu)},
        {"a path over the limit", header + number(1) + number(kHandOverMaxPathBytes + 1)},
        {"a NUL inside a path", header + number(1) + number(4) + std::string("/a\0b", 4)},
        {"more paths than counted", header + number(1) + number(2) + "/a" + number(2) + "/b"},
    };
    for (const Case& c : cases) {
        HandOverReader reader;
        reader.Feed(c.bytes);
        EXPECT_EQ(reader.Finish(), HandOverReader::State::Malformed) << c.what;
    }
    // A sender that stops half way has said nothing.
    const std::string whole = EncodeHandOver({"/one", "/two"});
    HandOverReader cut;
    EXPECT_EQ(cut.Feed(whole.substr(0, whole.size() - 1)), HandOverReader::State::Incomplete);
    EXPECT_EQ(cut.Finish(), HandOverReader::State::Malformed);
}

// ---- which start serves ----

// A listener as the serving instance runs one: reads one message per connection and answers it.
class TestListener {
public:
    explicit TestListener(const std::string& path) {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        unlink(path.c_str());
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
        EXPECT_EQ(listen(m_fd, 64), 0);
        m_thread = std::thread([this] { serve(); });
    }
    ~TestListener() {
        m_stop = true;
        m_thread.join();
        close(m_fd);
    }
    Paths Received() {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void serve() {
        while (!m_stop) {
            pollfd entry{m_fd, POLLIN, 0};
            if (poll(&entry, 1, 20) <= 0)
                continue;
            const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            HandOverReader reader;
            char buffer[4096];
            while (reader.GetState() == HandOverReader::State::Incomplete) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            }
            if (reader.GetState() == HandOverReader::State::Complete) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_received.insert(m_received.end(), reader.Paths().begin(), reader.Paths().end());
                }
                EXPECT_EQ(write(client, &kHandOverTaken, 1), 1);
            }
            close(client);
        }
    }
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    Paths m_received;
};

class InstanceElection : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(EnsurePrivateFolder(folder)); }
    TempDir root;
    std::string folder = root.File("vanexa");
    InstanceChannel channel{folder + "/instance.socket", folder + "/instance.lock"};
};

TEST_F(InstanceElection, TheFolderMustBeThisUsersAlone) {
    EXPECT_EQ(ModeOf(folder), 0700u);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(EnsurePrivateFolder(folder), std::errc::operation_not_permitted);
    const std::string link = root.File("link");
    ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
    EXPECT_TRUE(EnsurePrivateFolder(link)); // a link is never taken for the folder
}

TEST_F(InstanceElection, AStaleSocketOfACrashedInstanceIsNoObstacle) {
    // A socket file nobody listens on any more, as a killed instance leaves it.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, channel.socketPath.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(listen(fd, 1), 0);
        close(fd);
    }
    HandOverOutcome outcome = HandOverOrServe(channel, {"/a"}, std::chrono::seconds(5));
    EXPECT_EQ(outcome.kind, HandOverOutcome::Kind::Serve);
    EXPECT_TRUE(outcome.lock.Held());
    EXPECT_EQ(outcome.socketPath, channel.socketPath);

    // While it holds the lock and does not listen yet, a second start waits for it and, when it
    // never comes, runs alone rather than losing its paths.
    HandOverOutcome second = HandOverOrServe(channel, {"/b"}, std::chrono::milliseconds(300));
    EXPECT_EQ(second.kind, HandOverOutcome::Kind::Alone);
    EXPECT_FALSE(second.lock.Held());

    // Once it listens, the second start delivers.
    TestListener listener(channel.socketPath);
    EXPECT_EQ(HandOverOrServe(channel, {"/b"}, std::chrono::seconds(5)).kind, HandOverOutcome::Kind::Delivered);
    EXPECT_EQ(listener.Received(), Paths{"/b"});
}

// Starts that come at the same moment, none finding an instance: one serves, every other one
// delivers to it, and no path is lost, whatever the order the kernel picks.
TEST_F(InstanceElection, SimultaneousStartsConvergeOnOneServer) {
    constexpr int kStarts = 8;
    for (int round = 0; round < 5; ++round) {
        std::atomic<int> ready{0};
        std::vector<HandOverOutcome> outcomes(kStarts);
        std::unique_ptr<TestListener> listener;
        std::mutex listenerMutex;
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.emplace_back([&, i] {
                ++ready;
                while (ready < kStarts) {
                }
                outcomes[static_cast<std::size_t>(i)] =
                    HandOverOrServe(channel, {"/round" + std::to_string(round) + "/start" + std::to_string(i)});
                if (outcomes[static_cast<std::size_t>(i)].kind == HandOverOutcome::Kind::Serve) {
                    // The winner listens a moment later, as a real start does after its set-up.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    const std::lock_guard lock(listenerMutex);
                    listener = std::make_unique<TestListener>(channel.socketPath);
                }
            });
        }
        for (std::thread& t : starts)
            t.join();
        int serving = 0;
        std::set<std::string> all;
        for (int i = 0; i < kStarts; ++i) {
            const HandOverOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
            EXPECT_NE(outcome.kind, HandOverOutcome::Kind::Alone) << "round " << round << " start " << i;
            if (outcome.kind == HandOverOutcome::Kind::Serve) {
                ++serving;
                all.insert("/round" + std::to_string(round) + "/start" + std::to_string(i));
            }
        }
        EXPECT_EQ(serving, 1) << "round " << round;
        ASSERT_TRUE(listener);
        for (const std::string& path : listener->Received())
            EXPECT_TRUE(all.insert(path).second) << path << " delivered twice";
        EXPECT_EQ(all.size(), static_cast<std::size_t>(kStarts)) << "round " << round;
        // The instance ends: its lock goes with it, and the next round starts from nothing.
        listener.reset();
        outcomes.clear();
        unlink(channel.socketPath.c_str());
    }
}

} // namespace
