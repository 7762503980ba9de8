// SPDX-License-Identifier: GPL-3.0-or-later
// One running instance takes every right-click run of a session: a later start hands its paths
// to it over a local socket in the user's runtime folder and ends. Who serves is settled by a
// lock beside the socket, held by the serving process for as long as it takes paths.
#pragma once

#include "platform/LocalSocket.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Where the instance of this session listens, and the lock that names it.
struct InstanceChannel {
    std::string socketPath;
    std::string lockPath;
};

// $XDG_RUNTIME_DIR/vanexa (created 0700, checked to be ours alone), with names that tell apart
// sessions of the same user: the display and the configuration folder, which decide where the
// windows appear and which settings apply. Nullopt, with `problem` set, when the runtime folder
// is not set or not private: then every start runs alone.
std::optional<InstanceChannel> SessionInstanceChannel(std::string& problem);

struct HandOverOutcome {
    enum class Kind {
        Delivered, // the running instance took the paths; this process has nothing left to do
        Serve,     // this process is the instance now: it holds `lock` and must listen on the channel
        Alone,     // no instance could be reached or become: run the paths without taking others'
    };
    Kind kind = Kind::Alone;
    InstanceLock lock;
    std::string socketPath; // where to listen, for Serve
};

// Delivers `paths` to the session's instance, or becomes it. Tries in turn to deliver and to take
// the lock; in between it waits a little, since an instance may be starting (it holds the lock
// but listens only a moment later) or ending (it has stopped listening and lets the lock go).
// Gives up after `patience` and answers Alone. Never needs a display.
HandOverOutcome HandOverOrServe(const InstanceChannel& channel, const std::vector<std::string>& paths,
                                std::chrono::milliseconds patience = std::chrono::seconds(20));
