// SPDX-License-Identifier: GPL-3.0-or-later
// An engine whose workers never start, so a test sets the status itself and nothing races it.
#pragma once

#include <functional>

#include "engine/ShredEngine.h"

class NoThreadEngine : public ShredEngine {
public:
    using ShredEngine::ShredEngine;

protected:
    bool LaunchThread(std::function<void()>) override { return false; }
};
