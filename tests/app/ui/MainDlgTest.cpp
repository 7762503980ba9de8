// SPDX-License-Identifier: GPL-3.0-or-later
// Main window: start state, Express Delete, the Task Manager commands, the hub's hide/show around
// its windows, the Options and system menus, the TraceSweep run and both start-up branches.
#include "support/MainDlgHarness.h"
#include "support/NoThreadEngine.h"
#include "support/QtTestMain.h"

#include "Templates.h"
#include "engine/ShredEngine.h"

#include "OptionsMenu.h"
#include "app/EarlyStart.h"
#include "app/HandOver.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CVanexaApp.h"
#include "app/ui/InstanceServer.h"
#include "platform/FileError.h"
#include "platform/UniqueFd.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "shell/InstallLocation.h"
#include "shell/ShellExtension.h"
#include "skin/SkinBitmaps.h"
#include "ui/Settings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <map>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace harness;

namespace {

// An engine whose worker threads can never be created.
QStringList listLabels(const CMainDlg& dlg) {
    QStringList labels;
    const auto* list = dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
    for (int i = 0; list && i < list->count(); ++i)
        labels << list->item(i)->text();
    return labels;
}

bool samePicture(const QPixmap& a, const QPixmap& b) {
    return a.toImage() == b.toImage();
}

// The popup menu that is open now, once it is; then `use` is called with it.
void whenPopupOpens(std::function<void(QMenu&)> use) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, use = std::move(use)] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            use(*menu);
        }
    });
    timer->start();
}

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

// Turns the question before shredding on for one test, as the user has it by default.
struct ConfirmOn {
    ConfirmOn() { WriteConfirmSetting(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(), true); }
    ~ConfirmOn() { WriteConfirmSetting(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(), false); }
};

