// SPDX-License-Identifier: GPL-3.0-or-later
// Queue progress window: runs the queue one job after the other and offers the error log at the end.
// The worker that ends a job starts the next one itself; the 50 ms timer only refreshes what the
// window shows, and the run's end comes to the window as a queued call.
#pragma once

#include "framework/CDialog.h"
#include "queue/DesktopTraces.h"
#include "queue/EarlyRun.h"
#include "queue/QueueRun.h"
#include "queue/RunWarnings.h"
#include "queue/ui/CErrorLogDlg.h"
#include "queue/ui/CExpressProgressDlg.h"
#include "queue/ui/ShredTexts.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IMainWindow;

// The end-of-run prompt when errors were logged (after the run's summary).
inline constexpr const char* kErrorsLoggedText = QT_TRANSLATE_NOOP(
    "CQueueProgressDlg", "There were 1 or more errors logged during deletion.\r\nWould you like to view the errors?");
// The end-of-run prompt when every job succeeded but the storage warned (after the summary).
inline constexpr const char* kWarningsLoggedText =
    QT_TRANSLATE_NOOP("CQueueProgressDlg", "Finished with warnings \u2013 view them?");
inline constexpr const char* kWarningsCaption = QT_TRANSLATE_NOOP("CQueueProgressDlg", "Finished with Warnings");

class CQueueProgressDlg : public CDialog {
    Q_OBJECT
public:
    explicit CQueueProgressDlg(QWidget* parent = nullptr);

    // The main window this window talks to; set once by the main window.
    void SetMainDlg(IMainWindow* main) { m_pMainDlg = main; }
    // The run's error log, storage warnings and summary ("5 removed, 1 wiped and kept, 1 failed"),
    // as they stand at its end; CR LF line ends.
    const std::string& Errors() const { return m_strErrors; }
    const std::string& Warnings() const { return m_strWarnings; }
    const std::string& Summary() const { return m_strSummary; }
    int JobCount() const { return m_nJobCount; } // the jobs the run has, as the window shows
    // For a run that empties the Trash, taken at the run's start: the traces that know which trash
    // folders are being emptied, and the folders below their files/ folders (deepest first),
    // removed at the run's end when the run has emptied them.
    void GiveTrashRun(std::unique_ptr<DesktopTraces> traces, std::vector<std::string> emptiedFolders) {
        m_pGivenTraces = std::move(traces);
        m_aGivenEmptiedFolders = std::move(emptiedFolders);
    }
    bool ErrorLogOpen() const { return m_errorLogDlg.IsModalRunning(); }
    // The error-log window's test fills the log it shows without a run.
    friend class ErrorLogDlgTest;

    void OnAbort();
    void OnAccept();
    // Jobs are appended to the queue while this window runs it: `append` adds them under the run's
    // lock. They run after the others, and the window shows the new total.
    void OnJobsAdded(const std::function<void()>& append);
    // Starts the run of the queued jobs before the window is built, so that the shredding does
    // not wait for it; the next DoModal shows this run instead of starting one.
    void StartRun();
    // As StartRun, for a run begun before the windows loaded: this window takes it over, with what
    // its jobs reported so far.
    void TakeOverRun(EarlyRun& run);

protected:
    bool OnInitDialog() override;
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    void OnCancel() override; // Escape and close: asks while a job runs
    void OnTimer(int id) override;
    void OnDestroy() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    IMainWindow* m_pMainDlg = nullptr;
    std::string m_strFileName;
    std::string m_strStatus;
    int m_nCurrentJob = 0;
    int m_nJobCount = 0;
    int m_nCompleted = 0;
    bool m_bLastJobStarted = false;
    int m_nFrame = 0;
    std::string m_strErrors;    // the run's error log, copied at its end
    std::string m_strRunErrors; // the error log as the run goes
    std::string m_strWarnings;  // the run's storage warnings, one per file system, at its end
    std::string m_strSummary;   // "5 removed, 1 wiped and kept, 1 failed", at its end

    CErrorLogDlg m_errorLogDlg;
    // Set by whoever opens the window for a run that empties the Trash, taken at the run's start:
    // the traces that know which trash folders are being emptied, and the folders below their
    // files/ folders (deepest first), removed at the run's end when the run has emptied them.
    std::unique_ptr<DesktopTraces> m_pGivenTraces;
    std::vector<std::string> m_aGivenEmptiedFolders;

    void startRun();
    void clearRunLogs();
    int beginRunLogs(const std::string& logBefore);
    EndedJob endedJob() const; // the job that has just ended, on its worker
    void jobEnded(const EndedJob& job);
    std::function<void()> runEndHandler(int generation);
    void showCurrentJob();
    void onRunEnded(); // on the UI thread, queued at the run's end
    void endRun();
    // On the worker of a job that removed its file: the file's thumbnails and trash record.
    void removeTracesOf(const std::string& path, WipeLevel level);
    // On the worker that ends the run: emptied trash folders, then the recent lists and records.
    void finishTraces();
    // Shreds `traces` of the file at `of`; each failure becomes a line of the run's error log.
    void shredTraces(const std::vector<std::string>& traces, const std::string& of, WipeLevel level);
    int m_nAlpha = 255;
    bool m_bAwaitingJobs = false; // the run reached its end while more jobs were on their way
    std::unique_ptr<QueueRun> m_pRun;
    std::mutex m_tallyMutex; // the workers add to the tally, the window reads it at the end
    RunTally m_tally;
    int m_nRunGeneration = 0;
    bool m_bRunStartedUnseen = false; // by StartRun, for the next DoModal
    // Filled by the workers through the status's warning sink, which is set once per engine and
    // never changed while a worker may call it.
    RunWarnings m_warnings;
    const void* m_pSinkEngine = nullptr;
    // The desktop's traces of the files this run removes (when the setting asks for it, or the run
    // empties the Trash): used by the workers only, one at a time under the run's lock.
    std::unique_ptr<DesktopTraces> m_pTraces;
    std::vector<std::string> m_aEmptiedFolders;
    WipeLevel m_nTraceLevel = WipeLevel::Fast; // the level of the last removed file, for the lists' old copies
};
