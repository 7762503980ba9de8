// SPDX-License-Identifier: GPL-3.0-or-later
// The listening side of the single running instance: takes the paths that later right-click
// starts of the session hand over, from this user only, and answers once they are ours.
#pragma once

#include "app/HandOver.h"
#include "platform/LocalSocket.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

class InstanceServer : public QObject {
    Q_OBJECT
public:
    // Called on the UI thread with each complete message; returns true when the paths are taken
    // (the sender is then told so and ends), false to refuse them (the sender tries again and
    // may become the instance itself).
    using Receiver = std::function<bool(std::vector<std::string> paths)>;

    // `lock` is the instance lock this process won; it is kept until Close.
    InstanceServer(InstanceLock lock, Receiver receiver, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on `socketPath`, replacing a socket file left by an instance that ended without
    // removing it (the lock proves no instance lives there). False when listening fails.
    bool Listen(const std::string& socketPath);

    // Stops taking paths: the socket file goes, connections not yet answered are dropped (their
    // senders try again), then the lock is let go so that the next start can serve. Idempotent.
    void Close();
    // Takes the starts already waiting on the socket now, without waiting for the event loop.
    void TakeWaiting() { onConnecting(); }
    bool Listening() const;

private:
    // One sender's connection, read as its bytes come.
    struct Connection {
        UniqueFd fd;
        std::unique_ptr<QSocketNotifier> notifier;
        HandOverReader reader;
    };

    void stopListening();
    void onConnecting();
    void onReadable(int fd);
    void drop(int fd);

    InstanceLock m_lock;
    Receiver m_receiver;
    std::optional<LocalListener> m_listener;
    std::unique_ptr<QSocketNotifier> m_pListenNotifier;
    std::map<int, Connection> m_connections;
};
