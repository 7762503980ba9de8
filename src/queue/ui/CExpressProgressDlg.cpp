// SPDX-License-Identifier: GPL-3.0-or-later
// Express progress window.
#include "queue/ui/CExpressProgressDlg.h"

#include "engine/ShredEngine.h"
#include "framework/AccessibleNames.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "queue/ui/ShredTexts.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

CExpressProgressDlg::CExpressProgressDlg(QWidget* parent) : CDialog(IDD_EXPRESS_PROGRESS, parent) {
    OnCommand(IDC_ABORT, [this] { OnAbort(); });
    OnCommand(IDC_ACCEPT, [this] { OnAccept(); });
}

bool CExpressProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    EnableDragByBody(this);
    m_nFrame = 0;
    m_strFileName = m_pMainDlg->ExpressFile();
    // The job has just started: its first pass, never the worker's own words for a pattern.
    m_strStatus = ProgressText(m_pMainDlg->Engine().Status().expressLevel, 0, 0);
    UpdateData(false);
    nameControls();
    SetTabOrder({IDC_ACCEPT, IDC_ABORT}, IDC_ABORT);
    SetTimer(IDT_POLL, kPollMilliseconds);
    return true;
}

void CExpressProgressDlg::nameControls() {
    NameWindow(*this, tr("Express Delete"), tr("Progress of the Express Delete of one file"));
    NameControls(*this, {
                            {IDC_FILE_NAME, tr("File name")},
                            {IDC_PROGRESS_BAR, tr("Progress of the file's shredding, in percent")},
                            {IDC_SPINNER, tr("Activity")},
                            {IDC_ACCEPT, {}, tr("Closes the window once the job has ended")},
                            {IDC_ABORT, {}, tr("Stops shredding; the file stays partly overwritten")},
                        });
    MakeStatusLine(*this, IDC_STATUS, tr("Status"));
}

std::string JobEndText(const std::string& finalText, const JobReport& report) {
    if (report.outcome != JobOutcome::Aborted)
        return finalText;
    return finalText + "\n" + StoppedText(report);
}

int JobEndPercent(const JobReport& report) {
    return report.outcome == JobOutcome::Removed || report.outcome == JobOutcome::Kept ? 100 : StoppedPercent(report);
}

void CExpressProgressDlg::OnTimer(int id) {
    if (id != IDT_POLL)
        return;
    KillTimer(IDT_POLL);
    m_nFrame = (m_nFrame + 1) % 4;
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetSpinnerFrame(m_nFrame));
    // The pass count is read before the progress, so that a pass that ends in between is counted
    // at worst one tick late. A job seen at 100 has already written its final text and report.
    ShredStatus& status = m_pMainDlg->Engine().Status();
    const WipeLevel level = status.expressLevel;
    const int passesDone = status.passesDone;
    const int progress = m_pMainDlg->GetProgress();
    int shown = JobPercent(level, progress, passesDone);
    if (progress == 100) {
        const JobReport report = status.GetReport();
        m_strStatus = JobEndText(JobEndStatusText(report), report);
        shown = JobEndPercent(report);
    } else if (m_pMainDlg->GetAbort() == 0) {
        m_strStatus = ProgressText(level, progress, passesDone);
    }
    SetProgress(IDC_PROGRESS_BAR, shown);
    UpdateData(false);
    if (progress == 100) {
        SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetDonePicture());
        EnableDlgItem(IDC_ACCEPT, true);
        EnableDlgItem(IDC_ABORT, false);
    } else {
        SetTimer(IDT_POLL, kPollMilliseconds);
    }
}

void CExpressProgressDlg::OnAbort() {
    m_strStatus = tr("Aborting...").toStdString();
    UpdateData(false);
    m_pMainDlg->SetAbort(1);
    EnableDlgItem(IDC_ABORT, false);
}

void CExpressProgressDlg::OnCancel() {
    // The window closes at once only when the job has ended; until then Escape and the close
    // command ask, because a stopped job leaves its file partly overwritten.
    if (m_pMainDlg->GetProgress() != 100) {
        const QWidget* abort = GetDlgItem(IDC_ABORT);
        if (m_pMainDlg->GetAbort() != 0 || (abort && !abort->isEnabled()))
            return; // already stopping
        // The job may have ended while the question was open: then there is nothing to stop.
        if (AskToStop(this, false) && m_pMainDlg->GetProgress() != 100)
            OnAbort();
        return;
    }
    CDialog::OnCancel();
}

bool AskToStop(QWidget* parent, bool queue) {
    MessageBoxRequest request;
    request.caption = CExpressProgressDlg::tr("Stop Shredding").toStdString();
    QString text = CExpressProgressDlg::tr("Stop shredding? The file stays partly overwritten.");
    if (queue)
        text += QStringLiteral("\n") + CExpressProgressDlg::tr("The jobs not started yet stay untouched.");
    request.text = text.toStdString();
    request.icon = MsgIcon::Question;
    request.buttons = MsgButtons::YesNo;
    request.rejectIsDefault = true;
    return ShowMessageBox(parent, request) == IDYES;
}

void CExpressProgressDlg::OnAccept() {
    EndDialog(IDOK);
}

void CExpressProgressDlg::OnDestroy() {
    // However the window closes, a job still running stops at its next check.
    m_pMainDlg->SetAbort(1);
}

void CExpressProgressDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
}