QString settingsFileText() {
    QFile file(QString::fromStdString(SettingsFilePath()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The thumbnail a file manager caches for the file at `path` (a plain path: no byte needs escaping
// in its URI), in the given size folder of the private cache.
QString thumbnailOf(const std::string& path, const QString& size) {
    const QByteArray uri = "file://" + QByteArray::fromStdString(path);
    return qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/thumbnails/") + size + QLatin1Char('/') +
           QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
}

// Accepts the queue window once its run has ended, keeping what it showed; ends any other window.
struct RunRecorder {
    std::string errors = "unset";
    std::string summary;
    ModalScript script{[this](CDialog& d) {
        auto* queue = dynamic_cast<CQueueProgressDlg*>(&d);
        if (!queue) {
            d.EndDialog(IDCANCEL);
            return;
        }
        Poll(d, [this, queue] {
            if (!queue->GetDlgItem(IDC_ACCEPT)->isEnabled())
                return false;
            errors = queue->Errors();
            summary = queue->Summary();
            queue->SendCommand(IDC_ACCEPT);
            return true;
        });
    }};
};

// Ends every window that opens modally at once, recording its class.
struct Opened {
    std::vector<std::string> windows;
    ModalScript script{[this](CDialog& d) {
        windows.push_back(d.metaObject()->className());
        Poll(d, [&d] {
            if (!d.GetDlgItem(IDC_ACCEPT)->isEnabled())
                return false;
            d.SendCommand(IDC_ACCEPT);
            return true;
        });
    }};
};

} // namespace

class MainDlgTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    QTemporaryDir m_files;

    // No install folder recorded: right-click runs read rcm.cfg from the data folder, set to Fast.
    static bool rightClickAtFastFromTheDataFolder() {
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        QDir().mkpath(QString::fromStdString(DataFolder()));
        QFile rcm(QString::fromStdString(DataFolder() + "/rcm.cfg"));
        return rcm.open(QIODevice::WriteOnly | QIODevice::Truncate) && rcm.write("1\r\n0") == 4;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        UsePrivateHome(m_home);
    }
    void init() {
        QVERIFY(m_files.isValid());
        ObserveModalWindows({});
    }
    void cleanup() {
        SetFileDialogResponder({});
        ObserveModalWindows({});
        SetMessageBoxResponder({});
    }

    void startStateAndInstallLocation() {
        CMainDlg dlg;
        std::vector<std::string> windows;
        bool mainVisibleAtSplash = true;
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
        QCOMPARE(dlg.Level(), WipeLevel::Fast);
        QCOMPARE(dlg.Engine().Status().expressLevel, WipeLevel::Fast);
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QVERIFY(dlg.GetDlgItem(IDC_START_JOBS)->isEnabled());
        QVERIFY(samePicture(dlg.GetDlgItemAs<QLabel>(IDC_LEVEL_METER)->pixmap(), LoadSkinBitmap(155)));
        // The radios stand Government, Professional, Fast from the top down.
        QVERIFY(dlg.GetDlgItem(IDC_LEVEL_GOVERNMENT)->y() < dlg.GetDlgItem(IDC_LEVEL_PROFESSIONAL)->y());
        QVERIFY(dlg.GetDlgItem(IDC_LEVEL_PROFESSIONAL)->y() < dlg.GetDlgItem(IDC_LEVEL_FAST)->y());
        QCOMPARE(dlg.GetDlgItem(IDC_START_JOBS)->geometry(), QRect(33, 568, 301, 22));
        // A normal start records the user's data folder, not the folder it was started from.
        QCOMPARE(ReadInstallLocation(), DataFolder());
        QVERIFY(DataFolder() != QDir::currentPath().toStdString());
        QVERIFY(!dlg.isVisible());
        Screenshot(dlg, QStringLiteral("main_dlg_start"));
    }

    void levelRadiosSetTheExpressLevelAndMeter() {
        CMainDlg dlg;
        dlg.Create();
        const struct {
            int id;
            WipeLevel level;
            int bitmap;
        } cases[] = {{IDC_LEVEL_GOVERNMENT, WipeLevel::Government, 154},
                     {IDC_LEVEL_PROFESSIONAL, WipeLevel::Professional, 156},
                     {IDC_LEVEL_FAST, WipeLevel::Fast, 155}};
        for (const auto& c : cases) {
            dlg.GetDlgItemAs<QRadioButton>(c.id)->click();
            QCOMPARE(dlg.Engine().Status().expressLevel, c.level);
            QCOMPARE(dlg.Level(), c.level);
            QVERIFY(samePicture(dlg.GetDlgItemAs<QLabel>(IDC_LEVEL_METER)->pixmap(), LoadSkinBitmap(c.bitmap)));
        }
    }

    void expressDeleteWithoutFileAsksForOne() {
        CMainDlg dlg;
        dlg.Create();
        std::vector<CDialog*> opened;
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
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("express.bin")), 10 * 1024 + 7);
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
        QCOMPARE(dlg.Engine().Status().expressPath, target); // the path itself stays

        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_STATUS), std::string("Please Select a File!!!"));
    }

    void expressAbortKeepsTheFile() {
        CMainDlg dlg;
        dlg.Create();
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("big.bin")), 8 * 1024 * 1024);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_GOVERNMENT)->click();

        std::string statusAfterAbort, finalStatus;
        ModalScript script([&](CDialog& d) {
            auto& express = dynamic_cast<CExpressProgressDlg&>(d);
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
        // The final text, then what the file was left as.
        const JobReport report = dlg.Engine().Status().GetReport();
        QCOMPARE(finalStatus, "Error: Aborted by user!\nStopped after " + std::to_string(report.passesDone) +
                                  " of 89 passes: the file keeps its name and its full length, partly overwritten.");
        QVERIFY(Exists(target));
        QCOMPARE(QFileInfo(QString::fromStdString(target)).size(), 8 * 1024 * 1024);
    }

    // A worker that cannot start ends the job at once; the box follows the closed window.
    void expressThreadErrorEndsTheJob() {
        NoThreadEngine engine;
        CMainDlg dlg(engine);
        dlg.Create();
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("t.bin")), 100);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        bool windowOpenAtBox = true;
        MessageBoxRecorder boxes;
        boxes.onBox = [&](const MessageBoxRequest&) { windowOpenAtBox = dlg.ExpressProgressDlg().IsModalRunning(); };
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
        dlg.AddJob("New Job", WipeLevel::Professional, false, "/data/a.txt");
        dlg.AddJob("T", WipeLevel::Government, false, "noslash");
        QCOMPARE(listLabels(dlg), QStringList({QStringLiteral("New Job - Level: Professional - a.txt"),
                                               QStringLiteral("T - Level: Government - noslash")}));
        QVERIFY(dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        Screenshot(dlg, QStringLiteral("main_dlg_jobs"));
        dlg.GetDlgItemAs<QPushButton>(IDC_CLEAR_JOBS)->click();
        QVERIFY(listLabels(dlg).isEmpty());
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QCOMPARE(dlg.GetLastIndex(), -1);

        std::vector<CDialog*> opened;
        ModalScript script([&](CDialog& d) { opened.push_back(&d); });
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(dlg.GetDlgItemText(IDC_TASK_STATUS), std::string("No jobs in queue!"));
        QVERIFY(opened.empty());
    }

    // Delete in the job list takes the chosen job out of the queue, and the next one is chosen in
    // its place; elsewhere in the window Delete does nothing. The files stay untouched.
    void deleteTakesTheChosenJobOutOfTheQueue() {
        MessageBoxRecorder boxes;
        CMainDlg dlg;
        QStringList after;
        int queuedAfterStrayDelete = -1;
        ModalScript script([&](CDialog& d) {
            if (&d != &dlg)
                return;
            QTimer::singleShot(0, &dlg, [&] {
                dlg.AddJob("A", WipeLevel::Fast, false, "/data/a.txt");
                dlg.AddJob("B", WipeLevel::Professional, false, "/data/b.txt");
                dlg.AddJob("C", WipeLevel::Government, false, "/data/c.txt");
                auto* list = dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
                dlg.GetDlgItem(IDC_BROWSE)->setFocus();
                list->setCurrentRow(1);
                QTest::keyClick(dlg.GetDlgItem(IDC_BROWSE), Qt::Key_Delete);
                queuedAfterStrayDelete = dlg.GetLastIndex() + 1;
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Delete); // B
                after = listLabels(dlg);
                QTest::keyClick(list, Qt::Key_Delete); // C, chosen in B's place
                QTest::keyClick(list, Qt::Key_Delete); // A
                QTest::keyClick(list, Qt::Key_Delete); // nothing left
                dlg.EndDialog(IDCANCEL);
            });
        });
        dlg.DoModal();
        QCOMPARE(queuedAfterStrayDelete, 3);
        QCOMPARE(after, QStringList({QStringLiteral("A - Level: Fast - a.txt"),
                                     QStringLiteral("C - Level: Government - c.txt")}));
        QCOMPARE(dlg.GetLastIndex(), -1);
        QVERIFY(listLabels(dlg).isEmpty());
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QVERIFY(boxes.seen.empty());
    }

    // Each command that opens a window of its own hides the main window meanwhile; the About box
    // opens over it. (The right-click settings window is left out: its own tests cover it.)
    void windowsOpenHiddenOrOverTheMainWindow() {
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        dlg.SetDlgItemText(IDC_TASK_STATUS, "No jobs in queue!");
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
            bool visible = !c.mainVisible;
            ModalScript script([&](CDialog& d) {
                seen = QString::fromLatin1(d.metaObject()->className());
                visible = dlg.isVisible();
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
        constexpr int kRounds = 8;
        const std::string missing = m_files.filePath(QStringLiteral("never-there.bin")).toStdString();
        for (int round = 0; round < kRounds; ++round) {
            for (int command : std::initializer_list<int>{IDC_ADD_JOB, IDC_INFO, IDM_ABOUTBOX, IDC_TRACESWEEP,
                                                          ID_OPTIONS_RIGHTCLICKMENU})
                dlg.SendCommand(command);

            const std::string target =
                MakeFile(m_files.filePath(QStringLiteral("express-%1.bin").arg(round)), 4096 + round);
            SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
            dlg.SendCommand(IDC_BROWSE);
            dlg.SendCommand(IDC_EXPRESS_DELETE);
            QVERIFY2(!Exists(target), target.c_str());

            // A job whose file is missing logs an error, so the run ends with the error log.
            dlg.AddJob("Gone", WipeLevel::Fast, false, missing);
            dlg.SendCommand(IDC_START_JOBS);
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
            QTimer::singleShot(0, &d, [&] {
                controlBefore = dlg.InfoDlg().GetDlgItem(IDC_INFO_WALKTHROUGH);
                inner = dlg.InfoDlg().DoModal();
                controlAfter = dlg.InfoDlg().GetDlgItem(IDC_INFO_WALKTHROUGH);
                dlg.InfoDlg().EndDialog(IDOK);
            });
        });
        QCOMPARE(dlg.InfoDlg().DoModal(), IDOK);
        QCOMPARE(inner, IDCANCEL);
        QVERIFY(controlBefore);
        QCOMPARE(controlAfter, controlBefore);
    }

    // A wizard run covers the whole queue and reports only its own errors.
    void traceSweepRunsTheQueueWithItsOwnErrors() {
        CMainDlg dlg;
        dlg.Create();
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        const std::string missing = m_files.filePath(QStringLiteral("missing.bin")).toStdString();
        dlg.AddJob("Gone", WipeLevel::Fast, false, missing);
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
        dlg.AddJob("Early", WipeLevel::Fast, false, early);
        std::string errorsOfRun = "unset";
        int jobsInRun = 0;
        ModalScript second([&](CDialog& d) {
            if (auto* wizard = dynamic_cast<CTraceSweepDlg*>(&d)) {
                dlg.AddJob("Trace", WipeLevel::Fast, true, trace);
                wizard->EndDialog(IDOK);
                return;
            }
            auto& queue = dynamic_cast<CQueueProgressDlg&>(d);
            jobsInRun = queue.JobCount();
            Poll(d, [&] {
                if (!queue.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                errorsOfRun = queue.Errors();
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
        QCOMPARE(QFileInfo(QString::fromStdString(trace)).size(), 0);
        QCOMPARE(dlg.GetLastIndex(), -1);

        // OK with an empty queue starts no run.
        std::vector<std::string> windows;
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
        const QPoint expected = dlg.mapToGlobal(QPoint(100, 127));
        for (const QPoint mouse : {QPoint(5, 5), QPoint(300, 400)}) {
            QCursor::setPos(mouse);
            QPoint shownAt;
            QStringList entries;
            whenPopupOpens([&](QMenu& menu) {
                shownAt = menu.pos();
                for (QAction* action : menu.actions())
                    entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
                menu.close();
            });
            dlg.SendCommand(IDC_OPTIONS);
            QCOMPARE(shownAt, expected);
            QCOMPARE(entries,
                     QStringList({QStringLiteral("&Load Task List"), QStringLiteral("&Save Task List"),
                                  QStringLiteral("-"), QStringLiteral("&TraceSweep\u2122 Wizard"),
                                  QStringLiteral("&Right-click Menu..."), QStringLiteral("As&k Before Shredding"),
                                  QStringLiteral("Remove &Desktop Traces"), QStringLiteral("Shred the Tr&ash..."),
                                  QStringLiteral("-"), QStringLiteral("Check for &Updates...")}));
        }
        // A chosen entry arrives as its command, also from the submenu.
        QString opened;
        ModalScript script([&](CDialog& d) {
            opened = QString::fromLatin1(d.metaObject()->className());
            d.EndDialog(IDCANCEL);
        });
        whenPopupOpens([](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->menu()) {
                    menu.setActiveAction(action);
                    QMenu* sub = action->menu();
                    sub->popup(menu.mapToGlobal(QPoint(menu.width(), 0)));
                    chooseEntry(*sub, QStringLiteral("&Web Browser"));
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
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        QCOMPARE(actions.back()->text(), QStringLiteral("&About Vanexa..."));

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
                    if (l->text() == QStringLiteral("Level:"))
                        label = l;
                QVERIFY(label);
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(label, &event);
            }
            QVERIFY(aboutSeen);
            QVERIFY(mainVisible);
        }
    }

    // Express Delete, Start Job(s) and a right-click run wait for the question: Cancel changes
    // nothing, Shred goes on. The question names the file or files, the level and its passes.
    void eachDestroyingCommandAsksFirst() {
        ConfirmOn confirm;
        CMainDlg dlg;
        dlg.Create();
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("asked.bin")), 5000);
        const QByteArray before = Bytes(target);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_GOVERNMENT)->click();
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        {
            Opened opened;
            dlg.SendCommand(IDC_EXPRESS_DELETE);
            QVERIFY(opened.windows.empty());
        }
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        const MessageBoxRequest& asked = boxes.seen[0];
        QCOMPARE(asked.caption, std::string("Confirm Shredding"));
        QCOMPARE(asked.text, "Shred \u201c"
                             "asked.bin\u201d in " +
                                 m_files.path().toStdString() +
                                 "?\n\nLevel: Government \u2013 89 passes\nThe file is overwritten and removed.\n"
                                 "This cannot be undone.");
        QVERIFY(asked.buttons == MsgButtons::OkCancel && asked.rejectIsDefault);
        QCOMPARE(asked.acceptText, std::string("&Shred"));
        QCOMPARE(asked.rejectText, std::string("&Cancel"));
        QCOMPARE(asked.checkBoxText, std::string("&Don't ask again"));
        QCOMPARE(Bytes(target), before);
        QCOMPARE(dlg.GetDlgItemText(IDC_EXPRESS_FILE), std::string("asked.bin")); // still chosen

        boxes.answer = IDOK;
        {
            Opened opened;
            dlg.SendCommand(IDC_EXPRESS_DELETE);
            QCOMPARE(opened.windows, std::vector<std::string>({"CExpressProgressDlg"}));
        }
        QVERIFY(!Exists(target));

        // Start Job(s): four files at two levels, one kept.
        std::vector<std::string> jobs;
        // A "%2" in a name is shown as it is, never filled in.
        for (const char* name : {"one", "a%2b", "three", "four"})
            jobs.push_back(MakeFile(m_files.filePath(QLatin1String(name)), 2000));
        dlg.AddJob("A", WipeLevel::Fast, false, jobs[0]);
        dlg.AddJob("B", WipeLevel::Fast, true, jobs[1]);
        dlg.AddJob("C", WipeLevel::Professional, false, jobs[2]);
        dlg.AddJob("D", WipeLevel::Fast, false, jobs[3]);
        boxes.Start();
        boxes.answer = IDCANCEL;
        {
            Opened opened;
            dlg.SendCommand(IDC_START_JOBS);
            QVERIFY(opened.windows.empty());
        }
        QCOMPARE(boxes.Count("Confirm Shredding"), 1);
        QCOMPARE(boxes.seen[0].text,
                 std::string("Shred 4 files?\n\u201cone\u201d, \u201ca%2b\u201d, \u201cthree\u201d and 1 more\n\n"
                             "Levels: Fast \u2013 1 pass (3 files), Professional \u2013 8 passes (1 file)\n"
                             "1 of them is overwritten and emptied, and kept under its name; the others are removed.\n"
                             "This cannot be undone."));
        QCOMPARE(dlg.GetLastIndex(), 3);
        for (const std::string& job : jobs)
            QVERIFY(Exists(job));
        boxes.answer = IDOK;
        {
            Opened opened;
            dlg.SendCommand(IDC_START_JOBS);
            QCOMPARE(opened.windows, std::vector<std::string>({"CQueueProgressDlg"}));
        }
        QVERIFY(!Exists(jobs[0]));
        QCOMPARE(QFileInfo(QString::fromStdString(jobs[1])).size(), 0); // kept, emptied
        QVERIFY(!Exists(jobs[2]));
        QVERIFY(!Exists(jobs[3]));
    }

    // Cancel in a right-click run ends the program with nothing shredded and no window shown.
    void rightClickCancelShredsNothing() {
        ConfirmOn confirm;
        QTemporaryDir install;
        QDir().mkpath(QString::fromStdString(ConfigFolder()));
        {
            QFile tracker(QString::fromStdString(InstallLocationPath()));
            QVERIFY(tracker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            tracker.write(install.path().toUtf8());
        }
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("rc keep.bin")), 3000);
        const QByteArray before = Bytes(a);
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a});
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) { windows.push_back(d.metaObject()->className()); });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(windows.empty());
        QCOMPARE(boxes.Count("Confirm Shredding"), 1);
        QVERIFY(boxes.seen[0].text.find("Level: Government \u2013 89 passes") != std::string::npos);
        QCOMPARE(Bytes(a), before);
        QCOMPARE(dlg.GetLastIndex(), -1);
        QVERIFY(!dlg.isVisible());
    }

    // "Don't ask again" is written to vanexa.conf and holds for the next start; the Options menu
    // shows the setting and turns the question on again.
    void dontAskAgainIsRememberedAndTheMenuTurnsItBackOn() {
        ConfirmOn confirm;
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("first.bin")), 100);
        {
            CMainDlg dlg;
            dlg.Create();
            dlg.AddJob("A", WipeLevel::Fast, false, a);
            MessageBoxRecorder boxes;
            boxes.checkBoxAnswer = true;
            Opened opened;
            dlg.SendCommand(IDC_START_JOBS);
            QCOMPARE(boxes.Count("Confirm Shredding"), 1);
        }
        QVERIFY(!Exists(a));
        QVERIFY(settingsFileText().contains(QStringLiteral("confirmBeforeShredding=false")));
        // The file is the user's alone (0600).
        QCOMPARE(QFileInfo(QString::fromStdString(SettingsFilePath())).permissions() & 0x0FFF,
                 QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser));

        // The next start does not ask.
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        const std::string b = MakeFile(m_files.filePath(QStringLiteral("second.bin")), 100);
        dlg.AddJob("B", WipeLevel::Fast, false, b);
        MessageBoxRecorder boxes;
        {
            Opened opened;
            dlg.SendCommand(IDC_START_JOBS);
        }
        QCOMPARE(boxes.Count("Confirm Shredding"), 0);
        QVERIFY(!Exists(b));

        // Options, "Ask Before Shredding": shown unticked, chosen, it asks again.
        bool checkable = false, checked = true;
        whenPopupOpens([&](QMenu& menu) {
            for (QAction* action : menu.actions())
                if (action->text() == QStringLiteral("As&k Before Shredding")) {
                    checkable = action->isCheckable();
                    checked = action->isChecked();
                }
            chooseEntry(menu, QStringLiteral("As&k Before Shredding"));
        });
        dlg.SendCommand(IDC_OPTIONS);
        QVERIFY(checkable);
        QVERIFY(!checked);
        QVERIFY(GetSetting(Setting::ConfirmBeforeShredding));
        const std::string c = MakeFile(m_files.filePath(QStringLiteral("third.bin")), 100);
        dlg.AddJob("C", WipeLevel::Fast, false, c);
        boxes.answer = IDCANCEL;
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(boxes.Count("Confirm Shredding"), 1);
        QVERIFY(Exists(c));
    }

    // Options, "Remove Desktop Traces": on by default and ticked; chosen, it is stored in
    // vanexa.conf. While on, a removed file's thumbnails go with it, and only the files the user
    // queued are counted; a wiped-and-kept file keeps its thumbnail; while off, every thumbnail stays.
    void removeDesktopTracesIsASettingOfTheOptionsMenu() {
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL; // the errors prompt: the log is read from the window instead
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        const auto menuEntry = [&dlg](bool choose) {
            bool checkable = false, checked = false;
            whenPopupOpens([&](QMenu& menu) {
                for (QAction* action : menu.actions())
                    if (action->text() == QStringLiteral("Remove &Desktop Traces")) {
                        checkable = action->isCheckable();
                        checked = action->isChecked();
                    }
                if (choose)
                    chooseEntry(menu, QStringLiteral("Remove &Desktop Traces"));
                else
                    menu.close();
            });
            dlg.SendCommand(IDC_OPTIONS);
            return checkable && checked;
        };
        const auto runWithThumbnails = [&](bool keepFlag, bool readOnly = false) {
            const std::string file = MakeFile(m_files.filePath(QStringLiteral("photo.png")), 5000);
            const QStringList thumbnails = {thumbnailOf(file, QStringLiteral("normal")),
                                            thumbnailOf(file, QStringLiteral("large")),
                                            thumbnailOf(file, QStringLiteral("fail/gnome-thumbnail-factory"))};
            for (const QString& thumbnail : thumbnails) {
                QDir().mkpath(QFileInfo(thumbnail).path());
                MakeFile(thumbnail, 700);
            }
            if (readOnly) // refused by the engine, as any read-only file is
                QFile::setPermissions(thumbnails[1], QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            const QString other = thumbnailOf(file + ".other", QStringLiteral("normal"));
            MakeFile(other, 700);
            dlg.AddJob("T", WipeLevel::Fast, keepFlag, file);
            RunRecorder run;
            dlg.SendCommand(IDC_START_JOBS);
            QStringList left;
            for (const QString& thumbnail : thumbnails)
                if (QFileInfo::exists(thumbnail))
                    left << thumbnail;
            if (!QFileInfo::exists(other))
                left << QStringLiteral("OTHER GONE");
            QFile::remove(other);
            QFile::remove(thumbnails[1]);
            QFile::remove(QString::fromStdString(file));
            return std::make_pair(left.size(), run);
        };

        QVERIFY(menuEntry(false)); // on by default, ticked
        const auto [leftOn, runOn] = runWithThumbnails(false);
        QCOMPARE(leftOn, 0);
        QCOMPARE(runOn.errors, std::string());
        QCOMPARE(QString::fromStdString(runOn.summary), QStringLiteral("1 removed"));
        // A trace that cannot be shredded is named in the error log; the run's file still counts
        // as removed, and the trace is no failed file of the user's.
        const auto [leftReadOnly, runReadOnly] = runWithThumbnails(false, true);
        QCOMPARE(leftReadOnly, 1);
        QVERIFY2(runReadOnly.errors.find("A desktop trace of") != std::string::npos, runReadOnly.errors.c_str());
        QVERIFY2(runReadOnly.errors.find("/thumbnails/large/") != std::string::npos, runReadOnly.errors.c_str());
        QCOMPARE(QString::fromStdString(runReadOnly.summary), QStringLiteral("1 removed"));
        const auto [leftKept, runKept] = runWithThumbnails(true);
        QCOMPARE(leftKept, 3);
        QCOMPARE(runKept.errors, std::string());

        QVERIFY(menuEntry(true)); // chosen while ticked: turned off
        QVERIFY(!GetSetting(Setting::RemoveDesktopTraces));
        QVERIFY(settingsFileText().contains(QStringLiteral("removeDesktopTraces=false")));
        QVERIFY(!menuEntry(false));
        const auto [leftOff, runOff] = runWithThumbnails(false);
        QCOMPARE(leftOff, 3);
        QCOMPARE(QString::fromStdString(runOff.summary), QStringLiteral("1 removed"));

        menuEntry(true);
        QVERIFY(GetSetting(Setting::RemoveDesktopTraces));
        QVERIFY(settingsFileText().contains(QStringLiteral("removeDesktopTraces=true")));
    }

    // Options, "Shred the Trash...": asks first, naming how many entries the Trash holds and their
    // size; then the files, the emptied folder and the trash records go, files/ and info/ stay. A
    // link in the Trash is refused, named in the error log and left. An empty Trash starts no run.
    void shredTheTrashEmptiesItAfterTheQuestion() {
        ConfirmOn confirm;
        const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash");
        QVERIFY(QDir().mkpath(trash + QStringLiteral("/files/album/inner")));
        QVERIFY(QDir().mkpath(trash + QStringLiteral("/info")));
        const std::string a = MakeFile(trash + QStringLiteral("/files/a b.txt"), 3000);
        const std::string c = MakeFile(trash + QStringLiteral("/files/album/inner/c.txt"), 1000);
        const std::string outside = MakeFile(m_files.filePath(QStringLiteral("outside.txt")), 100);
        const QString link = trash + QStringLiteral("/files/link");
        QVERIFY(QFile::link(QString::fromStdString(outside), link));
        for (const char* record : {"a b.txt", "album", "link"}) {
            QFile info(trash + QStringLiteral("/info/") + QLatin1String(record) + QStringLiteral(".trashinfo"));
            QVERIFY(info.open(QIODevice::WriteOnly));
            info.write("[Trash Info]\nPath=/somewhere\nDeletionDate=2026-01-01T00:00:00\n");
        }
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        CMainDlg dlg;
        dlg.Create();
        {
            Opened opened;
            dlg.SendCommand(ID_OPTIONS_SHREDTRASH);
            QVERIFY(opened.windows.empty());
        }
        QCOMPARE(boxes.Count("Confirm Shredding"), 1);
        QVERIFY2(boxes.seen[0].text.rfind("Shred 3 files?\n", 0) == 0, boxes.seen[0].text.c_str());
        // The two files' bytes, the nested one too; the link's target is not in the Trash.
        const std::string size = "Size in the Trash: " + QLocale().formattedDataSize(4000).toStdString();
        QVERIFY2(boxes.seen[0].text.find(size) != std::string::npos, boxes.seen[0].text.c_str());
        QVERIFY(Exists(a) && Exists(c));
        QCOMPARE(dlg.GetLastIndex(), -1);

        boxes.answer = IDOK;
        {
            RunRecorder run;
            dlg.SendCommand(ID_OPTIONS_SHREDTRASH);
            QCOMPARE(QString::fromStdString(run.summary), QStringLiteral("2 removed, 1 failed"));
            QVERIFY2(run.errors.find("/files/link") != std::string::npos, run.errors.c_str());
        }
        const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(trash + QStringLiteral("/files")).entryList(all), QStringList({QStringLiteral("link")}));
        QCOMPARE(QDir(trash + QStringLiteral("/info")).entryList(all), QStringList({QStringLiteral("link.trashinfo")}));
        QVERIFY(Exists(outside));

        QVERIFY(QFile::remove(link));
        const int asked = boxes.Count("Confirm Shredding");
        {
            Opened opened;
            dlg.SendCommand(ID_OPTIONS_SHREDTRASH);
            QVERIFY(opened.windows.empty());
        }
        QCOMPARE(boxes.Count("Confirm Shredding"), asked);
    }

    // Escape, "x" and the close command on a window with queued jobs ask before the queue is
    // lost; Cancel keeps the program, Quit ends it. With nothing queued nothing is asked.
    void closingWithQueuedJobsAsks() {
        for (int way = 0; way < 3; ++way) {
            CMainDlg dlg;
            MessageBoxRecorder boxes;
            boxes.answer = IDCANCEL;
            bool stillRunning = false;
            ModalScript script([&](CDialog& d) {
                if (&d != &dlg)
                    return;
                QTimer::singleShot(0, &dlg, [&dlg, &boxes, &stillRunning, way] {
                    dlg.AddJob("Q", WipeLevel::Fast, false, "/nowhere/q");
                    dlg.AddJob("R", WipeLevel::Fast, false, "/nowhere/r");
                    const auto close = [&dlg, way] {
                        if (way == 0)
                            QTest::keyClick(&dlg, Qt::Key_Escape);
                        else if (way == 1)
                            dlg.GetDlgItemAs<QPushButton>(IDC_CLOSE)->click();
                        else
                            dlg.close();
                    };
                    close();
                    stillRunning = dlg.IsModalRunning();
                    boxes.answer = IDOK;
                    close();
                });
            });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            QVERIFY(stillRunning);
            QCOMPARE(boxes.Count("Quit Vanexa"), 2);
            QCOMPARE(boxes.seen[0].text,
                     std::string("Quit Vanexa?\n\nThe 2 queued jobs are lost; their files stay untouched."));
            QCOMPARE(boxes.seen[0].acceptText, std::string("&Quit"));
            QVERIFY(boxes.seen[0].rejectIsDefault);
        }
    }

    // Escape in a running Express Delete asks: No lets the job finish, Yes stops it like Abort
    // and the window says what the file was left as; the status counts passes, not pattern bytes.
    void escapeDuringExpressDeleteAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(IDNO);
        QTest::newRow("Yes") << int(IDYES);
    }
    void escapeDuringExpressDeleteAsks() {
        QFETCH(int, answer);
        CMainDlg dlg;
        dlg.Create();
        const qint64 size = answer == IDNO ? 256 * 1024 : 8 * 1024 * 1024;
        const std::string target = MakeFile(m_files.filePath(QStringLiteral("gov.bin")), size);
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return target; });
        dlg.SendCommand(IDC_BROWSE);
        dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_GOVERNMENT)->click();
        MessageBoxRecorder boxes;
        boxes.answer = answer;
        std::string statusAtOpen, finalStatus;
        bool openAfterEscape = false;
        int bar = -1;
        ModalScript script([&](CDialog& d) {
            auto& express = dynamic_cast<CExpressProgressDlg&>(d);
            QTimer::singleShot(0, &express, [&] {
                QTest::keyClick(&express, Qt::Key_Escape);
                openAfterEscape = express.IsModalRunning();
            });
            Poll(d, [&] {
                const std::string status = express.GetDlgItemText(IDC_STATUS);
                if (statusAtOpen.empty() && status.starts_with("Pass "))
                    statusAtOpen = status;
                if (!express.GetDlgItem(IDC_ACCEPT)->isEnabled())
                    return false;
                finalStatus = express.GetDlgItemText(IDC_STATUS);
                bar = express.GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR)->value();
                if (answer == IDYES)
                    Screenshot(express, QStringLiteral("express_progress_dlg_stopped"));
                QTest::keyClick(&express, Qt::Key_Escape); // the job has ended: Escape closes
                return true;
            });
        });
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        QVERIFY(openAfterEscape);
        QCOMPARE(boxes.Count("Stop Shredding"), 1);
        QCOMPARE(boxes.seen[0].text, std::string("Stop shredding? The file stays partly overwritten."));
        QVERIFY(boxes.seen[0].buttons == MsgButtons::YesNo && boxes.seen[0].rejectIsDefault);
        QVERIFY(!dlg.ExpressProgressDlg().IsModalRunning());
        if (answer == IDNO) {
            QCOMPARE(finalStatus, std::string("Successfully Removed!"));
            QCOMPARE(bar, 100);
            QVERIFY(!Exists(target));
            QVERIFY(QRegularExpression(QStringLiteral("^Pass \\d+ of 89 \u2013 \\d+ %$"))
                        .match(QString::fromStdString(statusAtOpen))
                        .hasMatch());
        } else {
            const JobReport report = dlg.Engine().Status().GetReport();
            QCOMPARE(finalStatus, "Error: Aborted by user!\nStopped after " + std::to_string(report.passesDone) +
                                      " of 89 passes: the file keeps its name and its full length, partly "
                                      "overwritten.");
            QCOMPARE(bar, StoppedPercent(report));
            QVERIFY(bar < 100);
            QCOMPARE(QFileInfo(QString::fromStdString(target)).size(), size);
        }
    }

    // Every level choice names its passes in a tooltip, read out as the control's description.
    void levelChoicesNameTheirPasses() {
        CMainDlg dlg;
        dlg.Create();
        const std::map<int, QString> tips = {
            {IDC_LEVEL_FAST, QStringLiteral("1 pass of zeros")},
            {IDC_LEVEL_PROFESSIONAL, QStringLiteral("8 passes: zeros, ones, four random, ones, zeros")},
            {IDC_LEVEL_GOVERNMENT, QStringLiteral("89 passes (the Gutmann method)")}};
        for (const auto& [id, tip] : tips) {
            QCOMPARE(dlg.GetDlgItem(id)->toolTip(), tip);
            QCOMPARE(dlg.GetDlgItem(id)->accessibleDescription(), tip);
        }
        for (int id : {100, 102, 145, 157, 196})
            for (const ControlTemplate& control : GetDialogTemplate(id).controls) {
                QVERIFY2(control.caption != "Deletion Type:" && control.caption != "Security Level:",
                         qPrintable(QString::number(id)));
                if (const QString level = QString::fromStdString(control.caption).remove(QLatin1Char('&'));
                    control.kind == ControlKind::RadioButton &&
                    (level == "Fast" || level == "Professional" || level == "Government"))
                    QVERIFY2(!control.tip.empty(), qPrintable(QString::number(id)));
            }
    }

    void escapeAndCloseButtonEndTheProgram() {
        for (int way = 0; way < 3; ++way) {
            CMainDlg dlg;
            ModalScript script([&](CDialog& d) {
                if (&d != &dlg)
                    return;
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
        MessageBoxRecorder boxes; // Escape with a job queued asks first; Quit
        CMainDlg dlg;
        const std::string job = MakeFile(m_files.filePath(QStringLiteral("queued.bin")), 100);
        std::vector<QString> windows;
        std::vector<QString> endedBy;
        ModalScript script([&](CDialog& d) {
            if (&d != &dlg) {
                windows.push_back(QString::fromLatin1(d.metaObject()->className()));
                d.EndDialog(IDCANCEL);
                return;
            }
            QTimer::singleShot(0, &dlg, [&] {
                dlg.AddJob("Queued", WipeLevel::Fast, false, job);
                auto* professional = dlg.GetDlgItemAs<QRadioButton>(IDC_LEVEL_PROFESSIONAL);
                auto* list = dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST);
                const struct {
                    QString name;
                    QWidget* focus;
                } cases[] = {{QStringLiteral("radio"), professional},
                             {QStringLiteral("list"), list},
                             {QStringLiteral("file field"), dlg.GetDlgItem(IDC_EXPRESS_FILE)},
                             {QStringLiteral("nothing"), nullptr}};
                QTest::mouseClick(professional, Qt::LeftButton);
                list->setCurrentRow(0);
                for (const auto& c : cases) {
                    if (c.focus) {
                        c.focus->setFocus();
                    } else if (dlg.focusWidget()) {
                        dlg.focusWidget()->clearFocus();
                    }
                    QWidget* target = c.focus ? c.focus : static_cast<QWidget*>(&dlg);
                    QTest::keyClick(target, Qt::Key_Return);
                    QTest::keyClick(target, Qt::Key_Enter);
                    if (!dlg.IsModalRunning() || !dlg.isVisible())
                        endedBy.push_back(c.name);
                }
                auto* addJob = dlg.GetDlgItemAs<QPushButton>(IDC_ADD_JOB);
                addJob->setFocus();
                QTest::keyClick(addJob, Qt::Key_Return);
                if (!dlg.IsModalRunning())
                    endedBy.push_back(QStringLiteral("button"));
                QTest::keyClick(&dlg, Qt::Key_Escape);
            });
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QCOMPARE(endedBy, std::vector<QString>());
        QCOMPARE(windows, std::vector<QString>({QStringLiteral("CAddJobDlg")}));
        QCOMPARE(dlg.Level(), WipeLevel::Professional);
        QCOMPARE(dlg.GetLastIndex(), 0); // the queue survived every Enter
        QCOMPARE(boxes.Count("Quit Vanexa"), 1);
    }

    // The application object: a plain start runs the main window until it closes; words
    // without a marker are ignored.
    void initInstanceNormalStart() {
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            QTimer::singleShot(0, &d, [&d] { d.SendCommand(IDC_CLOSE); });
        });
        CVanexaApp app;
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
            CMainDlg dlg(engine);
            dlg.Create();
            engine.Status().expressPath = target;
            engine.Status().expressLevel = WipeLevel::Government;
            QVERIFY(engine.StartExpressWorker());
        }
        QVERIFY(engine.WaitForWorker(std::chrono::milliseconds(0)));
        QCOMPARE(engine.Status().progress.load(), 100);
        QCOMPARE(engine.Status().GetStatusText(), std::string("Error: Aborted by user!"));
        QVERIFY(Exists(target));
    }

    // Right-click start: the rcm.cfg level, one "Right-Click Selection" job per path, the install
    // location free again during the run (another start may read it), the main window never
    // shown, the program's window ended.
    void rightClickStartShredsAtTheConfiguredLevel() {
        QTemporaryDir install;
        QVERIFY(install.isValid());
        {
            QDir().mkpath(QString::fromStdString(ConfigFolder()));
            QFile tracker(QString::fromStdString(InstallLocationPath()));
            QVERIFY(tracker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            tracker.write(install.path().toUtf8());
            QFile rcm(install.filePath(QStringLiteral("rcm.cfg")));
            QVERIFY(rcm.open(QIODevice::WriteOnly));
            rcm.write("0\r\n1"); // menu off (not consulted), Professional
        }
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("rc a.bin")), 3000);
        const std::string b = MakeFile(m_files.filePath(QStringLiteral("-rc b.bin")), 5000);

        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a, b});
        std::vector<std::string> windows;
        std::vector<ShredJob> jobs;
        bool mainVisible = true, trackerLocked = false;
        int labels = -1;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            jobs = dlg.Queue().Jobs();
            mainVisible = dlg.isVisible();
            labels = listLabels(dlg).size();
            try {
                ReadInstallLocation();
            } catch (const FileError&) {
                trackerLocked = true;
            }
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(windows, std::vector<std::string>({"CQueueProgressDlg"}));
        QCOMPARE(jobs.size(), std::size_t(2));
        for (const ShredJob& job : jobs) {
            QCOMPARE(job.title, std::string("Right-Click Selection"));
            QCOMPARE(job.level, WipeLevel::Professional);
            QVERIFY(!job.keepFlag);
        }
        QCOMPARE(jobs[0].path, a);
        QCOMPARE(jobs[1].path, b);
        QVERIFY(!mainVisible);
        QCOMPARE(labels, 0);
        QCOMPARE(dlg.GetDlgItem(IDC_CLEAR_JOBS), nullptr); // never built: the run does not wait for it
        QVERIFY(!trackerLocked);
        QCOMPARE(ReadInstallLocation(), install.path().toStdString()); // not rewritten
        QVERIFY(!Exists(a));
        QVERIFY(!Exists(b));
        QVERIFY(!dlg.isVisible());
    }

    // Without VanexaTracker (entries registered in an account that never started the program)
    // the run goes by the data folder: its rcm.cfg is made there and the file is shredded.
    void rightClickStartWithoutInstallLocationUsesTheDataFolder() {
        QFile::remove(QString::fromStdString(InstallLocationPath()));
        QDir(QString::fromStdString(DataFolder())).removeRecursively();
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("gone.bin")), 100);
        MessageBoxRecorder boxes;
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a});
        Opened opened;
        ModalScript script(opened.script);
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(opened.windows, std::vector<std::string>({"CQueueProgressDlg"}));
        QCOMPARE(boxes.seen.size(), std::size_t(0));
        QVERIFY(!Exists(a));
        QVERIFY(QFile::exists(QString::fromStdString(DataFolder() + "/rcm.cfg")));
        QVERIFY(!QFile::exists(QString::fromStdString(InstallLocationPath())));
    }

    // A right-click start that cannot read its settings says why and ends: the main window never
    // opens in place of shredding, and nothing is touched.
    void rightClickStartWithAFileErrorEndsWithoutTheMainWindow() {
        QTemporaryDir install;
        QVERIFY(install.isValid());
        {
            QDir().mkpath(QString::fromStdString(ConfigFolder()));
            QFile tracker(QString::fromStdString(InstallLocationPath()));
            QVERIFY(tracker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            tracker.write(install.path().toUtf8());
        }
        // A folder in place of rcm.cfg can be neither read nor made.
        QVERIFY(QDir(install.path()).mkdir(QStringLiteral("rcm.cfg")));
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("kept.bin")), 100);
        MessageBoxRecorder boxes;
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a});
        std::vector<std::string> windows;
        ModalScript script([&](CDialog& d) {
            windows.push_back(d.metaObject()->className());
            QTimer::singleShot(0, &d, [&d] { d.EndDialog(IDCANCEL); });
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QCOMPARE(windows, std::vector<std::string>());
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        QVERIFY(boxes.seen[0].text.find("rcm.cfg") != std::string::npos);
        QCOMPARE(dlg.GetLastIndex(), -1);
        QVERIFY(Exists(a));
        QVERIFY(!dlg.isVisible());
    }

    // Paths another right-click start hands over during the run: asked about by themselves (the
    // question names them, not the first ones), queued behind the others, shredded by this run,
    // which shows the new total; after the run none are taken any more.
    void rightClickRunTakesHandedOverPaths() {
        QVERIFY(rightClickAtFastFromTheDataFolder());
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("first a.bin")), 3000);
        const std::string b = MakeFile(m_files.filePath(QStringLiteral("first b.bin")), 3000);
        const std::string c = MakeFile(m_files.filePath(QStringLiteral("handed c.bin")), 3000);
        const std::string d = MakeFile(m_files.filePath(QStringLiteral("handed\nd.bin")), 3000);
        ConfirmOn confirm;
        MessageBoxRecorder boxes;
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a, b});
        InstanceServer server(InstanceLock(), nullptr);
        dlg.SetInstanceServer(&server);
        const CQueueProgressDlg* shown = nullptr;
        bool taken = false;
        ModalScript script([&](CDialog& window) {
            shown = &static_cast<CQueueProgressDlg&>(window);
            taken = dlg.TakeHandOver({c, d});
            // The run goes on until it has shredded the handed-over files too.
            Poll(window, [] { return false; });
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        // The window's total at the run's end (the run is faster than any sampling of it).
        QVERIFY(shown != nullptr);
        const int jobCount = shown->JobCount();
        QVERIFY(taken);
        QCOMPARE(boxes.Count(ConfirmationCaption()), 2);
        const std::string& second = boxes.seen[1].text;
        QVERIFY2(second.find("handed c.bin") != std::string::npos, second.c_str());
        QVERIFY2(second.find("first a.bin") == std::string::npos, second.c_str());
        QCOMPARE(jobCount, 4);
        for (const std::string& path : {a, b, c, d})
            QVERIFY2(!Exists(path), path.c_str());
        QVERIFY(!dlg.TakeHandOver({a}));
        QVERIFY(!dlg.HandOverPending());
    }

    // Without a question the run does not wait for other starts before it shreds (a minute's quiet
    // would hold it that long); its end waits for them instead, so a start of the same selection
    // that comes after the run's own files are gone still joins it rather than starting a run of
    // its own.
    void rightClickRunWithoutQuestionStartsAtOnceAndTakesLateHandOvers() {
        QVERIFY(rightClickAtFastFromTheDataFolder());
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("own a.bin")), 3000);
        const std::string c = MakeFile(m_files.filePath(QStringLiteral("late c.bin")), 3000);
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a});
        InstanceServer server(InstanceLock(), nullptr);
        dlg.SetInstanceServer(&server, std::chrono::minutes(1));
        const CQueueProgressDlg* shown = nullptr;
        bool taken = false;
        bool waiting = false;
        ModalScript script([&](CDialog& window) {
            shown = &static_cast<CQueueProgressDlg&>(window);
            Poll(window, [&] {
                if (Exists(a))
                    return false;
                if (!taken) {
                    waiting = dlg.HandOverPending();
                    taken = dlg.TakeHandOver({c});
                    return false;
                }
                if (Exists(c))
                    return false;
                dlg.StopHandOver(); // as when the quiet spell is over
                return true;
            });
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(shown != nullptr);
        QVERIFY(waiting);
        QVERIFY(taken);
        QCOMPARE(shown->JobCount(), 2);
        QVERIFY(!Exists(a));
        QVERIFY(!Exists(c));
        QVERIFY(!dlg.TakeHandOver({a}));
    }

    // A start that has handed its files over but is still unread on the socket when this run's own
    // files are done is served by this run, even with the quiet spell over: the run's end takes the
    // waiting starts first. Otherwise the server would close under it and that start would become
    // a second instance.
    void rightClickRunEndTakesTheStartsWaitingOnTheSocket() {
        QVERIFY(rightClickAtFastFromTheDataFolder());
        const std::string a = MakeFile(m_files.filePath(QStringLiteral("own a.bin")), 3000);
        const std::string c = MakeFile(m_files.filePath(QStringLiteral("waiting c.bin")), 3000);
        CMainDlg dlg;
        dlg.SetRightClickMode(true);
        dlg.SetShellPaths({a});
        InstanceServer server(InstanceLock(),
                              [&dlg](std::vector<std::string> paths) { return dlg.TakeHandOver(std::move(paths)); });
        const std::string socketPath = m_files.filePath(QStringLiteral("instance.socket")).toStdString();
        QVERIFY(server.Listen(socketPath));
        dlg.SetInstanceServer(&server, std::chrono::milliseconds(1));
        // The other start: connected and its whole message sent, into the socket's backlog.
        const UniqueFd startFd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const int start = startFd.get();
        QVERIFY(start >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        QCOMPARE(::connect(start, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        const std::string message = EncodeHandOver({c});
        QCOMPARE(write(start, message.data(), message.size()), static_cast<ssize_t>(message.size()));
        const CQueueProgressDlg* shown = nullptr;
        ModalScript script([&](CDialog& window) {
            shown = &static_cast<CQueueProgressDlg&>(window);
            // The run's own file goes, and its end is posted, before the window takes any event.
            for (int i = 0; i < 5000 && Exists(a); ++i)
                QThread::msleep(1);
            QThread::msleep(100);
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(shown != nullptr);
        QVERIFY(!Exists(a));
        QVERIFY2(!Exists(c), "the waiting start's file was left");
        QCOMPARE(shown->JobCount(), 2);
        char answer = 0;
        QCOMPARE(read(start, &answer, 1), ssize_t(1));
        QCOMPARE(answer, kHandOverTaken);
    }

    // A right-click start that asks nothing begins its run before the windows load; the window
    // takes it over. Whether the jobs ended before the window came (the run over already) or go
    // on after it, the window counts and logs every job once, in order, and ends the program.
    void rightClickWindowTakesOverARunBegunBeforeIt_data() {
        QTest::addColumn<bool>("endedBefore");
        QTest::newRow("ended before the window") << true;
        QTest::newRow("going on under the window") << false;
    }
    void rightClickWindowTakesOverARunBegunBeforeIt() {
        QFETCH(bool, endedBefore);
        QVERIFY(rightClickAtFastFromTheDataFolder());
        WriteConfirmSetting(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(), false);
        std::vector<std::string> words{"vanexa"};
        std::vector<std::string> paths;
        for (int i = 0; i < 40; ++i) {
            const QString name = QStringLiteral("early %1.bin").arg(i);
            // The fourth is not there: its line in the log names it.
            paths.push_back(i == 3 ? m_files.filePath(name).toStdString() : MakeFile(m_files.filePath(name), 2000));
            words.insert(words.end(), {"-vnxa", paths.back()});
        }
        const std::unique_ptr<EarlyRun> early = StartRunBeforeWindows(words);
        QVERIFY(early != nullptr);
        if (endedBefore) {
            QTRY_VERIFY_WITH_TIMEOUT(!Exists(paths.back()), 10000);
            QVERIFY(early->Engine().WaitForWorker(std::chrono::seconds(10)));
        }
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        CMainDlg dlg(*early);
        dlg.SetShellPaths(paths);
        CQueueProgressDlg* shown = nullptr;
        ModalScript script([&](CDialog& window) { shown = dynamic_cast<CQueueProgressDlg*>(&window); });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->JobCount(), 40);
        QCOMPARE(shown->Summary(), std::string("39 removed, 1 failed"));
        QCOMPARE(QString::fromStdString(shown->Errors()).count(QStringLiteral("early 3.bin")), 1);
        QCOMPARE(boxes.seen.size(), std::size_t(1)); // the end of the run: errors were logged
        for (const std::string& path : paths)
            QVERIFY(!Exists(path));
        QVERIFY(!dlg.isVisible());
    }
};

VANEXA_QTEST_MAIN(MainDlgTest)
#include "MainDlgTest.moc"
