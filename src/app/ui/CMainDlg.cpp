// SPDX-License-Identifier: GPL-3.0-or-later
// The main window.
#include "app/ui/CMainDlg.h"

#include "OptionsMenu.h"
#include "Strings.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CInfoDlg.h"
#include "app/ui/InstanceServer.h"
#include "browser/ui/CTraceSweepDlg.h"
#include "framework/AccessibleNames.h"
#include "framework/FileDialog.h"
#include "framework/HiddenWhile.h"
#include "framework/MessageBox.h"
#include "framework/TemplateIds.h"
#include "platform/Directory.h"
#include "platform/FileTree.h"
#include "platform/QuotedName.h"
#include "queue/DesktopTraces.h"
#include "queue/EarlyRun.h"
#include "queue/ui/CAddJobDlg.h"
#include "queue/ui/CExpressProgressDlg.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "queue/ui/ConfirmShredding.h"
#include "shell/InstallLocation.h"
#include "shell/RightClickSettings.h"
#include "shell/ui/CRightClickDlg.h"
#include "skin/CSplashDlg.h"
#include "skin/WindowSkin.h"
#include "ui/Settings.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr const char* kWindowTitle = "Vanexa v " VANEXA_VERSION;
constexpr const char* kRightClickJobTitle = QT_TRANSLATE_NOOP("CMainDlg", "Right-Click Selection");
constexpr const char* kThreadErrorText = QT_TRANSLATE_NOOP(
    "CMainDlg", "A shredding job could not be started: the system refused it a new thread. Its file was not touched.");
// Starts of one selection come in quick succession (a file manager hands a large selection over in
// batches, one start each). A run takes them until they have been quiet for a while, at
// most eight quiet spells from its start: the first question waits for them, so that it names
// them all; without a question the run starts at once and its end waits for them instead.
constexpr qint64 kGatherQuietSpells = 8;
// Where the Options menu opens, in client pixels: just below the Options button.
constexpr QPoint kOptionsMenuPoint(100, 127);
// The system menu's own commands.
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_CLOSE = 0xF060;

void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (item.IsSubmenu()) {
            addMenuItems(*menu.addMenu(QCoreApplication::translate("OptionsMenu", item.caption.c_str())),
                         item.children);
        } else {
            QAction* action = menu.addAction(QCoreApplication::translate("OptionsMenu", item.caption.c_str()));
            action->setData(item.id);
        }
    }
}

} // namespace

struct CMainDlg::Windows {
    CAddJobDlg addJob;
    CExpressProgressDlg expressProgress;
    CQueueProgressDlg queueProgress;
    CTraceSweepDlg traceSweep;
    CInfoDlg info;
    CRightClickDlg rightClick;
    CSplashDlg splash;
};

CMainDlg::CMainDlg(QWidget* parent) : CMainDlg(std::make_unique<ShredEngine>(), nullptr, nullptr, parent) {}

CMainDlg::CMainDlg(ShredEngine& engine, QWidget* parent) : CMainDlg(nullptr, &engine, nullptr, parent) {}

CMainDlg::CMainDlg(EarlyRun& run, QWidget* parent) : CMainDlg(nullptr, &run.Engine(), &run, parent) {
    m_bRightClickMode = true;
}

CMainDlg::CMainDlg(std::unique_ptr<ShredEngine> ownEngine, ShredEngine* engine, EarlyRun* early, QWidget* parent)
    : CDialog(IDD_VANEXA_DIALOG, parent), m_pWindows(std::make_unique<Windows>()), m_addJobDlg(m_pWindows->addJob),
      m_expressProgressDlg(m_pWindows->expressProgress), m_queueProgressDlg(m_pWindows->queueProgress),
      m_traceSweepDlg(m_pWindows->traceSweep), m_infoDlg(m_pWindows->info), m_rightClickDlg(m_pWindows->rightClick),
      m_splashDlg(m_pWindows->splash), m_pOwnEngine(std::move(ownEngine)), m_engine(engine ? *engine : *m_pOwnEngine),
      m_pEarlyRun(early), m_pOwnQueue(early ? nullptr : std::make_unique<JobQueue>(m_engine)),
      m_queue(early ? early->Queue() : *m_pOwnQueue) {
    registerCommands();
}

