// SPDX-License-Identifier: GPL-3.0-or-later
// Main window: start state, Express Delete, the Task Manager commands, the hub's hide/show around
// its windows, the Options and system menus, the TraceSweep run and both start-up branches.
#include "support/MainDlgHarness.h"
#include "support/NoThreadEngine.h"
#include "support/QtTestMain.h"

#include "Menu146.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CVanexaApp.h"
#include "platform/FileError.h"
#include "shell/InstallLocation.h"
#include "shell/ShellExtension.h"
#include "skin/SkinBitmaps.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>

using namespace harness;

namespace {

// An engine whose worker threads can never be created.
QStringList listLabels(const CMainDlg& dlg) {
    // Returns the item texts in list order. If the control is missing, the null check in the loop
    // condition yields an empty list.
    QStringList labels;
    const auto* list = dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
    for (int i = 0; list && i < list->count(); ++i)
        labels << list->item(i)->text();
    return labels;
}

bool samePicture(const QPixmap& a, const QPixmap& b) {
    // QPixmap has no content equality, so both are turned into QImage, which compares size, format
    // and pixels.
    return a.toImage() == b.toImage();
}

// The popup menu that is open now, once it is; then `use` is called with it.
void whenPopupOpens(std::function<void(QMenu&)> use) {
    // The timer polls every 10 ms because the command handler blocks while its popup runs; the
    // timer's events are still delivered from inside that popup's loop. It has no parent and
    // deletes itself through deleteLater once a menu is found.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // `use` is moved into the lambda, so the callback stays valid after the caller returns.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, use = std::move(use)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            use(*menu);
        }
    });
    timer->start();
}

// Makes the matching entry active and presses Return, so the menu triggers it the way a user
// would. With no match it closes the menu, so the blocking popup returns.
void chooseEntry(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return;
        }
    }
    menu.close();
}

} // namespace

class MainDlgTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Lives as long as the test object, so every test in the suite creates its files here under
    // names of its own.
    QTemporaryDir m_files;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        // Done once for the suite: the program's config, data and install-location files are all
        // written under this temporary home.
        UsePrivateHome(m_home);
    }
    void init() {
        QVERIFY(m_files.isValid());
        ObserveModalWindows({});
    }
    void cleanup() {
        // Responders set by one test are dropped, so a later test gets the defaults again.
        SetFileDialogResponder({});
        ObserveModalWindows({});
        SetMessageBoxResponder({});
    }

    void startStateAndInstallLocation() {
        CMainDlg dlg;
        std::vector<std::string> windows;
        bool mainVisibleAtSplash = true;
        // Records every modal window and ends it at once with IDOK, so Create() returns. It also
        // samples the main window's visibility at that moment.
        CDialog::SetModalObserver([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            mainVisibleAtSplash = dlg.isVisible();
            d.EndDialog(IDOK);
        });
        dlg.Create();
        // A normal start shows the splash before the main window ever appears.
        QCOMPARE(windows, std::vector<std::string>({"CSplashDlg"}));
        QVERIFY(!mainVisibleAtSplash);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Vanexa v " VANEXA_VERSION));
        QCOMPARE(dlg.size(), QSize(369, 645));
        QVERIFY(dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_FAST)->isChecked());
        QVERIFY(!dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_GOVERNMENT)->isChecked());
        // m_nLevel holds the level's integer value; Fast is 0 here, and the radio table below
        // checks the same mapping for every level.
        QCOMPARE(dlg.m_nLevel, 0);
        QCOMPARE(dlg.Engine().Status().expressLevel, WipeLevel::Fast);
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QVERIFY(dlg.GetDlgItem(IDC_START_JOBS)->isEnabled());
        // Bitmap 155 is the Fast meter, the same picture the radio table below expects after
        // clicking Fast.
        QVERIFY(samePicture(dlg.GetDlgItemAs<QLabel>(IDC_LEVEL_METER)->pixmap(), LoadSkinBitmap(155)));
        // The radios stand Government, Professional, Fast from the top down.
        QVERIFY(dlg.GetDlgItem(IDC_LEVEL_GOVERNMENT)->y() < dlg.GetDlgItem(IDC_LEVEL_PROFESSIONAL)->y());
        QVERIFY(dlg.GetDlgItem(IDC_LEVEL_PROFESSIONAL)->y() < dlg.GetDlgItem(IDC_LEVEL_FAST)->y());
        QCOMPARE(dlg.GetDlgItem(IDC_START_JOBS)->geometry(), QRect(33, 568, 301, 22));
        // A normal start records the user's data folder, not the folder it was started from.
        QCOMPARE(ReadInstallLocation(), DataFolder());
        // Guards the previous check: the data folder differs from the current directory, so the
        // match cannot be a coincidence.
        QVERIFY(DataFolder() != QDir::currentPath().toStdString());
        QVERIFY(!dlg.isVisible());
        Screenshot(dlg, QStringLiteral("main_dlg_start"));
    }

    void levelRadiosSetTheExpressLevelAndMeter() {
        CMainDlg dlg;
        dlg.Create();
        // Each row gives a radio, the express level it must set and the skin bitmap the meter must
        // then show.
        const struct {
            int id;
            WipeLevel level;
            int bitmap;
        } cases[] = {{IDC_LEVEL_GOVERNMENT, WipeLevel::Government, 154},
                     {IDC_LEVEL_PROFESSIONAL, WipeLevel::Professional, 156},
                     {IDC_LEVEL_FAST, WipeLevel::Fast, 155}};
        for (const auto& c : cases) {
            // click() emits clicked, so the dialog's handler runs as it would for a real press.
            dlg.GetDlgItemAs<QRadioButton>(c.id)->click();
            QCOMPARE(dlg.Engine().Status().expressLevel, c.level);
            QCOMPARE(dlg.m_nLevel, static_cast<int>(c.level));
            QVERIFY(samePicture(dlg.GetDlgItemAs<QLabel>(IDC_LEVEL_METER)->pixmap(), LoadSkinBitmap(c.bitmap)));
        }
    }

    void expressDeleteWithoutFileAsksForOne() {
        CMainDlg dlg;
        dlg.Create();
        std::vector<CDialog*> opened;
        // Any modal window is recorded; none may open, because no file has been chosen.
        ModalScript script([&](CDialog& d) { opened.push_back(&d); });
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_STATUS), std::string("Please Select a File!!!"));
        QVERIFY(opened.empty());
    }

    // Browse, Express Delete at Fast, Accept; a second press finds no file chosen any more.
    void expressRunRemovesTheFile() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        // 10 KiB plus 7 bytes, an odd size that is checked only for being gone after the run.
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("express.bin")), 10 * 1024 + 7);
        // The responder gives a file only for an Open request made while the main window is
        // hidden. If the main window stayed shown, no file would be chosen and the file-field
        // check would fail.
        SetFileDialogResponder([&](const FileDialogRequest& request) -> std::optional<std::string> {
            if (request.kind != FileDialogKind::Open || dlg.isVisible())
                return std::nullopt; // the main window hides while the dialog runs
            return target;
        });
        dlg.SendCommand(IDC_BROWSE);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_FILE), std::string("express.bin"));
        QCOMPARE(dlg.Engine().Status().expressPath, target);

        std::string finalStatus, fileField;
        int progress = -1;
        bool mainHidden = false, abortDisabled = false;
        // Inside the progress run, Poll calls its lambda repeatedly until it returns true. An
        // enabled Accept means the run has ended, so the final status, field, bar and Abort state
        // are read at that point.
        ModalScript script([&](CDialog& d) {
            auto* express = dynamic_cast<CExpressProgressDlg*>(&d);
            QVERIFY(express);
            mainHidden = !dlg.isVisible();
            Poll(d, [&, express] {
                if (!express->GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                finalStatus = express->GetDlgItemText(IDC_STATUS);
                fileField = express->GetDlgItemText(IDC_FILE_NAME);
                progress = express->GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR)->value();
                abortDisabled = !express->GetDlgItem(IDC_ABORT)->isEnabled();
                Screenshot(*express, QStringLiteral("express_progress_dlg_done"));
                express->GetDlgItemAs<QPushButton>(IDC_ACCEPT)->click();
                return true;
            });
        });
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QVERIFY(mainHidden);
        QCOMPARE(finalStatus, std::string("Successfully Removed!"));
        QCOMPARE(fileField, std::string("express.bin"));
        QCOMPARE(progress, 100);
        QVERIFY(abortDisabled);
        QVERIFY(!Exists(target));
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_FILE), std::string());
        // The shown file field is emptied while the engine keeps the path. A second press still
        // asks for a file, so the field is what counts.
        QCOMPARE(dlg.Engine().Status().expressPath, target); // the path itself stays

        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_STATUS), std::string("Please Select a File!!!"));
    }

    void expressAbortKeepsTheFile() {
        CMainDlg dlg;
        dlg.Create();
        // 8 MiB at Government level. The size check after the run shows that the abort left every
        // byte in place.
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("big.bin")), 8 * 1024 * 1024);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_GOVERNMENT)->click();

        std::string statusAfterAbort, finalStatus;
        ModalScript script([&](CDialog& d) {
            auto& express = dynamic_cast<CExpressProgressDlg&>(d);
            // Clicked as soon as the run opens. The status reads "Aborting..." and Abort is
            // disabled before the worker has stopped; the final status only comes once Accept
            // enables.
            express.GetDlgItemAs<QPushButton>(IDC_ABORT)->click();
            statusAfterAbort = express.GetDlgItemText(IDC_STATUS);
            QVERIFY(!express.GetDlgItem(IDC_ABORT)->isEnabled());
            Poll(d, [&] {
                if (!express.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                finalStatus = express.GetDlgItemText(IDC_STATUS);
                express.SendCommand(IDC_ACCEPT);
                return true;
            });
        });
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QCOMPARE(statusAfterAbort, std::string("Aborting..."));
        QCOMPARE(finalStatus, std::string("Error: Aborted by user!"));
        QVERIFY(Exists(target));
        QCOMPARE(QFileInfo(QString::fromStdString(target)).size(), 8 * 1024 * 1024);
    }

    // A worker that cannot start ends the job at once; the box follows the closed window.
    void expressThreadErrorEndsTheJob() {
        NoThreadEngine engine;
        // With NoThreadEngine this test expects the run to end with a single Thread Error box and
        // the file left in place.
        CMainDlg dlg(engine);
        dlg.Create();
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("t.bin")), 100);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        bool windowOpenAtBox = true;
        MessageBoxRecorder boxes;
        // onBox fires when a box is shown and records whether the progress window's loop is still
        // running then; the test requires it to have closed first.
        boxes.onBox = [&](const MessageBoxRequest&) { windowOpenAtBox = dlg.m_expressProgressDlg.IsModalRunning(); };
        ModalScript script([&](CDialog& d) {
            Poll(d, [&d] {
                if (!d.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                d.SendCommand(IDC_ACCEPT);
                return true;
            });
        });
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        // A title of its own, and a text that says what happened to the file.
        QCOMPARE(boxes.seen[0].caption, std::string("Thread Error"));
        QCOMPARE(boxes.seen[0].text, std::string("A shredding job could not be started: the system refused it a new "
                                                 "thread. Its file was not touched."));
        QVERIFY(boxes.seen[0].buttons == MsgButtons::Ok);
        QVERIFY(!windowOpenAtBox);
        QVERIFY(Exists(target));
    }

    void addJobsAndClearJobs() {
        CMainDlg dlg;
        dlg.Create();
        // The arguments are title, level index, keep flag and path. A label shows the level plus
        // one and the text after the last '/': level 1 with "/data/a.txt" gives "Level: 2 -
        // a.txt", and "noslash" is shown whole.
        dlg.AddJob("New Job", 1, 0, "/data/a.txt");
        dlg.AddJob("T", 2, 0, "noslash");
        QCOMPARE(listLabels(dlg),
                 QStringList({QStringLiteral("New Job - Level: 2 - a.txt"), QStringLiteral("T - Level: 3 - noslash")}));
        QVERIFY(dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        Screenshot(dlg, QStringLiteral("main_dlg_jobs"));
        dlg.GetDlgItemAs<QPushButton>(IDC_CLEAR_JOBS)->click();
        QVERIFY(listLabels(dlg).isEmpty());
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        // An empty queue gives -1, and a queue with one job gives 0.
        QCOMPARE(dlg.GetLastIndex(), -1);

        std::vector<CDialog*> opened;
        ModalScript script([&](CDialog& d) { opened.push_back(&d); });
        // Starting with an empty queue opens no window and only sets the task status text.
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(dlg.GetDlgItemText(IDC_TASK_STATUS), std::string("No jobs in queue!"));
        QVERIFY(opened.empty());
    }

    // Each command that opens a window of its own hides the main window meanwhile; the About box
    // opens over it. (The right-click settings window is left out: its own tests cover it.)
    void windowsOpenHiddenOrOverTheMainWindow() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        // The status is seeded so the final check can show that the Add Job window emptied it.
        dlg.m_strTaskStatus = "No jobs in queue!";
        dlg.UpdateData(false);
        const struct {
            int command;
            const char* window;
            bool mainVisible;
        } cases[] = {{IDC_ADD_JOB, "CAddJobDlg", false},
                     {IDC_INFO, "CInfoDlg", false},
                     {IDC_TRACESWEEP, "CTraceSweepDlg", false},
                     {ID_TRACESWEEP_WEBBROWSER, "CTraceSweepDlg", false},
                     {IDM_ABOUTBOX, "CAboutDlg", true}};
        for (const auto& c : cases) {
            QString seen;
            // Starts as the opposite of the expected value, so a window that never opens also
            // fails the comparison.
            bool visible = !c.mainVisible;
            ModalScript script([&](CDialog& d) {
                seen = QString::fromLatin1(d.metaObject()->className());
                visible = dlg.isVisible();
                // Every window is cancelled, so the Add Job window adds nothing.
                d.EndDialog(IDCANCEL);
            });
            dlg.SendCommand(c.command);
            QCOMPARE(seen, QString::fromLatin1(c.window));
            QCOMPARE(visible, c.mainVisible);
            QVERIFY(dlg.isVisible());
        }
        QCOMPARE(dlg.GetDlgItemText(IDC_TASK_STATUS), std::string()); // emptied by Add Job
    }

    // A whole session: every secondary window opens and closes many times, each run shown and
    // closed from its own event loop. Rebuilding a window's controls used to crash by the third.
    void everyWindowSurvivesManyReopenings() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes; // the queue's error prompt: OK opens the error log
        std::map<QString, int> opened;
        ModalScript script([&](CDialog& d) {
            ++opened[QString::fromLatin1(d.metaObject()->className())];
            // Once a window is visible it is closed: windows with an Accept control wait until it
            // is enabled and then get a mouse click, and the others get Escape.
            Poll(d, [&d] {
                if (!d.isVisible())
                    return false;
                // The progress windows wait for their run to end; the others close by Escape.
                if (QWidget* accept = d.GetDlgItem(IDC_ACCEPT)) {
                    if (!accept->isEnabled())
                        return false;
                    QTest::mouseClick(accept, Qt::LeftButton);
                } else {
                    QTest::keyClick(&d, Qt::Key_Escape);
                }
                return true;
            });
        });
        // Every window must open exactly kRounds times, so a window skipped or opened twice in any
        // round fails the counts below.
        constexpr int kRounds = 8;
        // This file is never created, so each round's queued job fails and raises exactly one
        // "Alert" box.
        const std::string missing = m_files.filePath(QStringLiteral("never-there.bin")).toStdString();
        for (int round = 0; round < kRounds; ++round) {
            for (int command : std::initializer_list<int>{IDC_ADD_JOB, IDC_INFO, IDM_ABOUTBOX, IDC_TRACESWEEP,
                                                          ID_OPTIONS_RIGHTCLICKMENU})
                dlg.SendCommand(command);

            // The name and size differ per round, for example 4099 bytes in round 3, so a file
            // left over from an earlier round cannot satisfy the check.
            const std::string target =
                MakeFile(m_files.filePath(QStringLiteral("express-%1.bin").arg(round)), 4096 + round);
            SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
            dlg.SendCommand(IDC_BROWSE);
            dlg.SendCommand(IDC_EXPRESS_DELETE);
            QVERIFY2(!Exists(target), target.c_str());

            // A job whose file is missing logs an error, so the run ends with the error log.
            dlg.AddJob("Gone", 0, 0, missing);
            dlg.SendCommand(IDC_START_JOBS);
            // The queue is emptied after each run even though its only job failed.
            QCOMPARE(dlg.GetLastIndex(), -1);
            QVERIFY(dlg.isVisible());
        }
        for (const char* window : {"CAddJobDlg", "CInfoDlg", "CAboutDlg", "CTraceSweepDlg", "CRightClickDlg",
                                   "CExpressProgressDlg", "CQueueProgressDlg", "CErrorLogDlg"})
            QCOMPARE(opened[QString::fromLatin1(window)], kRounds);
        QCOMPARE(boxes.Count("Alert"), kRounds);
    }

    // Starting a window's modal run again while it runs leaves the running one intact.
    void aRunningWindowIsNotRebuiltByASecondRun() {
        CMainDlg dlg;
        dlg.Create();
        int inner = -1;
        QWidget* controlBefore = nullptr;
        QWidget* controlAfter = nullptr;
        ModalScript script([&](CDialog& d) {
            // The zero-delay timer defers the work into the running loop, so the inner DoModal
            // starts while the outer run is still active.
            QTimer::singleShot(0, &d, [&] {
                controlBefore = dlg.m_infoDlg.GetDlgItem(IDC_INFO_WALKTHROUGH);
                // The nested call must return IDCANCEL, and because the control pointer is the
                // same before and after, the running window's controls were not rebuilt.
                inner = dlg.m_infoDlg.DoModal();
                controlAfter = dlg.m_infoDlg.GetDlgItem(IDC_INFO_WALKTHROUGH);
                // Ends the outer run, which is why the outer DoModal returns IDOK.
                dlg.m_infoDlg.EndDialog(IDOK);
            });
        });
        QCOMPARE(dlg.m_infoDlg.DoModal(), IDOK);
        QCOMPARE(inner, IDCANCEL);
        QVERIFY(controlBefore);
        QCOMPARE(controlAfter, controlBefore);
    }

    // A wizard run covers the whole queue and reports only its own errors.
    void traceSweepRunsTheQueueWithItsOwnErrors() {
        CMainDlg dlg;
        dlg.Create();
        MessageBoxRecorder boxes;
        // Declines the queue's error prompt.
        boxes.answer = IDCANCEL;
        const std::string missing = m_files.filePath(QStringLiteral("missing.bin")).toStdString();
        // The first run has only a missing file, so it produces one error and one Alert.
        dlg.AddJob("Gone", 0, 0, missing);
        ModalScript first([&](CDialog& d) {
            Poll(d, [&d] {
                if (!d.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                d.SendCommand(IDC_ACCEPT);
                return true;
            });
        });
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(boxes.Count("Alert"), 1);

        const std::string early = MakeFile(m_files.filePath(QStringLiteral("early.bin")), 2000);
        const std::string trace = MakeFile(m_files.filePath(QStringLiteral("trace.bin")), 3000);
        dlg.AddJob("Early", 0, 0, early);
        std::string errorsOfRun = "unset";
        int jobsInRun = 0;
        ModalScript second([&](CDialog& d) {
            // The wizard adds a job through its pointer to the main window, with keep flag 1, then
            // ends with IDOK so the queue run follows.
            if (auto* wizard = dynamic_cast<CTraceSweepDlg*>(&d)) {
                wizard->m_pMainDlg->AddJob("Trace", 0, 1, trace);
                wizard->EndDialog(IDOK);
                return;
            }
            auto& queue = dynamic_cast<CQueueProgressDlg&>(d);
            // Read as the queue run opens: 2 means the job queued earlier plus the one the wizard
            // added.
            jobsInRun = queue.m_nJobCount;
            Poll(d, [&] {
                if (!queue.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                // errorsOfRun starts as "unset", so an empty string proves it was read and that
                // the first run's error was not carried into this run.
                errorsOfRun = queue.m_strErrors;
                queue.SendCommand(IDC_ACCEPT);
                return true;
            });
        });
        dlg.SendCommand(IDC_TRACESWEEP);
        QCOMPARE(jobsInRun, 2);
        QCOMPARE(errorsOfRun, std::string());
        QCOMPARE(boxes.Count("Alert"), 1); // no prompt for the clean second run
        QVERIFY(!Exists(early));
        QVERIFY(Exists(trace)); // queued with the keep flag: emptied, kept
        // The keep flag leaves the file in place but empty.
        QCOMPARE(QFileInfo(QString::fromStdString(trace)).size(), 0);
        QCOMPARE(dlg.GetLastIndex(), -1);

        // OK with an empty queue starts no run.
        std::vector<std::string> windows;
        // The wizard is ended with OK while the queue is empty, so only the wizard may appear.
        ModalScript third([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            d.EndDialog(IDOK);
        });
        dlg.SendCommand(IDC_TRACESWEEP);
        QCOMPARE(windows, std::vector<std::string>({"CTraceSweepDlg"}));
    }

    void optionsMenuOpensBelowTheButtonWhereverTheMouseIs() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        dlg.move(40, 10);
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // The menu's position is a fixed point of the dialog mapped to the screen, so it must not
        // follow the cursor.
        const QPoint expected = dlg.mapToGlobal(QPoint(100, 127));
        // The cursor is placed at two far-apart points; both must give the same menu position.
        for (const QPoint mouse : {QPoint(5, 5), QPoint(300, 400)}) {
            QCursor::setPos(mouse);
            QPoint shownAt;
            QStringList entries;
            whenPopupOpens([&](QMenu& menu) {
                shownAt = menu.pos();
                for (QAction* action : menu.actions())
                    entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
                // Closing the menu lets the blocking popup return, so SendCommand returns.
                menu.close();
            });
            dlg.SendCommand(IDC_OPTIONS);
            QCOMPARE(shownAt, expected);
            QCOMPARE(entries, QStringList({QStringLiteral("Load Task List"), QStringLiteral("Save Task List"),
                                           QStringLiteral("-"), QStringLiteral("TraceSweep\u2122 Wizard"),
                                           QStringLiteral("Right-click Menu..."), QStringLiteral("-"),
                                           QStringLiteral("Check for Updates...")}));
        }
        // A chosen entry arrives as its command, also from the submenu.
        QString opened;
        ModalScript script([&](CDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            d.EndDialog(IDCANCEL);
        });
        // The outer menu's active action does not show the submenu by itself, so it is popped up
        // at the menu's right edge before "Web Browser" is chosen. That command opens the
        // TraceSweep window, just as ID_TRACESWEEP_WEBBROWSER does in the hidden-window test.
        whenPopupOpens([](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->menu()) {
                    menu.setActiveAction(action);
                    QMenu* sub = action->menu();
                    sub->popup(menu.mapToGlobal(QPoint(menu.width(), 0)));
                    chooseEntry(*sub, QStringLiteral("Web Browser"));
                    return;
                }
            }
            menu.close();
        });
        dlg.SendCommand(IDC_OPTIONS);
        QCOMPARE(opened, QStringLiteral("CTraceSweepDlg"));
    }

    void systemMenuFromTheBodyOpensTheAboutBox() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QMenu* sysMenu = dlg.SystemMenu();
        QVERIFY(sysMenu);
        const QList<QAction*> actions = sysMenu->actions();
        QVERIFY(actions.size() >= 2);
        // The About entry must be last, directly after a separator.
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        QCOMPARE(actions.back()->text(), QStringLiteral("&About Vanexa..."));

        // Way 0 opens the system menu with Alt+Space; way 1 sends a context-menu event to a body
        // label.
        for (int way = 0; way < 2; ++way) {
            bool aboutSeen = false, mainVisible = false;
            ModalScript script([&](CDialog& d) {
                aboutSeen = dynamic_cast<CAboutDlg*>(&d) != nullptr;
                mainVisible = dlg.isVisible();
                d.EndDialog(IDOK);
            });
            whenPopupOpens([](QMenu& menu) { chooseEntry(menu, QStringLiteral("&About Vanexa...")); });
            if (way == 0) {
                QTest::keyClick(&dlg, Qt::Key_Space, Qt::AltModifier);
            } else {
                // The right mouse button on a label of the body.
                QWidget* label = nullptr;
                for (auto* l : dlg.findChildren<QLabel*>())
                    if (l->text() == QStringLiteral("Deletion Type:"))
                        label = l;
                QVERIFY(label);
                // The event is sent straight to the label, at a point inside it, with the matching
                // global position.
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(label, &event);
            }
            QVERIFY(aboutSeen);
            QVERIFY(mainVisible);
        }
    }

    void escapeAndCloseButtonEndTheProgram() {
        // A fresh main window is built for each way of closing, and each way must make DoModal
        // return IDCANCEL.
        for (int way = 0; way < 3; ++way) {
            CMainDlg dlg;
            ModalScript script([&](CDialog& d) {
                // Only the main window's run is driven; any other modal window that reaches the
                // script is ignored.
                if (&d != &dlg)
                    return;
                // Deferred so the close happens inside the running loop, after DoModal has shown
                // the window.
                QTimer::singleShot(0, &dlg, [&dlg, way] {
                    if (way == 0)
                        QTest::keyClick(&dlg, Qt::Key_Escape);
                    else if (way == 1)
                        dlg.GetDlgItemAs<QPushButton>(IDC_CLOSE)->click();
                    else
                        dlg.close();
                });
            });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
        }
    }

    // Enter never ends the program: with focus on a level, the job list, the file field or
    // nowhere it does nothing; on a push button it presses that button. Escape still ends it.
    void enterOnlyPressesAFocusedButton() {
        CMainDlg dlg;
        const std::string job = MakeFile(m_files.filePath(QStringLiteral("queued.bin")), 100);
        std::vector<QString> windows;
        std::vector<QString> endedBy;
        ModalScript script([&](CDialog& d) {
            // A window opened by a key press, here the Add Job window from Return on its button,
            // is recorded and cancelled.
            if (&d != &dlg) {
                windows.push_back(QString::fromLatin1(d.metaObject()->className()));
                d.EndDialog(IDCANCEL);
                return;
            }
            QTimer::singleShot(0, &dlg, [&] {
                dlg.AddJob("Queued", 0, 0, job);
                auto* professional = dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_PROFESSIONAL);
                auto* list = dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
                const struct {
                    QString name;
                    QWidget* focus;
                } cases[] = {{QStringLiteral("radio"), professional},
                             {QStringLiteral("list"), list},
                             {QStringLiteral("file field"), dlg.GetDlgItem(IDC_EXPRESS_FILE)},
                             {QStringLiteral("nothing"), nullptr}};
                // Clicking Professional sets level 1, checked at the end; selecting row 0 gives
                // the list a current item for its case.
                QTest::mouseClick(professional, Qt::LeftButton);
                list->setCurrentRow(0);
                for (const auto& c : cases) {
                    if (c.focus) {
                        c.focus->setFocus();
                    } else if (dlg.focusWidget()) {
                        dlg.focusWidget()->clearFocus();
                    }
                    // With nothing focused, the keys are sent to the dialog itself.
                    QWidget* target = c.focus ? c.focus : static_cast<QWidget*>(&dlg);
                    // Both Return and the keypad Enter are tried for each case.
                    QTest::keyClick(target, Qt::Key_Return);
                    QTest::keyClick(target, Qt::Key_Enter);
                    if (!dlg.IsModalRunning() || !dlg.isVisible())
                        endedBy.push_back(c.name);
                }
                auto* addJob = dlg.GetDlgItemAs<QPushButton>(IDC_ADD_JOB);
                addJob->setFocus();
                // Return on a focused push button presses it, so the Add Job window opens; it must
                // be the only window recorded.
                QTest::keyClick(addJob, Qt::Key_Return);
                if (!dlg.IsModalRunning())
                    endedBy.push_back(QStringLiteral("button"));
                // Escape still ends the run, which gives the IDCANCEL checked below.
                QTest::keyClick(&dlg, Qt::Key_Escape);
            });
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QCOMPARE(endedBy, std::vector<QString>());
        QCOMPARE(windows, std::vector<QString>({QStringLiteral("CAddJobDlg")}));
        QCOMPARE(dlg.m_nLevel, 1);
        QCOMPARE(dlg.GetLastIndex(), 0); // the queue survived every Enter
    }

    // The application object: a plain start runs the main window until it closes; words
    // without a marker are ignored.
    void initInstanceNormalStart() {
        // The install-location file is removed first, so the test can see that the start writes
        // it.
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            // The close is sent from inside the main window's own loop.
            QTimer::singleShot(0, &d, [&d] { d.SendCommand(IDC_CLOSE); });
        });
        CVanexaApp app;
        // InitInstance returns false once the main window closes; "-x", "y" and "plain" carry no
        // marker and change nothing.
        QCOMPARE(app.InitInstance({"vanexa", "-x", "y", "plain"}), false);
        QCOMPARE(windows, std::vector<std::string>({"CMainDlg"}));
        QCOMPARE(ReadInstallLocation(), DataFolder());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.vanexa.Vanexa"));
    }

    // A selection the file-manager extension refused: its text in the file-error box, then the
    // program ends with no window, no job and no install location written.
    void initInstanceShowsARefusedSelection() {
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            QTimer::singleShot(0, &d, [&d] { d.SendCommand(IDC_CLOSE); });
        });
        MessageBoxRecorder recorder;
        const std::vector<MessageBoxRequest>& boxes = recorder.seen;
        // The text after kShellErrorSwitch must reach the box unchanged.
        const std::string text = "Vanexa it: the file manager handed over ... -vnxa /x";
        CVanexaApp app;
        QCOMPARE(app.InitInstance({"vanexa", kShellErrorSwitch, text}), false);
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(boxes[0].caption, std::string("Vanexa"));
        QVERIFY(boxes[0].icon == MsgIcon::Exclamation && boxes[0].buttons == MsgButtons::Ok);
        QVERIFY(windows.empty());
        QVERIFY(!QFile::exists(QString::fromStdString(InstallLocationPath())));
    }

    // No worker outlives the main window: closing it aborts a running job and waits for it.
    void closingTheMainWindowJoinsTheWorker() {
        ShredEngine engine;
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("late.bin")), 8 * 1024 * 1024);
        {
            // The engine outlives the dialog, and the dialog is destroyed at the closing brace
            // while its worker runs.
            CMainDlg dlg(engine);
            dlg.Create();
            engine.Status().expressPath = target;
            engine.Status().expressLevel = WipeLevel::Government;
            // The worker is started on the engine directly, with no progress window.
            QVERIFY(engine.StartExpressWorker());
        }
        // A zero timeout succeeding means the worker had already finished by the time the dialog's
        // destruction completed.
        QVERIFY(engine.WaitForWorker(std::chrono::milliseconds(0)));
        QCOMPARE(engine.Status().progress.load(), 100);
        // Progress 100 together with the aborted status shows the worker was stopped, not
        // finished, so the file stays.
        QCOMPARE(engine.Status().GetStatusText(), std::string("Error: Aborted by user!"));
        QVERIFY(Exists(target));
    }

    // Right-click start: the rcm.cfg level, one "Right-Click Selection" job per path, the install
    // location held for the run, the main window never shown, the program's window ended.
    void rightClickStartShredsAtTheConfiguredLevel() {
        QTemporaryDir install;
        QVERIFY(install.isValid());
        {
            // Points the install-location file at a temporary install folder that holds rcm.cfg.
            QDir().mkpath(QString::fromStdString(ConfigFolder()));
            QFile tracker(QString::fromStdString(InstallLocationPath()));
            QVERIFY(tracker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            tracker.write(install.path().toUtf8());
            QFile rcm(install.filePath(QStringLiteral("rcm.cfg")));
            QVERIFY(rcm.open(QIODevice::WriteOnly));
            rcm.write("0\r\n1"); // menu off (not consulted), Professional
        }
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("rc a.bin")), 3000);
        // A name with a space and one with a leading dash, so both are taken as paths, not
        // switches.
        const std::string b = MakeFile(m_files.filePath(QStringLiteral("-rc b.bin")), 5000);

        CMainDlg dlg;
        // The mode and the selection are set before DoModal, which then takes the right-click
        // branch.
        dlg.m_bRightClickMode = true;
        dlg.SetShellPaths({a, b});
        std::vector<std::string> windows;
        std::vector<ShredJob> jobs;
        bool mainVisible = true, trackerLocked = false;
        int labels = -1;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            // Read while the queue window runs: the queue holds the jobs, but the list shows none
            // and the main window stays hidden.
            jobs = dlg.Queue().Jobs();
            mainVisible = dlg.isVisible();
            labels = listLabels(dlg).size();
            // ReadInstallLocation throws FileError during the run, because the file is held. After
            // the run it reads normally again.
            try {
                ReadInstallLocation();
            } catch (const FileError&) {
                trackerLocked = true;
            }
        });
        // The run ends with IDOK without the main window ever being shown.
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(windows, std::vector<std::string>({"CQueueProgressDlg"}));
        QCOMPARE(jobs.size(), std::size_t(2));
        for (const ShredJob& job : jobs) {
            QCOMPARE(job.title, std::string("Right-Click Selection"));
            QCOMPARE(job.level, 1);
            QCOMPARE(job.keepFlag, 0);
        }
        QCOMPARE(jobs[0].path, a);
        QCOMPARE(jobs[1].path, b);
        QVERIFY(!mainVisible);
        QCOMPARE(labels, 0);
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QVERIFY(trackerLocked);
        QCOMPARE(ReadInstallLocation(), install.path().toStdString()); // not rewritten, free again
        QVERIFY(!Exists(a));
        QVERIFY(!Exists(b));
        QVERIFY(!dlg.isVisible());
    }

    // Without VanexaTracker the start-up branch reports the file and the main window opens.
    void rightClickStartWithoutInstallLocationOpensTheWindow() {
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("kept.bin")), 100);
        MessageBoxRecorder boxes;
        CMainDlg dlg;
        dlg.m_bRightClickMode = true;
        dlg.SetShellPaths({a});
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            // Cancels the main window from inside its loop.
            QTimer::singleShot(0, &d, [&d] { d.EndDialog(IDCANCEL); });
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QCOMPARE(windows, std::vector<std::string>({"CMainDlg"}));
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        // The single box names the missing install-location file.
        QVERIFY(boxes.seen[0].text.find("VanexaTracker") != std::string::npos);
        // No job was queued, the file is kept and the right-click flag is still set.
        QCOMPARE(dlg.GetLastIndex(), -1);
        QVERIFY(Exists(a));
        QVERIFY(dlg.m_bRightClickMode);
    }
};

VANEXA_QTEST_MAIN(MainDlgTest)
#include "test_main_dlg.moc"
