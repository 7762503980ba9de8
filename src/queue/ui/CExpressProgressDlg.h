// SPDX-License-Identifier: GPL-3.0-or-later
// Express progress window: follows the one Express Delete job until it ends.
#pragma once

#include "ControlIds.h"
#include "engine/JobReport.h"
#include "framework/CDialog.h"

#include <string>

class IMainWindow;
class QWidget;

// The poll timer of both progress windows, restarted after each tick that has more to wait for.
inline constexpr int IDT_POLL = 101;
inline constexpr int kPollMilliseconds = 50;

// The status a progress window shows once a job has ended: the worker's final text, and for a
// job stopped by the user what it left behind.
std::string JobEndText(const std::string& finalText, const JobReport& report);
// Where the bar stands once a job has ended: full for a done job, else where the job stopped.
int JobEndPercent(const JobReport& report);
// Asks whether a running job (of a queue when `queue`) should stop; true for Yes. No is the
// default and Escape's answer.
bool AskToStop(QWidget* parent, bool queue);

class CExpressProgressDlg : public CDialog {
    Q_OBJECT
public:
    explicit CExpressProgressDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }

    void OnAbort();
    void OnAccept();

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnCancel() override; // Escape and close: asks while the job runs
    void OnTimer(int id) override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    IMainWindow* m_pMainDlg = nullptr;
    std::string m_strFileName;
    std::string m_strStatus;
    int m_nFrame = 0;
};