CMainDlg::~CMainDlg() {
    m_queue.SetObserver(nullptr);
    // No worker may outlive the status and patterns it works on.
    m_engine.AbortAndJoin();
    // The queue window's warning sink goes with the window; an engine of a test may live on.
    m_engine.Status().warningSink = nullptr;
}

void CMainDlg::registerCommands() {
    m_queue.SetObserver(this);
    OnCommand(IDC_EXPRESS_DELETE, [this] { OnExpressDelete(); });
    OnCommand(IDC_BROWSE, [this] { OnBrowseExpress(); });
    OnCommand(IDC_LEVEL_FAST, [this] { OnLevelFast(); });
    OnCommand(IDC_LEVEL_PROFESSIONAL, [this] { OnLevelProfessional(); });
    OnCommand(IDC_LEVEL_GOVERNMENT, [this] { OnLevelGovernment(); });
    OnCommand(IDC_ADD_JOB, [this] { OnAddJobButton(); });
    OnCommand(IDC_START_JOBS, [this] { OnStartJobs(); });
    OnCommand(IDC_CLEAR_JOBS, [this] { ClearJobs(); });
    OnCommand(IDC_TRACESWEEP, [this] { OnTraceSweep(); });
    OnCommand(IDC_INFO, [this] { OnShowInfo(); });
    OnCommand(IDC_OPTIONS, [this] { OnOptions(); });
    OnCommand(IDC_MINIMIZE, [this] { OnMinimize(); });
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(); });
    OnCommand(ID_OPTIONS_LOADTASKLIST, [this] { OnLoadTaskList(); });
    OnCommand(ID_OPTIONS_SAVETASKLIST, [this] { OnSaveTaskList(); });
    OnCommand(ID_TRACESWEEP_WEBBROWSER, [this] { OnTraceSweep(); });
    OnCommand(ID_OPTIONS_RIGHTCLICKMENU, [this] { OnRightClickMenu(); });
    OnCommand(ID_OPTIONS_CHECKFORUPDATES, [this] { OnCheckForUpdates(); });
    OnCommand(ID_OPTIONS_CONFIRMSHREDDING, [this] { OnConfirmShredding(); });
    OnCommand(ID_OPTIONS_REMOVETRACES, [this] { OnRemoveTraces(); });
    OnCommand(ID_OPTIONS_SHREDTRASH, [this] { OnShredTrash(); });
    OnCommand(IDM_ABOUTBOX, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addShortcuts();
}

