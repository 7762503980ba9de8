// SPDX-License-Identifier: GPL-3.0-or-later
// The About box, made afresh each time it is opened.
#pragma once

#include "framework/CDialog.h"

class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
};
