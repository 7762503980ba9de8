// SPDX-License-Identifier: GPL-3.0-or-later
// Queue progress window.
#include "queue/ui/CQueueProgressDlg.h"

#include "engine/ShredEngine.h"
#include "framework/AccessibleNames.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "platform/FileTree.h"
#include "platform/QuotedName.h"
#include "platform/StorageProbe.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"
#include "ui/Settings.h"

#include <QCoreApplication>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// Why the desktop traces left a list alone, in the user's language; the system's own words stay.
QString listProblemText(const ListProblem& problem) {
    const QString detail = QString::fromStdString(problem.detail);
    switch (problem.kind) {
    case ListProblem::Kind::Unreadable:
        return CQueueProgressDlg::tr("it cannot be read as a recent-files list, so its entries were left");
    case ListProblem::Kind::NotReadAgain:
        return CQueueProgressDlg::tr("it could not be read again, so it was left as it was");
    case ListProblem::Kind::CopyNotWritten:
        return CQueueProgressDlg::tr("its new copy could not be written: %1").arg(detail);
    case ListProblem::Kind::CopyNotPlaced:
        return CQueueProgressDlg::tr("its new copy could not be put in its place: %1").arg(detail);
    case ListProblem::Kind::ChangedMeanwhile:
        return CQueueProgressDlg::tr("another program changed it meanwhile, so it was left as it was");
    }
    return detail;
}

} // namespace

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
    if (!std::exchange(m_bRunStartedUnseen, false))
        startRun();
    m_bLastJobStarted = m_pRun->LastJobStarted();
    m_nFrame = 0;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    m_strStatus = ProgressText(m_pMainDlg->CurrentJobLevel(), 0, 0);
    m_nJobCount = m_pMainDlg->GetLastIndex() + 1;
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_nCompleted = m_pMainDlg->GetCompletedJobs(); // the opener set it to 0 before the run
    UpdateData(false);
    nameControls();
    // The counters as they read, left to right and down, then the buttons; the window opens on
    // Abort, since the keyboard belongs on a button rather than on a read-only number.
    SetTabOrder({IDC_CURRENT_JOB, IDC_JOB_COUNT, IDC_COMPLETED, IDC_ACCEPT, IDC_ABORT}, IDC_ABORT);
    ApplyWindowAlpha(this, m_nAlpha);
    SetTimer(IDT_POLL, kPollMilliseconds);
    return true;
}

void CQueueProgressDlg::StartRun() {
    startRun();
    m_bRunStartedUnseen = true;
}

// Everything a run needs apart from the window: its logs, the worker's handlers, the traces.
void CQueueProgressDlg::startRun() {
    clearRunLogs();
    // Disks may have been mounted or swapped since the last run.
    ForgetStorageFacts();
    ShredEngine& engine = m_pMainDlg->Engine();
    if (m_pSinkEngine != &engine) {
        engine.Status().warningSink = [this](const std::string& path, const std::string& warning) {
            m_warnings.Add(path, warning);
        };
        m_pSinkEngine = &engine;
    }
    // A worker of an earlier run (closed while a job ran) finishes before this run's handler is set.
    engine.AbortAndJoin();
    const int generation = beginRunLogs(m_pMainDlg->GetErrorLog());
    // Each job's end is handled on the worker that ran it, which starts the next job itself: the run
    // never waits for this window's event loop, which only shows where the run is.
    m_pRun = std::make_unique<QueueRun>(
        engine.Status(), [this] { return m_pMainDlg->StartNextJob(); }, [this] { jobEnded(endedJob()); },
        runEndHandler(generation));
    engine.SetJobEndedHandler([run = m_pRun.get()] { run->JobEnded(); });
    m_pRun->Start();
}

