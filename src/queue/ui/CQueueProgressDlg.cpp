// Queue progress window.
#include "queue/ui/CQueueProgressDlg.h"

#include "Templates.h"
#include "app/ui/CMainDlg.h"
#include "framework/MessageBox.h"
#include "skin/WindowSkin.h"

#include <QProgressBar>

CQueueProgressDlg::CQueueProgressDlg(QWidget* parent) : CDialog(IDD_QUEUE_PROGRESS, parent) {
    OnCommand(IDC_ABORT, [this] { OnAbort(); });
    OnCommand(IDC_ACCEPT, [this] { OnAccept(); });
}

bool CQueueProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_errorLogDlg.SetSource(this);
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    EnableDragByBody(this);
    m_strErrors.clear();
    m_bLastJobStarted = m_pMainDlg->StartNextJob();
    m_nFrame = 0;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    m_strStatus = m_pMainDlg->GetStatusText();
    m_nJobCount = m_pMainDlg->GetLastIndex() + 1;
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_nCompleted = m_pMainDlg->GetCompletedJobs(); // the opener has just set it to 0
    UpdateData(false);
    // The first control in the tab order is a read-only number field; the keyboard belongs on
    // the button.
    if (QWidget* abort = GetDlgItem(IDC_ABORT))
        abort->setFocus();
    ApplyWindowAlpha(this, m_nAlpha);
    SetTimer(IDT_POLL, kPollMilliseconds);
    return true;
}

void CQueueProgressDlg::OnTimer(int id) {
    if (id != IDT_POLL)
        return;
    KillTimer(IDT_POLL);
    // The status is read before the progress; while an abort is pending the field keeps "Aborting...".
    if (m_pMainDlg->GetAbort() == 0)
        m_strStatus = m_pMainDlg->GetStatusText();
    const int progress = m_pMainDlg->GetProgress();
    if (auto* bar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR))
        bar->setValue(progress);
    UpdateData(false);
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    UpdateData(false);

    if (progress != 100) {
        m_nFrame = (m_nFrame + 1) % 4;
        SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetSpinnerFrame(m_nFrame));
        SetTimer(IDT_POLL, kPollMilliseconds);
        return;
    }
    m_nCompleted = m_pMainDlg->GetCompletedJobs();
    UpdateData(false);
    if (!m_bLastJobStarted) {
        m_bLastJobStarted = m_pMainDlg->StartNextJob();
        SetTimer(IDT_POLL, kPollMilliseconds);
        return;
    }
    endRun();
}

// The last job (or an aborted one) has ended: final picture, idle text, the optional error prompt.
void CQueueProgressDlg::endRun() {
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetDonePicture());
    m_strStatus = "Status: Idle...";
    UpdateData(false);
    // The keyboard moves to Accept before Abort goes grey, so it never falls into a number field.
    if (!m_pMainDlg->m_bRightClickMode) {
        EnableDlgItem(IDC_ACCEPT, true);
        if (QWidget* accept = GetDlgItem(IDC_ACCEPT))
            accept->setFocus();
    }
    EnableDlgItem(IDC_ABORT, false);
    m_strErrors = m_pMainDlg->GetErrorLog();
    if (!m_strErrors.empty() &&
        ShowMessageBox(this, kErrorsLoggedText, "Alert", MsgIcon::Exclamation, MsgButtons::OkCancel) == IDOK) {
        ShowWindow(SW_HIDE);
        m_errorLogDlg.DoModal();
        ShowWindow(SW_SHOW);
    }
    if (m_pMainDlg->m_bRightClickMode)
        OnAccept();
}

void CQueueProgressDlg::OnAbort() {
    m_bLastJobStarted = true;
    m_strStatus = "Aborting...";
    UpdateData(false);
    m_pMainDlg->SetAbort(1);
    EnableDlgItem(IDC_ABORT, false);
}

void CQueueProgressDlg::OnAccept() {
    EndDialog(IDOK);
}

void CQueueProgressDlg::OnDestroy() {
    // However the window closes: a job still running stops at its next check, and the queue is
    // empty when the main window comes back.
    m_pMainDlg->SetAbort(1);
    m_pMainDlg->ResetQueue();
}

void CQueueProgressDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
    DDX_Text(dx, IDC_CURRENT_JOB, m_nCurrentJob);
    DDX_Text(dx, IDC_JOB_COUNT, m_nJobCount);
    DDX_Text(dx, IDC_COMPLETED, m_nCompleted);
}
