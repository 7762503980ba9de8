// SPDX-License-Identifier: GPL-3.0-or-later
// The listening side of the single running instance, on the event loop's own socket watch (no
// network library is loaded for it).
#include "app/ui/InstanceServer.h"

#include <QSocketNotifier>

#include <array>
#include <utility>

namespace {

// Stops watching and lets the notifier go once its signal has returned: it may be the one that
// called.
void retire(std::unique_ptr<QSocketNotifier>& notifier) {
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
}

} // namespace

InstanceServer::InstanceServer(InstanceLock lock, Receiver receiver, QObject* parent)
    : QObject(parent), m_lock(std::move(lock)), m_receiver(std::move(receiver)) {}

InstanceServer::~InstanceServer() {
    Close();
}

bool InstanceServer::Listen(const std::string& socketPath) {
    stopListening();
    std::error_code error;
    m_listener.emplace(socketPath, error);
    if (error) {
        m_listener.reset();
        return false;
    }
    m_pListenNotifier = std::make_unique<QSocketNotifier>(m_listener->Fd(), QSocketNotifier::Read);
    connect(m_pListenNotifier.get(), &QSocketNotifier::activated, this, [this] { onConnecting(); });
    return true;
}

bool InstanceServer::Listening() const {
    return m_listener.has_value();
}

void InstanceServer::Close() {
    stopListening();
    m_lock.Release();
}

void InstanceServer::stopListening() {
    // The socket file goes first, so no start connects to a server that will not answer.
    retire(m_pListenNotifier);
    m_listener.reset();
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
}

void InstanceServer::onConnecting() {
    while (m_listener) {
        UniqueFd fd = m_listener->Accept();
        if (!fd)
            return;
        // Whoever may reach the socket, only this user may hand us files to destroy.
        if (!PeerIsThisUser(fd.get()))
            continue;
        const int key = fd.get();
        Connection& connection = m_connections[key];
        connection.fd = std::move(fd);
        connection.notifier = std::make_unique<QSocketNotifier>(key, QSocketNotifier::Read);
        connect(connection.notifier.get(), &QSocketNotifier::activated, this, [this, key] { onReadable(key); });
        onReadable(key); // bytes may have come with the connection
    }
}

void InstanceServer::onReadable(int fd) {
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    HandOverReader& reader = found->second.reader;
    HandOverReader::State state = reader.GetState();
    std::array<char, 64 * 1024> buffer{};
    while (state == HandOverReader::State::Incomplete) {
        const LocalRead read = ReadLocal(fd, buffer);
        if (read.wouldBlock)
            return; // the rest comes later
        // Nothing read: the sender closed, or the connection failed.
        state = read.bytes > 0 ? reader.Feed(std::string_view(buffer.data(), read.bytes)) : reader.Finish();
    }
    const bool taken =
        state == HandOverReader::State::Complete && m_listener && m_receiver && m_receiver(reader.Paths());
    // The receiver may have closed the server, and the connection with it.
    if (taken && m_connections.count(fd) != 0)
        SendLocalByte(fd, kHandOverTaken);
    drop(fd);
}

void InstanceServer::drop(int fd) {
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    retire(found->second.notifier);
    m_connections.erase(found);
}
