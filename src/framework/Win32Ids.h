// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric results and commands the windows speak in: dialog results, show commands, the static id.
#pragma once

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int IDC_STATIC = -1;

enum ShowCommand { SW_HIDE = 0, SW_SHOW = 5, SW_MINIMIZE = 6 };