// The keys a desktop user expects; each runs its command as the menu or the button would.
void CMainDlg::addShortcuts() {
    auto add = [this](const QKeySequence& keys, std::function<void()> handler) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, handler = std::move(handler)] { RunGuarded(handler); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OnLoadTaskList(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { OnSaveTaskList(); });
    add(QKeySequence(Qt::Key_F1), [this] { m_infoDlg.OnWalkthrough(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { OnCancel(); });
}

// Tab follows the layout: the row of small buttons at the top, the Express Delete area (the file,
// the levels beside it from the top, the command), then the Task Manager. The window opens on
// Browse, the first thing to do.
void CMainDlg::setLayoutTabOrder() {
    SetTabOrder({IDC_OPTIONS, IDC_TRACESWEEP, IDC_INFO, IDC_MINIMIZE, IDC_CLOSE, IDC_EXPRESS_FILE, IDC_BROWSE,
                 IDC_LEVEL_GOVERNMENT, IDC_LEVEL_PROFESSIONAL, IDC_LEVEL_FAST, IDC_EXPRESS_DELETE, IDC_JOB_LIST,
                 IDC_ADD_JOB, IDC_CLEAR_JOBS, IDC_START_JOBS},
                IDC_BROWSE);
}

void CMainDlg::SetShellPaths(const std::vector<std::string>& paths) {
    m_aShellPaths = paths;
    m_nShellPaths = static_cast<int>(paths.size());
}

// ---- initialisation ----

bool CMainDlg::OnInitDialog() {
    if (m_bRightClickMode) {
        // Nothing of this window is ever shown: the run starts before anything is drawn.
        SetMainWindow(this);
        wireWindows();
        // A run begun before the windows has its table already, and its worker reads it.
        if (!m_pEarlyRun)
            m_engine.BuildPatternTable();
        runStartUpBranch();
        return true;
    }
    CDialog::OnInitDialog();

    // A frameless window has no system menu of its own: this popup takes its place, reached by
    // the right mouse button on the window body and by Alt+Space.
    m_pSysMenu = std::make_unique<QMenu>();
    m_pSysMenu->addAction(tr("Mi&nimize"))->setData(SC_MINIMIZE);
    m_pSysMenu->addAction(tr("&Close") + QStringLiteral("\tAlt+F4"))->setData(SC_CLOSE);
    if (const std::string about = LoadString(IDS_ABOUTBOX); !about.empty()) {
        m_pSysMenu->addSeparator();
        m_pSysMenu->addAction(QCoreApplication::translate("Strings", about.c_str()))->setData(IDM_ABOUTBOX);
    }

    m_hIcon = LoadSkinIcon();
    setWindowIcon(m_hIcon);

    ApplyMainColours(this, LoadSkinBitmap(192));
    SetRoundWindowRegion(this, 50);
    EnableDragByBody(this);

    setWindowTitle(QString::fromLatin1(kWindowTitle));
    nameControls();

    SetMainWindow(this);
    wireWindows();

    m_nLevel = WipeLevel::Fast;
    m_engine.Status().expressLevel = WipeLevel::Fast;
    UpdateData(false);
    // A job can be chosen in the list, so that Delete can take it out of the queue.
    if (QListWidget* list = jobList()) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // The list takes Delete as its own key (no shortcut sees it), so it is caught there.
        list->installEventFilter(this);
        // Tabbing into the list makes its first line current without choosing it: the line
        // Delete would take out is shown chosen.
        connect(list, &QListWidget::currentRowChanged, list, [list](int row) {
            if (row >= 0 && list->selectedItems().isEmpty())
                list->item(row)->setSelected(true);
        });
    }
    setLayoutTabOrder();

    ApplyWindowAlpha(this, m_nAlpha);

    m_engine.BuildPatternTable();

    runStartUpBranch();
    return true;
}

void CMainDlg::wireWindows() {
    m_addJobDlg.SetMainDlg(this);
    m_expressProgressDlg.SetMainDlg(this);
    m_queueProgressDlg.SetMainDlg(this);
    m_traceSweepDlg.SetMainDlg(this);
    m_rightClickDlg.SetMainDlg(this);
    m_infoDlg.SetMainDlg(this);
}

void CMainDlg::nameControls() {
    NameWindow(*this, QString::fromLatin1(kWindowTitle),
               tr("Express Delete of one file above, the Task Manager's queue of jobs below"));
    NameControls(
        *this, {
                   {IDC_OPTIONS, {}, tr("Load or save the task list, the right-click menu, updates")},
                   {IDC_TRACESWEEP, {}, tr("Removes the traces a web browser keeps on this computer")},
                   {IDC_INFO, tr("Information"), tr("Information: disclaimer, user guide and updates")},
                   {IDC_MINIMIZE, tr("Minimize"), tr("Minimize the window")},
                   {IDC_CLOSE, tr("Quit"), tr("Quit Vanexa")},
                   {IDC_EXPRESS_FILE, tr("File to shred"), tr("The file Express Delete shreds; Browse... chooses it")},
                   {IDC_BROWSE, {}, tr("Chooses the file for Express Delete")},
                   {IDC_LEVEL_METER, tr("Level meter")},
                   {IDC_EXPRESS_DELETE, tr("Express Delete"), tr("Shreds the chosen file now, at the chosen level")},
                   {IDC_JOB_LIST, tr("Jobs"), tr("The queued jobs, shredded in this order by Start Job(s)")},
                   {IDC_ADD_JOB, {}, tr("Adds a file, or every file of a folder, to the queue")},
                   {IDC_CLEAR_JOBS, {}, tr("Empties the queue; no file is touched")},
                   {IDC_START_JOBS, {}, tr("Shreds every job in the queue")},
               });
    SetBuddy(*this, "Select a File...", IDC_EXPRESS_FILE);
    LabelRadioGroup(*this, "Level:", IDC_LEVEL_FAST);
    SetBuddy(*this, "Task Manager", IDC_JOB_LIST);
    MakeStatusLine(*this, IDC_EXPRESS_STATUS, tr("Express Delete status"));
    MakeStatusLine(*this, IDC_TASK_STATUS, tr("Task Manager status"));
}

// Normal start: record the install folder and show the splash. Right-click start: run the
// handed-over paths as a queue and end before the window is ever shown. A file error of a normal
// start is reported by the guard around the initialisation; a right-click start reports it and
// ends, since a main window is no answer to a file manager's selection.
void CMainDlg::runStartUpBranch() {
    if (m_bRightClickMode) {
        if (!RunGuarded([this] { runRightClickStart(); })) {
            StopHandOver();
            m_queue.ResetQueue();
            CDialog::OnOK();
        }
        return;
    }
    WriteInstallLocation();
    // The main window itself shows only once its initialisation has returned, after the splash.
    m_splashDlg.DoModal();
}

void CMainDlg::runRightClickStart() {
    if (m_pEarlyRun) {
        takeOverEarlyRun();
        showRightClickRun();
        return;
    }
    // VanexaTracker is read here and let go at once, so that another start may read it too.
    const RightClickSettings settings = LoadRightClickSettings(GetInstallFolder(true));
    m_nRightClickLevel = settings.level;
    m_aHandedOver.insert(m_aHandedOver.begin(), m_aShellPaths.begin(),
                         m_aShellPaths.begin() + static_cast<std::ptrdiff_t>(m_nShellPaths));
    if (GetSetting(Setting::ConfirmBeforeShredding))
        gatherHandOvers();
    // Cancel ends the program with nothing shredded: the window ends as after a run.
    if (!queueHandedOverPaths(this)) {
        StopHandOver();
        m_queue.ResetQueue();
        CDialog::OnOK();
        return;
    }
    m_engine.Status().completedJobs = 0;
    m_bRunningRightClickQueue = true;
    m_queueProgressDlg.StartRun();
    showRightClickRun();
}

void CMainDlg::showRightClickRun() {
    // What the queue window borrows from this one: the icon it shows (its pictures load as it
    // shows them).
    m_hIcon = LoadSkinIcon();
    setWindowIcon(m_hIcon);
    m_queueProgressDlg.DoModal();
    m_bRunningRightClickQueue = false;
    StopHandOver();
    CDialog::OnOK();
}

// The run began before the windows loaded: its jobs are queued and running, and no question is
// asked. The queue window takes it over; paths handed over meanwhile join it.
void CMainDlg::takeOverEarlyRun() {
    // Its jobs all have the level the run read; paths handed over later get it too.
    m_nRightClickLevel = m_queue.JobAt(0).level;
    m_bRunningRightClickQueue = true;
    m_queueProgressDlg.TakeOverRun(*m_pEarlyRun);
    // Paths handed over before are queued from the window's own loop, once it is built.
    if (!m_aHandedOver.empty())
        QMetaObject::invokeMethod(
            this, [this] { onHandOverArrived(); }, Qt::QueuedConnection);
}

// ---- the session's single instance ----

void CMainDlg::SetInstanceServer(InstanceServer* server, std::chrono::milliseconds quiet) {
    m_pInstanceServer = server;
    m_bTakingHandOvers = server != nullptr;
    m_nGatherQuietMs = quiet.count();
    m_handOverClock.start();
    m_nLastHandOverMs = 0;
}

bool CMainDlg::TakeHandOver(std::vector<std::string> paths) {
    if (!m_bTakingHandOvers)
        return false;
    m_nLastHandOverMs = m_handOverClock.elapsed();
    m_aHandedOver.insert(m_aHandedOver.end(), std::make_move_iterator(paths.begin()),
                         std::make_move_iterator(paths.end()));
    // Asked about from the event loop, never inside the socket's own handler.
    QMetaObject::invokeMethod(
        this, [this] { onHandOverArrived(); }, Qt::QueuedConnection);
    return true;
}

bool CMainDlg::HandOverPending() const {
    return !m_aHandedOver.empty() || m_bAskingHandOver || handOversMayCome();
}

bool CMainDlg::handOversMayCome() const {
    if (!m_bTakingHandOvers)
        return false;
    const qint64 now = m_handOverClock.elapsed();
    return now < kGatherQuietSpells * m_nGatherQuietMs && now - m_nLastHandOverMs < m_nGatherQuietMs;
}

void CMainDlg::TakeWaitingHandOvers() {
    if (m_bTakingHandOvers && m_pInstanceServer)
        m_pInstanceServer->TakeWaiting();
}

void CMainDlg::StopHandOver() {
    m_bTakingHandOvers = false;
    if (m_pInstanceServer)
        m_pInstanceServer->Close();
}

void CMainDlg::gatherHandOvers() {
    while (handOversMayCome()) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

// Asks about the paths handed over so far (the question names them) and queues the ones the user
// lets go, at the right-click level. Paths that come while the question is open are asked about
// after it. True when anything was queued.
bool CMainDlg::queueHandedOverPaths(QWidget* parent) {
    if (m_bAskingHandOver)
        return false;
    bool queued = false;
    while (!m_aHandedOver.empty()) {
        const std::vector<std::string> batch = std::exchange(m_aHandedOver, {});
        std::vector<ShredItem> items;
        items.reserve(batch.size());
        for (const std::string& path : batch)
            items.push_back({path, m_nRightClickLevel, false});
        m_bAskingHandOver = true;
        bool go = false;
        try {
            go = ConfirmShredding(parent, items);
        } catch (...) {
            // The error is reported by the caller's guard; what waits behind it is not asked about.
            m_bAskingHandOver = false;
            m_aHandedOver.clear();
            throw;
        }
        m_bAskingHandOver = false;
        if (!go)
            continue;
        const auto add = [this, &batch] {
            for (const std::string& path : batch)
                AddJob(tr(kRightClickJobTitle).toStdString(), m_nRightClickLevel, false, path);
        };
        // While the run goes on, its worker may be starting the next job: the run adds them.
        if (m_bRunningRightClickQueue)
            m_queueProgressDlg.OnJobsAdded(add);
        else
            add();
        queued = true;
    }
    return queued;
}

void CMainDlg::onHandOverArrived() {
    // Before the run the start-up gathers them itself; a question already open takes them after.
    if (!m_bRunningRightClickQueue || m_bAskingHandOver)
        return;
    m_queueProgressDlg.RunGuarded([this] { queueHandedOverPaths(&m_queueProgressDlg); });
}

void CMainDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_EXPRESS_FILE, m_strExpressFile);
    DDX_Radio(dx, IDC_LEVEL_FAST, m_nLevel);
    DDX_Text(dx, IDC_EXPRESS_STATUS, m_strExpressStatus);
    DDX_Text(dx, IDC_TASK_STATUS, m_strTaskStatus);
}

