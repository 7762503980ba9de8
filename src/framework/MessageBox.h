// SPDX-License-Identifier: GPL-3.0-or-later
// The one message box of the program: fixed text, caption, icon and buttons; tests answer it.
#pragma once

#include <functional>
#include <string>

class QWidget;

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };

// Buttons that name their action instead of OK and Cancel: `accept` answers IDOK; `reject`, when
// not empty, answers IDCANCEL and is also what Escape and closing the box choose.
struct MsgButtonTexts {
    std::string accept;
    std::string reject;
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
    MsgButtonTexts buttonTexts; // empty for the standard buttons
};

// Shows the box modally over `parent` (may be null) and returns IDOK, IDCANCEL, IDYES or IDNO.
// Escape or closing the box gives IDCANCEL (IDNO for Yes/No, IDOK for an OK-only box).
int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok);
// The same with buttons named by `texts` (Ok with one button, OkCancel with two).
int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon,
                   const MsgButtonTexts& texts);

// Test hook: while set, every box is handed to `responder` instead of being shown, and its
// answer is returned. Pass an empty function to show real boxes again.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);
