// SPDX-License-Identifier: GPL-3.0-or-later
// The one message box of the program: fixed text, caption, icon and buttons; tests answer it.
#pragma once

#include <functional>
#include <string>

class QWidget;

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    // Words for the buttons ("Shred", "Cancel"; the one button of Ok takes acceptText); empty
    // keeps the standard ones.
    // An '&' marks the key that presses the button.
    std::string acceptText{};
    std::string rejectText{};
    // The second button (Cancel, No) is the default: a Return typed ahead never confirms.
    bool rejectIsDefault = false;
    // A check box under the text ("Don't ask again") when not empty; `checked` holds its state
    // when the box has closed (a responder sets it).
    std::string checkBoxText{};
    bool checked = false;
};

// Shows the box modally over `parent` (may be null) and returns IDOK, IDCANCEL, IDYES or IDNO.
// Escape or closing the box gives IDCANCEL (IDNO for Yes/No, IDOK for an OK-only box).
int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok);
// The same for a request that names its buttons or carries a check box; `request.checked` is
// updated.
int ShowMessageBox(QWidget* parent, MessageBoxRequest& request);

// Test hook: while set, every box is handed to `responder` instead of being shown, and its
// answer is returned; the responder may tick the box's check box through `checked`. Pass an empty
// function to show real boxes again.
using MessageBoxResponder = std::function<int(MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);
