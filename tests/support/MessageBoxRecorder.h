// SPDX-License-Identifier: GPL-3.0-or-later
// Answers every message box of the program for a test and keeps what was asked.
#pragma once

#include "framework/MessageBox.h"
#include "framework/Win32Ids.h"

#include <functional>
#include <string>
#include <vector>

// Installed from construction (or Start) until destruction (or Stop); boxes are answered with
// `answer` after `onBox`, when set, has seen them (a check box already set to `checkBoxAnswer`).
class MessageBoxRecorder {
public:
    MessageBoxRecorder() { Start(); }
    ~MessageBoxRecorder() { Stop(); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void Start(); // forgets the boxes seen so far and answers from now on
    void Stop();  // real boxes again

    int Count(const std::string& caption) const; // boxes seen with this caption

    std::vector<MessageBoxRequest> seen;
    int answer = IDOK;
    bool checkBoxAnswer = false; // the state a box's check box is left in ("Don't ask again")
    std::function<void(const MessageBoxRequest&)> onBox;
};