// ---- the queue and the shared status ----

QListWidget* CMainDlg::jobList() const {
    return GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
}

void CMainDlg::AddJob(const std::string& title, WipeLevel level, bool keepFlag, const std::string& path) {
    m_queue.AddJob(title, level, keepFlag, path);
}

void CMainDlg::OnJobAdded(int index, const std::string&) {
    if (m_bRightClickMode)
        return;
    // The queue's own label is English; the list shows the job in the user's language.
    const ShredJob& job = m_queue.JobAt(index);
    if (QListWidget* list = jobList())
        list->addItem(QString::fromStdString(JobLabelText(job.title, job.level, job.path, job.keepFlag)));
    UpdateData(false);
    EnableDlgItem(IDC_CLEAR_JOBS, true);
}

void CMainDlg::OnQueueEmptied() {
    m_strTaskFileLog.clear();
    if (QListWidget* list = jobList())
        list->clear();
    EnableDlgItem(IDC_CLEAR_JOBS, false);
    UpdateData(false);
}

void CMainDlg::OnJobRemoved(int index) {
    if (QListWidget* list = jobList())
        delete list->takeItem(index);
    // The next job is chosen in its place, so Delete pressed again goes on down the list.
    if (QListWidget* list = jobList(); list && list->count() > 0)
        list->setCurrentRow(std::min(index, list->count() - 1));
    if (m_queue.GetLastIndex() < 0)
        OnQueueEmptied();
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == jobList() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        RunGuarded([this] { OnRemoveJob(); });
        return true;
    }
    return CDialog::eventFilter(watched, event);
}

