// SPDX-License-Identifier: GPL-3.0-or-later
// Queue progress window.
#include "queue/ui/CQueueProgressDlg.h"

#include "Templates.h"
#include "engine/ShredEngine.h"
#include "framework/MessageBox.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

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
    m_strWarnings.clear();
    m_strSummary.clear();
    m_warnings.Clear();
    ShredEngine& engine = m_pMainDlg->Engine();
    if (m_pSinkEngine != &engine) {
        engine.Status().warningSink = [this](const std::string& path, const std::string& warning) {
            m_warnings.Add(path, warning);
        };
        m_pSinkEngine = &engine;
    }
    m_tally.Clear(m_pMainDlg->GetLastIndex() + 1);
    // The worker tells this window through a queued call that its job has ended, so the next job
    // starts at once rather than on the next tick.
    m_pMainDlg->Engine().SetJobEndedHandler([this] {
        QMetaObject::invokeMethod(
            this, [this] { onJobEnded(); }, Qt::QueuedConnection);
    });
    m_pRun = std::make_unique<QueueRun>(m_pMainDlg->Engine().Status(), [this] { return m_pMainDlg->StartNextJob(); });
    m_pRun->Start();
    m_bLastJobStarted = m_pRun->LastJobStarted();
    m_nFrame = 0;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    m_strStatus = ProgressText(m_pMainDlg->CurrentJobLevel(), 0, 0);
    m_nJobCount = m_pMainDlg->GetLastIndex() + 1;
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_nCompleted = m_pMainDlg->GetCompletedJobs(); // the opener has just set it to 0
    UpdateData(false);
    NameProgressControls(*this);
    // The counters as they read, left to right and down, then the buttons; the window opens on
    // Abort, since the keyboard belongs on a button rather than on a read-only number.
    SetTabOrder({IDC_CURRENT_JOB, IDC_JOB_COUNT, IDC_COMPLETED, IDC_ACCEPT, IDC_ABORT}, IDC_ABORT);
    ApplyWindowAlpha(this, m_nAlpha);
    SetTimer(IDT_POLL, kPollMilliseconds);
    return true;
}

void CQueueProgressDlg::onJobEnded() {
    // A call queued in an earlier run, or after the window closed, finds no run to move on.
    if (m_pRun && !m_pRun->Ended())
        advance();
}

void CQueueProgressDlg::showCurrentJob() {
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    UpdateData(false);
}

void CQueueProgressDlg::advance() {
    const QueueRunState state = m_pRun->Poll([this] {
        // Read before the next job starts, so the counter and the report are this job's.
        m_nCompleted = m_pMainDlg->GetCompletedJobs();
        const JobReport report = m_pMainDlg->Engine().Status().GetReport();
        m_tally.Add(report, m_pMainDlg->CurrentJobFileName());
        if (auto* bar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR))
            bar->setValue(JobEndPercent(report));
    });
    m_bLastJobStarted = m_pRun->LastJobStarted();
    if (state == QueueRunState::Running)
        return;
    showCurrentJob();
    if (state == QueueRunState::RunEnded) {
        KillTimer(IDT_POLL);
        endRun();
    }
}

void CQueueProgressDlg::OnTimer(int id) {
    if (id != IDT_POLL)
        return;
    KillTimer(IDT_POLL);
    // The pass count is read before the progress; while an abort is pending the field keeps
    // "Aborting...". A job that has ended shows its final text until the next one starts.
    const int level = m_pMainDlg->CurrentJobLevel();
    const int passesDone = m_pMainDlg->Engine().Status().passesDone;
    const int progress = m_pMainDlg->GetProgress();
    if (m_pMainDlg->GetAbort() == 0)
        m_strStatus = progress == 100 ? m_pMainDlg->GetStatusText() : ProgressText(level, progress, passesDone);
    if (auto* bar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR); bar && progress != 100)
        bar->setValue(JobPercent(level, progress, passesDone));
    showCurrentJob();
    // A job whose worker could not start ended without a worker to report it: the tick moves on.
    advance();
    if (!m_pRun || m_pRun->Ended())
        return;
    m_nFrame = (m_nFrame + 1) % 4;
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetSpinnerFrame(m_nFrame));
    SetTimer(IDT_POLL, kPollMilliseconds);
}

