// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: Express Delete, the Task Manager, the Options menu, and the hub that owns the
// engine, the queue, the shared skin pictures and one object of every secondary window.
#pragma once

#include "ControlIds.h"
#include "engine/ShredEngine.h"
#include "framework/CDialog.h"
#include "queue/JobQueue.h"
#include "queue/ui/ShredTexts.h"
#include "skin/SkinBitmaps.h"
#include "ui/IMainWindow.h"

#include <QElapsedTimer>
#include <QIcon>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QMenu;
class CAddJobDlg;
class CExpressProgressDlg;
class CQueueProgressDlg;
class CTraceSweepDlg;
class CInfoDlg;
class CRightClickDlg;
class CSplashDlg;
class InstanceServer;
class EarlyRun;

// The system-menu command of the About box.
inline constexpr int IDM_ABOUTBOX = 16;

class CMainDlg : public CDialog, public IMainWindow, private JobQueueObserver {
    Q_OBJECT
    // The secondary windows, owned here and reached through the references below; declared
    // first so that they exist before anything refers to them.
    struct Windows;
    std::unique_ptr<Windows> m_pWindows;

    // Started to shred a file manager's selection; read by the queue window and the install-folder rule.
    bool m_bRightClickMode = false;

    std::vector<std::string> m_aShellPaths;
    int m_nShellPaths = 0;

    // Data-exchanged members.
    std::string m_strExpressFile;
    WipeLevel m_nLevel = WipeLevel::Fast;
    std::string m_strExpressStatus;
    std::string m_strTaskStatus;

    // The process-wide secondary windows (the About box is made afresh at each opening).
    CAddJobDlg& m_addJobDlg;
    CExpressProgressDlg& m_expressProgressDlg;
    CQueueProgressDlg& m_queueProgressDlg;
    CTraceSweepDlg& m_traceSweepDlg;
    CInfoDlg& m_infoDlg;
    CRightClickDlg& m_rightClickDlg;
    CSplashDlg& m_splashDlg;

public:
    explicit CMainDlg(QWidget* parent = nullptr);
    // Runs on `engine` instead of an engine of its own (tests); `engine` outlives the window.
    explicit CMainDlg(ShredEngine& engine, QWidget* parent = nullptr);
    // A right-click window that takes over `run`, started before the windows loaded, with its
    // engine and queue; `run` outlives the window.
    explicit CMainDlg(EarlyRun& run, QWidget* parent = nullptr);
    ~CMainDlg() override;

    // The shell path list of a right-click start, in command-line order.
    void SetShellPaths(const std::vector<std::string>& paths);

    // A right-click run that serves the session: other right-click starts hand their paths to
    // it through `server` (not owned; it outlives the run) until the run ends, and its end waits
    // until they have been quiet for `quiet` (longer in tests, so that no timing decides them).
    static constexpr std::chrono::milliseconds kHandOverQuiet{250};
    void SetInstanceServer(InstanceServer* server, std::chrono::milliseconds quiet = kHandOverQuiet);
    // Takes the paths another right-click start handed over: they are asked about (when the
    // question is on) and queued behind the others. False once the run takes no more.
    bool TakeHandOver(std::vector<std::string> paths);
    bool HandOverPending() const override;
    void StopHandOver() override;
    void TakeWaitingHandOvers() override;

    // Queue operations, used by the Add Job window, the wizard, the start-up and the queue window.
    // In right-click mode AddJob fills the queue only: no label, Clear Jobs stays disabled.
    void AddJob(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path) override;
    void ClearJobs();
    void ResetQueue() override;
    bool StartNextJob() override;
    std::string CurrentJobFileName() const override;
    std::string CurrentJobPath() const override;
    bool CurrentJobKeepsFile() const override;
    int GetLastIndex() const override;
    int GetCurrentIndex() const override;

    // The shared status of the running job.
    int GetProgress() override;
    std::string GetStatusText() override;
    void SetAbort(int value) override;
    int GetAbort() override;
    int GetCompletedJobs() override;
    std::string GetErrorLog() override;

    ShredEngine& Engine() override { return m_engine; }
    JobQueue& Queue() { return m_queue; }
    const SkinBitmaps& Skin() const override { return m_skin; }
    bool RightClickMode() const override { return m_bRightClickMode; }
    WipeLevel CurrentJobLevel() const override;
    const std::string& ExpressFile() const override { return m_strExpressFile; }
    void SetRightClickMode(bool on) { m_bRightClickMode = on; }
    WipeLevel Level() const { return m_nLevel; } // the Express Delete level chosen
    const std::string& TaskStatus() const { return m_strTaskStatus; }