void CMainDlg::OnRemoveJob() {
    QListWidget* list = jobList();
    if (list == nullptr)
        return;
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (!chosen.isEmpty())
        m_queue.RemoveJob(list->row(chosen.front()));
}

void CMainDlg::OnThreadError() {
    ShowMessageBox(this, tr(kThreadErrorText).toStdString(), tr("Thread Error").toStdString());
}

void CMainDlg::ClearJobs() {
    m_queue.ClearJobs();
}
void CMainDlg::ResetQueue() {
    m_queue.ResetQueue();
}
bool CMainDlg::StartNextJob() {
    return m_queue.StartNextJob();
}
std::string CMainDlg::CurrentJobFileName() const {
    return m_queue.CurrentJobFileName();
}
std::string CMainDlg::CurrentJobPath() const {
    const int index = m_queue.GetCurrentIndex();
    return index >= 0 && index <= m_queue.GetLastIndex() ? m_queue.JobAt(index).path : std::string();
}
bool CMainDlg::CurrentJobKeepsFile() const {
    const int index = m_queue.GetCurrentIndex();
    return index >= 0 && index <= m_queue.GetLastIndex() && m_queue.JobAt(index).keepFlag;
}
int CMainDlg::GetLastIndex() const {
    return m_queue.GetLastIndex();
}
int CMainDlg::GetCurrentIndex() const {
    return m_queue.GetCurrentIndex();
}