// The last job (or an aborted one) has ended: final picture, the run's summary, the optional prompt
// about errors or, when there are none, about storage warnings.
void CQueueProgressDlg::endRun() {
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetDonePicture());
    m_strSummary = m_tally.Summary();
    const QString summary = QString::fromStdString(m_strSummary);
    m_strStatus = (m_tally.Stopped() ? tr("Stopped: %1.") : tr("Finished: %1.")).arg(summary).toStdString();
    UpdateData(false);
    // The keyboard moves to Accept before Abort goes grey, so it never falls into a number field.
    if (!m_pMainDlg->RightClickMode()) {
        EnableDlgItem(IDC_ACCEPT, true);
        if (QWidget* accept = GetDlgItem(IDC_ACCEPT))
            accept->setFocus();
    }
    EnableDlgItem(IDC_ABORT, false);
    m_strErrors = m_pMainDlg->GetErrorLog();
    m_strWarnings = m_warnings.Lines();
    MessageBoxRequest prompt;
    prompt.buttons = MsgButtons::OkCancel;
    if (!m_strErrors.empty()) {
        prompt.text = (summary + QStringLiteral(".\r\n")).toStdString() + kErrorsLoggedText;
        prompt.caption = "Alert";
        prompt.icon = MsgIcon::Exclamation;
    } else if (!m_strWarnings.empty()) {
        prompt.text = (summary + QStringLiteral(".\r\n") + tr(kWarningsLoggedText)).toStdString();
        prompt.caption = tr(kWarningsCaption).toStdString();
        prompt.icon = MsgIcon::Information;
        prompt.acceptText = tr("&View Warnings").toStdString();
        prompt.rejectText = tr("&Close").toStdString();
    }
    if (!prompt.text.empty() && ShowMessageBox(this, prompt) == IDOK) {
        ShowWindow(SW_HIDE);
        m_errorLogDlg.DoModal();
        ShowWindow(SW_SHOW);
    }
    if (m_pMainDlg->RightClickMode())
        OnAccept();
}

void CQueueProgressDlg::OnAbort() {
    m_bLastJobStarted = true;
    m_strStatus = "Aborting...";
    UpdateData(false);
    if (m_pRun)
        m_pRun->Abort();
    else
        m_pMainDlg->SetAbort(1);
    EnableDlgItem(IDC_ABORT, false);
}

void CQueueProgressDlg::OnCancel() {
    // Until the run has ended Escape and the close command ask: the job that runs stays partly
    // overwritten when stopped. After Abort the run is already stopping.
    if (m_pRun && !m_pRun->Ended()) {
        const QWidget* abort = GetDlgItem(IDC_ABORT);
        if (abort && !abort->isEnabled())
            return;
        // The run may have ended while the question was open: then there is nothing to stop.
        if (AskToStop(this, true) && m_pRun && !m_pRun->Ended())
            OnAbort();
        return;
    }
    CDialog::OnCancel();
}

void CQueueProgressDlg::OnAccept() {
    EndDialog(IDOK);
}

void CQueueProgressDlg::OnDestroy() {
    // However the window closes: a job still running stops at its next check, and the queue is
    // empty when the main window comes back.
    m_pMainDlg->SetAbort(1);
    m_pRun.reset();
    m_pMainDlg->Engine().SetJobEndedHandler({});
    m_pMainDlg->ResetQueue();
}

void CQueueProgressDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
    DDX_Text(dx, IDC_CURRENT_JOB, m_nCurrentJob);
    DDX_Text(dx, IDC_JOB_COUNT, m_nJobCount);
    DDX_Text(dx, IDC_COMPLETED, m_nCompleted);
}