void CQueueProgressDlg::TakeOverRun(EarlyRun& run) {
    clearRunLogs();
    // The run's own sink hands this window the warnings, those from before as well.
    m_pSinkEngine = &m_pMainDlg->Engine();
    const int generation = beginRunLogs(run.LogBefore());
    m_pRun =
        run.TakeOver([this] { jobEnded(endedJob()); }, runEndHandler(generation),
                     [this](const std::string& path, const std::string& warning) { m_warnings.Add(path, warning); },
                     [this](std::vector<EndedJob>& ended, RunWarnings& warnings) {
                         m_warnings.TakeFrom(warnings);
                         for (const EndedJob& job : ended)
                             jobEnded(job);
                     });
    m_bRunStartedUnseen = true;
}

void CQueueProgressDlg::clearRunLogs() {
    m_strErrors.clear();
    m_strWarnings.clear();
    m_strSummary.clear();
    m_warnings.Clear();
    {
        std::lock_guard lock(m_tallyMutex);
        m_tally.Clear(m_pMainDlg->GetLastIndex() + 1);
    }
    m_bAwaitingJobs = false;
}

// What the log held before the run (records left out of a task file, the TraceSweep's lines)
// comes first; the jobs' own lines are written after it, in the user's language. Returns the
// run's generation.
int CQueueProgressDlg::beginRunLogs(const std::string& logBefore) {
    m_strRunErrors = logBefore;
    m_pTraces = std::move(m_pGivenTraces);
    m_aEmptiedFolders = std::exchange(m_aGivenEmptiedFolders, {});
    if (!m_pTraces && GetSetting(Setting::RemoveDesktopTraces))
        m_pTraces = std::make_unique<DesktopTraces>(DesktopPlacesFromEnvironment(), true);
    return ++m_nRunGeneration;
}

EndedJob CQueueProgressDlg::endedJob() const {
    return {m_pMainDlg->Engine().Status().GetReport(), m_pMainDlg->CurrentJobPath(), m_pMainDlg->CurrentJobFileName(),
            m_pMainDlg->CurrentJobLevel(), m_pMainDlg->CurrentJobKeepsFile()};
}

void CQueueProgressDlg::jobEnded(const EndedJob& job) {
    {
        std::lock_guard lock(m_tallyMutex);
        m_tally.Add(job.report, job.fileName);
        if (const std::string line = JobLogLineText(job.report, job.path); !line.empty())
            m_strRunErrors += line + "\r\n";
    }
    // A kept file is still there, and the desktop may go on showing it.
    if (m_pTraces && job.report.outcome == JobOutcome::Removed && !job.keepsFile)
        removeTracesOf(job.path, job.level);
}

std::function<void()> CQueueProgressDlg::runEndHandler(int generation) {
    return [this, generation] {
        // Also after Abort: the files removed so far are gone, and so go their traces. Jobs
        // handed over later may undo this end; a later end finishes their traces the same way.
        finishTraces();
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // A call left from a run whose window has closed, or from an end that jobs
                // handed over later have undone, finds another generation or a running run.
                if (generation == m_nRunGeneration && m_pRun && m_pRun->Ended())
                    onRunEnded();
            },
            Qt::QueuedConnection);
    };
}

void CQueueProgressDlg::nameControls() {
    NameWindow(*this, tr("Shredding Jobs"), tr("Progress of the run of the queued jobs"));
    NameControls(*this, {
                            {IDC_FILE_NAME, tr("File name")},
                            {IDC_PROGRESS_BAR, tr("Progress of the current job, in percent")},
                            {IDC_CURRENT_JOB, tr("Current job"), tr("Number of the job being shredded")},
                            {IDC_JOB_COUNT, tr("Number of jobs"), tr("Jobs in this run")},
                            {IDC_COMPLETED, tr("Jobs completed")},
                            {IDC_SPINNER, tr("Activity")},
                            {IDC_ACCEPT, {}, tr("Closes the window once the run has ended")},
                            {IDC_ABORT,
                             {},
                             tr("Stops the run; the current file stays partly overwritten, the "
                                "jobs not started yet stay untouched")},
                        });
    SetBuddy(*this, "Currently processing job", IDC_CURRENT_JOB);
    SetBuddy(*this, "of", IDC_JOB_COUNT);
    SetBuddy(*this, "Jobs Completed: ", IDC_COMPLETED);
    MakeStatusLine(*this, IDC_STATUS, tr("Status"));
}