int CMainDlg::GetProgress() {
    return m_engine.Status().progress;
}
std::string CMainDlg::GetStatusText() {
    return m_engine.Status().GetStatusText();
}
void CMainDlg::SetAbort(int value) {
    m_engine.Status().abortFlag = value;
}
int CMainDlg::GetAbort() {
    return m_engine.Status().abortFlag;
}
int CMainDlg::GetCompletedJobs() {
    return m_engine.Status().completedJobs;
}
std::string CMainDlg::GetErrorLog() {
    return m_engine.Status().GetErrorLog();
}

// ---- Express Delete ----

void CMainDlg::OnBrowseExpress() {
    std::optional<std::string> chosen;
    {
        HiddenWhile hidden(*this);
        chosen = ShowFileDialog(this, {FileDialogKind::Open, "", AllFilesFilter(), ""});
    }
    if (!chosen)
        return;
    m_engine.Status().expressPath = *chosen;
    m_strExpressFile = QuoteName(FileNameOf(*chosen));
    UpdateData(false);
}

void CMainDlg::onLevelChosen() {
    UpdateData(true);
    m_engine.Status().expressLevel = m_nLevel;
    SetPicture(IDC_LEVEL_METER, m_skin.GetLevelMeter(static_cast<int>(m_nLevel)));
}

void CMainDlg::OnLevelFast() {
    onLevelChosen();
}
void CMainDlg::OnLevelProfessional() {
    onLevelChosen();
}
void CMainDlg::OnLevelGovernment() {
    onLevelChosen();
}

void CMainDlg::OnExpressDelete() {
    if (m_strExpressFile.empty()) {
        m_strExpressStatus = tr("Please Select a File!!!").toStdString();
        UpdateData(false);
        return;
    }
    const ShredStatus& status = m_engine.Status();
    if (!ConfirmShredding(this, {{status.expressPath, status.expressLevel, false}}))
        return; // nothing changes: the file stays chosen
    m_strExpressStatus.clear();
    UpdateData(false);
    bool started = false;
    {
        HiddenWhile hidden(*this);
        started = m_engine.StartExpressWorker();
        m_expressProgressDlg.DoModal();
        m_strExpressFile.clear();
        UpdateData(false);
    }
    if (!started)
        ShowMessageBox(this, tr(kThreadErrorText).toStdString(), tr("Thread Error").toStdString());
}

// ---- Task Manager ----

void CMainDlg::OnAddJobButton() {
    {
        HiddenWhile hidden(*this);
        m_addJobDlg.DoModal();
    }
    m_strTaskStatus.clear();
    UpdateData(false);
}

void CMainDlg::OnStartJobs() {
    if (m_queue.GetLastIndex() == -1) {
        m_strTaskStatus = tr("No jobs in queue!").toStdString();
        UpdateData(false);
        return;
    }
    if (!ConfirmShredding(this, queuedItems()))
        return;
    m_strTaskStatus.clear();
    UpdateData(false);
    HiddenWhile hidden(*this);
    runQueue();
}

