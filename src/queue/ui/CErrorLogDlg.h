// SPDX-License-Identifier: GPL-3.0-or-later
// Error log window: the error lines of a finished queue run and, apart from them, its storage
// warnings; read-only and scrollable.
#pragma once

#include "ControlIds.h"
#include "framework/CDialog.h"

#include <string>

class CQueueProgressDlg;

class CErrorLogDlg : public CDialog {
    Q_OBJECT
public:
    explicit CErrorLogDlg(QWidget* parent = nullptr);

    // The queue window whose copy of the log this window shows.
    void SetSource(CQueueProgressDlg* queueDlg) { m_pQueueDlg = queueDlg; }

    const std::string& Errors() const { return m_strErrors; }
    const std::string& Warnings() const { return m_strWarnings; }

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void DoDataExchange(CDataExchange& dx) override;

private:
    CQueueProgressDlg* m_pQueueDlg = nullptr;
    std::string m_strErrors;   // CR LF line ends, as the log holds them
    std::string m_strWarnings; // the same form
};