void CQueueProgressDlg::showCurrentJob() {
    m_nCurrentJob = m_pMainDlg->GetCurrentIndex() + 1;
    m_strFileName = m_pMainDlg->CurrentJobFileName();
    m_nCompleted = m_pMainDlg->GetCompletedJobs();
    m_bLastJobStarted = m_pRun ? m_pRun->LastJobStarted() : true;
    UpdateData(false);
}

void CQueueProgressDlg::onRunEnded() {
    // Files another right-click start handed over are still being asked about: the run's end
    // waits for them, and the timer keeps looking. Starts already waiting on the socket count too.
    m_pMainDlg->TakeWaitingHandOvers();
    m_bAwaitingJobs = !m_pRun->Stopped() && m_pMainDlg->HandOverPending();
    if (m_bAwaitingJobs) {
        SetTimer(IDT_POLL, kPollMilliseconds);
        return;
    }
    endRun();
}

void CQueueProgressDlg::removeTracesOf(const std::string& path, WipeLevel level) {
    // The desktop names a file by its absolute path with "." and ".." taken out, links kept.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    const std::string full = failed ? path : absolute.lexically_normal().string();
    m_nTraceLevel = level;
    shredTraces(m_pTraces->FileRemoved(full), full, level);
}

void CQueueProgressDlg::finishTraces() {
    if (!m_pTraces)
        return;
    // Only what the run has emptied goes; a folder still holding anything stays.
    for (const std::string& folder : m_aEmptiedFolders)
        RemoveEmptyFolder(folder);
    std::vector<ListProblem> problems;
    const std::vector<std::string> oldCopies = m_pTraces->Finish(problems);
    shredTraces(oldCopies, {}, m_nTraceLevel);
    std::lock_guard lock(m_tallyMutex);
    for (const ListProblem& problem : problems)
        m_strRunErrors += tr("The desktop's list %1 was not cleaned: %2")
                              .arg(QString::fromStdString(QuoteName(problem.list)), listProblemText(problem))
                              .toStdString() +
                          "\r\n";
}

void CQueueProgressDlg::shredTraces(const std::vector<std::string>& traces, const std::string& of, WipeLevel level) {
    for (const std::string& trace : traces) {
        const JobReport report = m_pMainDlg->Engine().ShredAlongside(trace, level);
        // Gone already (the desktop cleaned up meanwhile): nothing of it is left to remove.
        if (report.outcome == JobOutcome::Removed || report.reason == JobReason::Missing)
            continue;
        const QString why = QString::fromStdString(JobLogLineText(report, trace));
        const QString line = of.empty() ? tr("A desktop trace of the shredded files was not removed: %1").arg(why)
                                        : tr("A desktop trace of %1 (its thumbnail or trash record) was not "
                                             "removed: %2")
                                              .arg(QString::fromStdString(QuoteName(of)), why);
        std::lock_guard lock(m_tallyMutex);
        m_strRunErrors += line.toStdString() + "\r\n";
    }
}

void CQueueProgressDlg::OnJobsAdded(const std::function<void()>& append) {
    if (!m_pRun || m_pRun->Stopped())
        return;
    m_pRun->JobsAdded(append);
    m_bAwaitingJobs = false;
    m_nJobCount = m_pMainDlg->GetLastIndex() + 1;
    {
        std::lock_guard lock(m_tallyMutex);
        m_tally.SetJobCount(m_nJobCount);
    }
    showCurrentJob();
    // The timer stops at a run's end; the added jobs need it again.
    if (!m_pRun->Ended())
        SetTimer(IDT_POLL, kPollMilliseconds);
}