std::vector<ShredItem> CMainDlg::queuedItems() const {
    std::vector<ShredItem> items;
    for (const ShredJob& job : m_queue.Jobs())
        items.push_back({job.path, job.level, job.keepFlag});
    return items;
}

WipeLevel CMainDlg::CurrentJobLevel() const {
    const int index = m_queue.GetCurrentIndex();
    return index >= 0 && index <= m_queue.GetLastIndex() ? m_queue.JobAt(index).level : WipeLevel::Fast;
}

// A run reports only its own errors: the log starts with the records left out of the loaded task
// file and `firstLines` (CR LF each, from the work done before the run), the count at 0.
void CMainDlg::runQueue(const std::string& firstLines) {
    m_engine.Status().ClearErrorLog();
    if (!m_strTaskFileLog.empty())
        m_engine.Status().AppendErrorLog(m_strTaskFileLog);
    if (!firstLines.empty())
        m_engine.Status().AppendErrorLog(firstLines);
    m_engine.Status().completedJobs = 0;
    m_queueProgressDlg.DoModal();
}

// ---- the other windows ----

void CMainDlg::OnTraceSweep() {
    HiddenWhile hidden(*this);
    if (m_traceSweepDlg.DoModal() != IDOK)
        return;
    // The profiles stay locked through the run, so the browser cannot start on one halfway.
    const std::string sweepLog = m_traceSweepDlg.TakeSweepLog();
    if (m_queue.GetLastIndex() >= 0)
        runQueue(sweepLog);
    else if (!sweepLog.empty())
        ShowMessageBox(this, sweepLog, tr("Alert").toStdString(), MsgIcon::Exclamation); // nothing to run: say it here
    m_traceSweepDlg.FinishSweep();
}

void CMainDlg::OnShowInfo() {
    HiddenWhile hidden(*this);
    m_infoDlg.DoModal();
}

void CMainDlg::OnRightClickMenu() {
    m_rightClickDlg.DoModal();
}

