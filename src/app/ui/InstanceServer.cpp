// SPDX-License-Identifier: GPL-3.0-or-later
// The listening side of the single running instance.
#include "app/ui/InstanceServer.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <utility>

InstanceServer::InstanceServer(InstanceLock lock, Receiver receiver, QObject* parent)
    : QObject(parent), m_lock(std::move(lock)), m_receiver(std::move(receiver)) {}

InstanceServer::~InstanceServer() {
    Close();
}

bool InstanceServer::Listen(const std::string& socketPath) {
    const QString path = QString::fromStdString(socketPath);
    QLocalServer::removeServer(path);
    m_pServer = std::make_unique<QLocalServer>();
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer.get(), &QLocalServer::newConnection, this, &InstanceServer::onNewConnection);
    if (!m_pServer->listen(path)) {
        m_pServer.reset();
        return false;
    }
    return true;
}

bool InstanceServer::Listening() const {
    return m_pServer && m_pServer->isListening();
}

void InstanceServer::Close() {
    if (m_pServer) {
        // Closing removes the socket file; the connections it handed out are dropped unanswered.
        for (QLocalSocket* socket : m_pServer->findChildren<QLocalSocket*>())
            socket->abort();
        m_pServer->close();
        m_pServer.reset();
    }
    m_lock.Release();
}

void InstanceServer::onNewConnection() {
    while (QLocalSocket* socket = m_pServer ? m_pServer->nextPendingConnection() : nullptr) {
        // Whoever may reach the socket, only this user may hand us files to destroy.
        if (!PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_readers[socket];
        connect(socket, &QObject::destroyed, this, [this, socket] { m_readers.erase(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        onReadable(socket); // bytes may have come with the connection
    }
}

void InstanceServer::onReadable(QLocalSocket* socket) {
    const auto found = m_readers.find(socket);
    if (found == m_readers.end() || found->second.GetState() != HandOverReader::State::Incomplete)
        return;
    HandOverReader& reader = found->second;
    const QByteArray bytes = socket->readAll();
    const HandOverReader::State state =
        reader.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (state == HandOverReader::State::Incomplete)
        return;
    if (state == HandOverReader::State::Complete && m_pServer && m_receiver && m_receiver(reader.Paths())) {
        const char answer = kHandOverTaken;
        socket->write(&answer, 1);
        socket->flush();
        socket->disconnectFromServer();
        return;
    }
    socket->abort();
}