void CQueueProgressDlg::OnTimer(int id) {
    if (id != IDT_POLL)
        return;
    KillTimer(IDT_POLL);
    // The pass count is read before the progress; while an abort is pending the field keeps
    // "Aborting...". A job that has ended shows its final text until the next one starts.
    const WipeLevel level = m_pMainDlg->CurrentJobLevel();
    const int passesDone = m_pMainDlg->Engine().Status().passesDone;
    const int progress = m_pMainDlg->GetProgress();
    if (m_pMainDlg->GetAbort() == 0)
        m_strStatus = progress == 100 ? JobEndStatusText(m_pMainDlg->Engine().Status().GetReport())
                                      : ProgressText(level, progress, passesDone);
    if (progress != 100)
        SetProgress(IDC_PROGRESS_BAR, JobPercent(level, progress, passesDone));
    showCurrentJob();
    if (m_pRun && m_pRun->Ended() && m_bAwaitingJobs) {
        onRunEnded();
        return;
    }
    if (!m_pRun || m_pRun->Ended())
        return; // the run's end is on its way to endRun
    m_nFrame = (m_nFrame + 1) % 4;
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetSpinnerFrame(m_nFrame));
    SetTimer(IDT_POLL, kPollMilliseconds);
}

// The last job (or an aborted one) has ended: final picture, the run's summary, the optional prompt
// about errors or, when there are none, about storage warnings.
void CQueueProgressDlg::endRun() {
    KillTimer(IDT_POLL);
    m_pMainDlg->StopHandOver();
    showCurrentJob();
    SetProgress(IDC_PROGRESS_BAR, JobEndPercent(m_pMainDlg->Engine().Status().GetReport()));
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetDonePicture());
    bool stopped = false;
    {
        std::lock_guard lock(m_tallyMutex);
        m_strSummary = m_tally.Summary();
        stopped = m_tally.Stopped();
        m_strErrors = m_strRunErrors;
    }
    const QString summary = QString::fromStdString(m_strSummary);
    m_strStatus = (stopped ? tr("Stopped: %1.") : tr("Finished: %1.")).arg(summary).toStdString();
    UpdateData(false);
    // The keyboard moves to Accept before Abort goes grey, so it never falls into a number field.
    if (!m_pMainDlg->RightClickMode()) {
        EnableDlgItem(IDC_ACCEPT, true);
        if (QWidget* accept = GetDlgItem(IDC_ACCEPT))
            accept->setFocus();
    }
    EnableDlgItem(IDC_ABORT, false);
    m_strWarnings = m_warnings.Lines();
    MessageBoxRequest prompt;
    prompt.buttons = MsgButtons::OkCancel;
    if (!m_strErrors.empty()) {
        prompt.text = (summary + QStringLiteral(".\r\n") + tr(kErrorsLoggedText)).toStdString();
        prompt.caption = tr("Alert").toStdString();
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
    m_pMainDlg->StopHandOver();
    m_bLastJobStarted = true;
    m_strStatus = tr("Aborting...").toStdString();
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
    // However the window closes: a job still running stops at its next check, none starts after
    // it, and the queue is empty when the main window comes back. The handler is removed (waiting
    // for a call in progress) before the run it points at goes.
    if (m_pRun)
        m_pRun->Abort();
    else
        m_pMainDlg->SetAbort(1);
    m_pMainDlg->Engine().SetJobEndedHandler({});
    m_pRun.reset();
    m_pTraces.reset();
    m_pMainDlg->ResetQueue();
}

void CQueueProgressDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
    DDX_Text(dx, IDC_CURRENT_JOB, m_nCurrentJob);
    DDX_Text(dx, IDC_JOB_COUNT, m_nJobCount);
    DDX_Text(dx, IDC_COMPLETED, m_nCompleted);
}