void CMainDlg::OnSysCommand(int id) {
    if (id == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else if (id == SC_MINIMIZE) {
        ShowWindow(SW_MINIMIZE);
    } else if (id == SC_CLOSE) {
        OnCancel();
    }
}

QPoint CMainDlg::OptionsMenuPosition() const {
    return mapToGlobal(kOptionsMenuPoint);
}

void CMainDlg::OnOptions() {
    QMenu bar;
    addMenuItems(bar, MakeOptionsMenu());
    // The first submenu, "Popup Top", is the menu shown; the point does not follow the mouse.
    QMenu* popup = bar.actions().front()->menu();
    for (QAction* action : popup->actions()) {
        const int id = action->data().toInt();
        if (id == ID_OPTIONS_CONFIRMSHREDDING || id == ID_OPTIONS_REMOVETRACES) {
            action->setCheckable(true);
            action->setChecked(GetSetting(id == ID_OPTIONS_CONFIRMSHREDDING ? Setting::ConfirmBeforeShredding
                                                                            : Setting::RemoveDesktopTraces));
        }
    }
    const QAction* chosen = popup->exec(OptionsMenuPosition());
    if (chosen && chosen->data().isValid())
        SendCommand(chosen->data().toInt());
}

void CMainDlg::OnConfirmShredding() {
    SetSetting(Setting::ConfirmBeforeShredding, !GetSetting(Setting::ConfirmBeforeShredding));
}

void CMainDlg::OnRemoveTraces() {
    SetSetting(Setting::RemoveDesktopTraces, !GetSetting(Setting::RemoveDesktopTraces));
}

namespace {

// Everything below `folder` but its folders (links, devices and the like too: the run refuses them
// and says so, as it does for any chosen file), and its folders, deepest first.
void listTrashTree(const std::string& folder, std::vector<std::string>& entries, std::vector<std::string>& folders) {
    std::vector<std::string> names;
    if (!ListDirectory(folder, ListKind::NotFolders, names))
        for (const std::string& name : names)
            entries.push_back(JoinPath(folder, name));
    names.clear();
    if (!ListDirectory(folder, ListKind::Folders, names))
        for (const std::string& name : names) {
            const std::string below = JoinPath(folder, name);
            listTrashTree(below, entries, folders);
            folders.push_back(below);
        }
}

} // namespace

// Every entry of the user's trash folders becomes a job at the level chosen in the main window;
// the emptied folders and the trash records go at the run's end. Jobs already queued are not
// mixed in: they are the user's own run.
void CMainDlg::OnShredTrash() {
    if (m_queue.GetLastIndex() >= 0) {
        m_strTaskStatus = tr("Start or clear the queued jobs first").toStdString();
        UpdateData(false);
        return;
    }
    UpdateData(true);
    auto traces =
        std::make_unique<DesktopTraces>(DesktopPlacesFromEnvironment(), GetSetting(Setting::RemoveDesktopTraces));
    std::vector<std::string> entries;
    std::vector<std::string> folders;
    std::vector<std::string> trashes;
    for (const std::string& trash : traces->TrashFolders()) {
        const std::string files = trash + "/files";
        if (KindOfPath(files) != PathKind::Folder)
            continue;
        trashes.push_back(trash);
        listTrashTree(files, entries, folders);
    }
    if (entries.empty()) {
        m_strTaskStatus = tr("The Trash is empty").toStdString();
        UpdateData(false);
        return;
    }
    std::vector<ShredItem> items;
    // The question names how much the Trash holds: what it looks like in a file manager is often
    // not what the user remembers putting there.
    std::uint64_t bytes = 0;
    for (const std::string& entry : entries) {
        items.push_back({entry, m_nLevel, false});
        std::error_code failed;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(entry, failed))) {
            const std::uintmax_t size = std::filesystem::file_size(entry, failed);
            if (!failed)
                bytes += size;
        }
    }
    const QString size = tr("Size in the Trash: %1").arg(QLocale().formattedDataSize(static_cast<qint64>(bytes)));
    if (!ConfirmShredding(this, ConfirmationText(items) + "\n\n" + size.toStdString()))
        return;
    for (const std::string& trash : trashes)
        traces->EmptyTrash(trash);
    const std::string title = tr("Trash").toStdString();
    for (const std::string& entry : entries)
        m_queue.AddJob(title, m_nLevel, false, entry);
    m_queueProgressDlg.GiveTrashRun(std::move(traces), std::move(folders));
    m_strTaskStatus.clear();
    UpdateData(false);
    HiddenWhile hidden(*this);
    runQueue();
}

// Escape, Alt+F4, "x" and the system menu's Close all end here: queued jobs are not lost unasked.
void CMainDlg::OnCancel() {
    const int jobs = m_queue.GetLastIndex() + 1;
    if (!m_bRightClickMode && jobs > 0) {
        MessageBoxRequest request;
        request.caption = tr("Quit Vanexa").toStdString();
        request.text =
            (jobs == 1 ? tr("Quit Vanexa?\n\nThe queued job is lost; its file stays untouched.")
                       : tr("Quit Vanexa?\n\nThe %1 queued jobs are lost; their files stay untouched.").arg(jobs))
                .toStdString();
        request.icon = MsgIcon::Question;
        request.buttons = MsgButtons::OkCancel;
        request.acceptText = tr("&Quit").toStdString();
        request.rejectText = tr("&Cancel").toStdString();
        request.rejectIsDefault = true;
        if (ShowMessageBox(this, request) != IDOK)
            return;
    }
    CDialog::OnCancel();
}

void CMainDlg::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

void CMainDlg::OnCloseButton() {
    OnCancel();
}

void CMainDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && (event->modifiers() & Qt::AltModifier) && m_pSysMenu) {
        const QAction* chosen = m_pSysMenu->exec(mapToGlobal(QPoint(0, 0)));
        if (chosen)
            RunGuarded([this, id = chosen->data().toInt()] { OnSysCommand(id); });
        return;
    }
    // Only "x", Escape and the close command end the program: Enter presses a focused push
    // button and is otherwise ignored, so a stray Enter never loses the session and its queue.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    }
    CDialog::keyPressEvent(event);
}

void CMainDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_pSysMenu)
        return;
    const QAction* chosen = m_pSysMenu->exec(event->globalPos());
    if (chosen)
        RunGuarded([this, id = chosen->data().toInt()] { OnSysCommand(id); });
}