    // The process-wide secondary windows.
    CAddJobDlg& AddJobDlg() { return m_addJobDlg; }
    CExpressProgressDlg& ExpressProgressDlg() { return m_expressProgressDlg; }
    CQueueProgressDlg& QueueProgressDlg() { return m_queueProgressDlg; }
    CTraceSweepDlg& TraceSweepDlg() { return m_traceSweepDlg; }
    CInfoDlg& InfoDlg() { return m_infoDlg; }
    CRightClickDlg& RightClickDlg() { return m_rightClickDlg; }

    // The popup of the system menu (built in OnInitDialog): where the About entry lives.
    QMenu* SystemMenu() const { return m_pSysMenu.get(); }
    // The point where the Options menu opens, in screen coordinates.
    QPoint OptionsMenuPosition() const;

    // Handlers, by command.
    void OnExpressDelete();
    void OnBrowseExpress();
    void OnLevelFast();
    void OnLevelProfessional();
    void OnLevelGovernment();
    void OnAddJobButton();
    void OnStartJobs();
    void OnTraceSweep();
    void OnShowInfo();
    void OnOptions();
    void OnMinimize();
    void OnCloseButton();
    void OnRightClickMenu();
    void OnSysCommand(int id);
    // Defined with the task-file and update code.
    void OnLoadTaskList();
    void OnSaveTaskList();
    void OnCheckForUpdates();
    // Turns the question before shredding on or off (Options menu).
    void OnConfirmShredding();
    // Turns the removal of a shredded file's desktop traces on or off (Options menu).
    void OnRemoveTraces();
    // Shreds everything in the user's Trash as a queue run, after the question (Options menu).
    void OnShredTrash();
    // Delete in the job list: takes the selected job out of the queue.
    void OnRemoveJob();

protected:
    bool OnInitDialog() override;
    // A right-click start never shows this window: it builds none of its controls.
    bool BuildsControls() const override { return !m_bRightClickMode; }
    // What screen readers and tooltips say of the window and its controls; labels and their fields.
    void nameControls();
    // Tells the other windows which main window they belong to.
    void wireWindows();
    void OnCancel() override;
    void DoDataExchange(CDataExchange& dx) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CMainDlg(std::unique_ptr<ShredEngine> ownEngine, ShredEngine* engine, EarlyRun* early, QWidget* parent);
    void registerCommands();
    void addShortcuts();
    void setLayoutTabOrder();
    void onLevelChosen();
    void runStartUpBranch();
    void runRightClickStart();
    void takeOverEarlyRun();
    void showRightClickRun();
    void gatherHandOvers();
    bool handOversMayCome() const;
    bool queueHandedOverPaths(QWidget* parent);
    void onHandOverArrived();
    void runQueue(const std::string& firstLines = {});
    QListWidget* jobList() const;
    std::vector<ShredItem> queuedItems() const; // what the queue is about to shred

    // JobQueueObserver
    void OnJobAdded(int index, const std::string& label) override;
    void OnQueueEmptied() override;
    void OnThreadError() override;
    void OnJobRemoved(int index) override;

    std::unique_ptr<ShredEngine> m_pOwnEngine;
    ShredEngine& m_engine;
    EarlyRun* m_pEarlyRun = nullptr; // the run this right-click window takes over, when it began early
    std::unique_ptr<JobQueue> m_pOwnQueue;
    JobQueue& m_queue;
    SkinBitmaps m_skin;
    int m_nAlpha = 255;
    QIcon m_hIcon;
    std::unique_ptr<QMenu> m_pSysMenu;
    // Error-log lines about the loaded task file (records left out), for the next run of the
    // queue; gone with the queue it was loaded into.
    std::string m_strTaskFileLog;

    // The session's single instance: paths handed over and not yet asked about or queued.
    InstanceServer* m_pInstanceServer = nullptr;
    std::vector<std::string> m_aHandedOver;
    bool m_bTakingHandOvers = false;
    bool m_bAskingHandOver = false;
    // When the run began to take hand-overs, and when the last one came.
    QElapsedTimer m_handOverClock;
    qint64 m_nLastHandOverMs = 0;
    qint64 m_nGatherQuietMs = 0;
    bool m_bRunningRightClickQueue = false;
    WipeLevel m_nRightClickLevel = WipeLevel::Government;
};
