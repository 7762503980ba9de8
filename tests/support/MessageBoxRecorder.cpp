// SPDX-License-Identifier: GPL-3.0-or-later
// Answers every message box of the program for a test and keeps what was asked.
#include "support/MessageBoxRecorder.h"

void MessageBoxRecorder::Start() {
    seen.clear();
    SetMessageBoxResponder([this](MessageBoxRequest& request) {
        if (!request.checkBoxText.empty())
            request.checked = checkBoxAnswer;
        seen.push_back(request);
        if (onBox)
            onBox(request);
        return answer;
    });
}

void MessageBoxRecorder::Stop() {
    SetMessageBoxResponder({});
}

int MessageBoxRecorder::Count(const std::string& caption) const {
    int n = 0;
    for (const auto& box : seen)
        n += box.caption == caption ? 1 : 0;
    return n;
}
