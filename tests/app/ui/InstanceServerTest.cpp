// SPDX-License-Identifier: GPL-3.0-or-later
// The listening side of the single instance over a real socket: exact paths from this user, a
// refusal the sender can tell, the lock and the socket gone after Close, and nothing at all taken
// from a process of another user, even one that can reach the socket.
#include "support/QtTestMain.h"

#include "app/HandOver.h"
#include "app/ui/InstanceServer.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <thread>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Paths = std::vector<std::string>;

// Sends from a thread of its own while the test's event loop serves; the outcome once done.
struct Sender {
    Sender(const std::string& socket, const Paths& paths) {
        thread = std::thread([this, socket, message = EncodeHandOver(paths)] {
            result = SendLocalMessage(socket, message, std::chrono::seconds(10), answer);
            done = true;
        });
    }
    ~Sender() { thread.join(); }
    std::thread thread;
    std::atomic<bool> done{false};
    LocalSendResult result = LocalSendResult::NoAnswer;
    char answer = 0;
};

// A hostile client that checks nothing about the listener: connects, sends a well-formed message
// naming `victim`, prints how many bytes of answer came (0: the connection was dropped, which the
// listener may do before the message is all sent).
constexpr const char* kRawClient = R"(
import socket, struct, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[1])
p = sys.argv[2].encode()
s.settimeout(10)
try:
    s.sendall(b'VNXA\x01' + struct.pack('<I', 1) + struct.pack('<I', len(p)) + p)
    print(len(s.recv(1)))
except OSError:
    print(0)
)";

} // namespace

class InstanceServerTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::string m_socket;
    std::string m_lock;

    InstanceLock takeLock() {
        std::error_code error;
        InstanceLock lock(m_lock, error);
        return lock;
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_socket = m_dir.filePath(QStringLiteral("instance.socket")).toStdString();
        m_lock = m_dir.filePath(QStringLiteral("instance.lock")).toStdString();
    }

    void thisUsersPathsArriveExactlyAndAreAnswered() {
        Paths received;
        InstanceServer server(takeLock(), [&](Paths paths) {
            received = std::move(paths);
            return true;
        });
        QVERIFY(server.Listen(m_socket));
        const Paths sent = {"/a b/  c", "/new\nline", std::string("/\xff\xfe", 3), "-vnxa", ""};
        {
            Sender sender(m_socket, sent);
            QTRY_VERIFY_WITH_TIMEOUT(sender.done, 15000);
            QCOMPARE(sender.result, LocalSendResult::Answered);
            QCOMPARE(sender.answer, kHandOverTaken);
        }
        QCOMPARE(received, sent);
    }

    void refusedPathsLeaveTheSenderWithoutAnswer() {
        int calls = 0;
        InstanceServer server(takeLock(), [&](Paths) {
            ++calls;
            return false;
        });
        QVERIFY(server.Listen(m_socket));
        Sender sender(m_socket, {"/x"});
        QTRY_VERIFY_WITH_TIMEOUT(sender.done, 15000);
        QCOMPARE(sender.result, LocalSendResult::NoAnswer);
        QCOMPARE(calls, 1);
    }

    // A socket file left by a crashed instance is replaced; Close removes the socket and lets the
    // lock go, so that the next start finds no listener and may serve itself.
    void listenReplacesAStaleSocketAndCloseLetsGo() {
        {
            // What a killed instance leaves: the socket file, nobody listening.
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, m_socket.c_str(), sizeof address.sun_path - 1);
            QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            close(fd);
            char answer = 0;
            QCOMPARE(SendLocalMessage(m_socket, EncodeHandOver({"/x"}), std::chrono::seconds(2), answer),
                     LocalSendResult::NoListener);
        }
        InstanceServer server(takeLock(), [](Paths) { return true; });
        QVERIFY(server.Listen(m_socket));
        std::error_code error;
        QVERIFY(!InstanceLock(m_lock, error).Held());
        server.Close();
        QVERIFY(!std::filesystem::exists(m_socket));
        QVERIFY(InstanceLock(m_lock, error).Held());
        char answer = 0;
        QCOMPARE(SendLocalMessage(m_socket, EncodeHandOver({"/x"}), std::chrono::seconds(2), answer),
                 LocalSendResult::NoListener);
    }

    // Only a socket file is ever replaced or removed: a plain file where the socket belongs stops
    // the server from listening, and one put in the socket's place while it listens stays.
    void noFileButTheServersOwnSocketIsRemoved() {
        const auto write = [](const std::string& path) {
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        };
        write(m_socket);
        {
            InstanceServer server(takeLock(), [](Paths) { return true; });
            QVERIFY(!server.Listen(m_socket));
            QVERIFY(!server.Listening());
        }
        QVERIFY(std::filesystem::is_regular_file(m_socket));
        QVERIFY(QFile::remove(QString::fromStdString(m_socket)));

        InstanceServer server(takeLock(), [](Paths) { return true; });
        QVERIFY(server.Listen(m_socket));
        QVERIFY(std::filesystem::is_socket(m_socket));
        const std::string other = m_socket + ".new";
        write(other);
        std::filesystem::rename(other, m_socket);
        server.Close();
        QVERIFY(std::filesystem::is_regular_file(m_socket));
        QVERIFY(QFile::remove(QString::fromStdString(m_socket)));
    }

    // Root runs the test; the hostile client runs as nobody and can reach the socket (its folder
    // and the socket opened to all for this test). It gets no answer and the receiver is never
    // called; the same client run as the owner is answered, so the refusal is the peer check's.
    void anotherUsersProcessIsRefused() {
        if (geteuid() != 0)
            QSKIP("needs root to run a client as another user");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        // The system's own, which another user may run (not one from root's home).
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"),
                                                              {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
        if (setpriv.isEmpty() || python.isEmpty())
            QSKIP("needs setpriv and python3");
        Paths received;
        InstanceServer server(takeLock(), [&](Paths paths) {
            received.insert(received.end(), paths.begin(), paths.end());
            return true;
        });
        QVERIFY(server.Listen(m_socket));
        namespace fs = std::filesystem;
        fs::permissions(m_dir.path().toStdString(),
                        fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        fs::permissions(m_socket, fs::perms::all);

        const auto run = [&](const QStringList& prefix, const QString& victim) {
            QProcess client;
            QStringList arguments = prefix;
            arguments << python << QStringLiteral("-c") << QString::fromLatin1(kRawClient)
                      << QString::fromStdString(m_socket) << victim;
            client.start(arguments.takeFirst(), arguments);
            [&] { QTRY_VERIFY_WITH_TIMEOUT(client.state() == QProcess::NotRunning, 20000); }();
            return QString::fromUtf8(client.readAllStandardOutput()).trimmed() +
                   QString::fromUtf8(client.readAllStandardError());
        };
        const QString asNobody = run({setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                      QStringLiteral("--clear-groups")},
                                     QStringLiteral("/victim/of/nobody"));
        QCOMPARE(asNobody, QStringLiteral("0"));
        QVERIFY(received.empty());
        const QString asOwner = run({setpriv, QStringLiteral("--reuid=0")}, QStringLiteral("/owner/file"));
        QCOMPARE(asOwner, QStringLiteral("1"));
        QCOMPARE(received, Paths{"/owner/file"});
    }
};

VANEXA_QTEST_MAIN(InstanceServerTest)
#include "InstanceServerTest.moc"
