// SPDX-License-Identifier: GPL-3.0-or-later
// Hides a window for the length of a scope and shows it again however the scope ends, an
// exception included (the file-error guard then reports it with the window back on screen).
#pragma once

#include "framework/CDialog.h"

class HiddenWhile {
public:
    explicit HiddenWhile(CDialog& window) : m_window(window) { m_window.ShowWindow(SW_HIDE); }
    ~HiddenWhile() { m_window.ShowWindow(SW_SHOW); }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    CDialog& m_window;
};
