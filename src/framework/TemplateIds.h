// SPDX-License-Identifier: GPL-3.0-or-later
// The resource ids by which a window asks GetDialogTemplate for its template; res/ defines the
// templates behind them.
#pragma once

enum TemplateId {
    IDD_ABOUTBOX = 100,
    IDD_VANEXA_DIALOG = 102,
    IDD_EXPRESS_PROGRESS = 138,
    IDD_INFO = 139,
    IDD_QUEUE_PROGRESS = 144,
    IDD_ADD_JOB = 145,
    IDD_TRACESWEEP = 157,
    IDD_ERROR_LOG = 170,
    IDD_SPLASH = 171,
    IDD_RIGHT_CLICK = 196,
};
