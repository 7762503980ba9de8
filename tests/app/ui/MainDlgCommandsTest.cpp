// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's task-file commands (Save Task List, Load Task List) and Check for Updates.
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "OptionsMenu.h"
#include "app/ui/CInfoDlg.h"
#include "framework/FileDialog.h"
#include "framework/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

using namespace windowstest;

// Each test builds its own MainWindow, answers every file dialog through answerDialogs and checks
// the message boxes that m_boxes recorded, so no real dialog or box ever waits for input.
class MainDlgCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // m_hiddenDuringDialog starts true and the responder only ANDs into it, so a single dialog
    // shown while the main window is visible leaves it false for the rest of the test.
    void init() {
        m_requests.clear();
        m_hiddenDuringDialog = true;
        m_boxes.Start();
    }
    // The responder set by answerDialogs holds a raw pointer to this test's window, which is gone
    // after the test; clearing it here keeps a later dialog from reaching a destroyed window.
    void cleanup() {
        m_boxes.Stop();
        SetFileDialogResponder({});
    }

    // An empty queue stops Save before any file dialog opens: no request is recorded, only the one
    // information box.
    void savingAnEmptyQueueAsksForNoFile() {
        MainWindow w;
        w.main.show();
        answerDialogs(w, "/never/used.tsk");
        w.main.SendCommand(ID_OPTIONS_SAVETASKLIST);
        QVERIFY(m_requests.empty());
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].text, std::string("Task List is empty!"));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Save Task List"));
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Information);
        QVERIFY(w.main.isVisible());
    }

    // Save writes the exact bytes; Load replaces the queue with the saved jobs, each keeping its
    // file, and the main window is hidden while the dialogs run.
    void saveAndLoadRoundTrip() {
        // The task file goes into a fresh temporary folder, so the byte comparison sees only what
        // Save wrote.
        QTemporaryDir temp;
        const std::string taskFile = temp.filePath(QStringLiteral("jobs.tsk")).toStdString();
        MainWindow w;
        w.main.show();
        w.main.AddJob("Back-up", WipeLevel::Government, false, "/data/a b.doc");
        w.main.AddJob("New Job (3)", WipeLevel::Fast, true, "/data/x/readme");
        w.main.AddJob("-lead", WipeLevel::Professional, false, "/y");

        answerDialogs(w, taskFile);
        w.main.SendCommand(ID_OPTIONS_SAVETASKLIST);
        QCOMPARE(m_requests.size(), std::size_t(1));
        QVERIFY(m_requests[0].kind == FileDialogKind::Save);
        QCOMPARE(m_requests[0].caption, std::string("New Task"));
        QCOMPARE(m_requests[0].filter, std::string("Task files (*.tsk)|*.tsk||"));
        QCOMPARE(m_requests[0].defaultSuffix, std::string("tsk")); // names are case-sensitive here
        QVERIFY(m_hiddenDuringDialog);
        QVERIFY(w.main.isVisible());
        QVERIFY(m_boxes.seen.empty());
        // A header line, then three CRLF-ended lines per job (title, level digit, path), then the
        // end line with no CRLF after it. Government is written as 2, Fast as 0, Professional as
        // 1, and the keep flag is not written at all: "New Job (3)" was queued with it set, yet
        // its record has no field for it.
        const QByteArray expected = "BGNTSK||VNXA||BGNTSK\r\n"
                                    "Back-up\r\n2\r\n/data/a b.doc\r\n"
                                    "New Job (3)\r\n0\r\n/data/x/readme\r\n"
                                    "-lead\r\n1\r\n/y\r\n"
                                    "ENDTSK||VNXA||ENDTSK";
        QCOMPARE(readBytes(taskFile), expected);

        // Loading replaces whatever the queue holds meanwhile.
        w.main.ClearJobs();
        // A different job queued before Load shows that loading replaces the queue rather than
        // appending to it.
        w.main.AddJob("Other", WipeLevel::Fast, false, "/other");
        m_requests.clear();
        w.main.SendCommand(ID_OPTIONS_LOADTASKLIST);
        QCOMPARE(m_requests.size(), std::size_t(1));
        QVERIFY(m_requests[0].kind == FileDialogKind::Open);
        QCOMPARE(m_requests[0].defaultSuffix, std::string());
        // The open dialog lists task files of either case, and nothing else, in a case-sensitive
        // listing as the file dialog makes it.
        for (const char* name : {"upper.TSK", "lower.tsk", "other.txt", "mixed.Tsk"})
            QFile(temp.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
        // The patterns are the text between the first '(' and the first ')' of the converted
        // filter, split on spaces. With a case-sensitive listing, jobs.tsk and lower.tsk match and
        // upper.TSK matches, but mixed.Tsk and other.txt do not, so the patterns cover exactly the
        // all-lower and all-upper forms.
        const QString filter = QString::fromStdString(QtNameFilters(m_requests[0].filter));
        QDir listing(temp.path(), {}, QDir::Name, QDir::Files | QDir::CaseSensitive);
        const qsizetype open = filter.indexOf(QLatin1Char('('));
        listing.setNameFilters(
            filter.mid(open + 1, filter.indexOf(QLatin1Char(')')) - open - 1).split(QLatin1Char(' ')));
        QCOMPARE(listing.entryList(), (QStringList{"jobs.tsk", "lower.tsk", "upper.TSK"}));
        QVERIFY(m_hiddenDuringDialog);
        QVERIFY(w.main.isVisible());
        // Every loaded job has its keep flag set, even the two saved without it, because the file
        // carries no keep field.
        QCOMPARE(queued(w.main), (std::vector<Job>{{"Back-up", WipeLevel::Government, true, "/data/a b.doc"},
                                                   {"New Job (3)", WipeLevel::Fast, true, "/data/x/readme"},
                                                   {"-lead", WipeLevel::Professional, true, "/y"}}));
        // A loaded job keeps its file, and its label says so.
        QCOMPARE(labels(w.main),
                 (QStringList{QStringLiteral("Back-up - Level: Government - a b.doc \u2013 wipe and keep"),
                              QStringLiteral("New Job (3) - Level: Fast - readme \u2013 wipe and keep"),
                              QStringLiteral("-lead - Level: Professional - y \u2013 wipe and keep")}));
        QVERIFY(w.main.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
        QVERIFY(m_boxes.seen.empty());
    }

    // Each row must be refused whole. "lower case" and "blank before" break the exact header,
    // "empty file" has no header, and "no end line" holds a complete record but lacks the end
    // marker.
    void loadingABadFileKeepsTheQueue_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("lower case") << QByteArray("bgntsk||vnxa||bgntsk\r\nT\r\n0\r\n/p\r\nENDTSK||VNXA||ENDTSK");
        QTest::newRow("blank before") << QByteArray(" BGNTSK||VNXA||BGNTSK\r\nENDTSK||VNXA||ENDTSK");
        QTest::newRow("empty file") << QByteArray();
        // Cut short: the last path "/data/thesis" out of "/data/thesis-draft.odt" names another file.
        QTest::newRow("cut inside its last path") << QByteArray("BGNTSK||VNXA||BGNTSK\r\nT\r\n0\r\n/data/thesis");
        QTest::newRow("no end line") << QByteArray("BGNTSK||VNXA||BGNTSK\r\nT\r\n0\r\n/data/thesis-draft.odt\r\n");
    }
    void loadingABadFileKeepsTheQueue() {
        QFETCH(QByteArray, content);
        QTemporaryDir temp;
        const std::string taskFile = temp.filePath(QStringLiteral("bad.tsk")).toStdString();
        writeBytes(taskFile, content);
        MainWindow w;
        w.main.show();
        w.main.AddJob("Keep", WipeLevel::Professional, false, "/keep/me");
        answerDialogs(w, taskFile);
        w.main.SendCommand(ID_OPTIONS_LOADTASKLIST);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].text, std::string("Invalid Task File!"));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Load Task List"));
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Information);
        // The queued job is untouched, and its label has no "wipe and keep" part because its keep
        // flag stays false.
        QCOMPARE(queued(w.main), (std::vector<Job>{{"Keep", WipeLevel::Professional, false, "/keep/me"}}));
        QCOMPARE(labels(w.main), QStringList{"Keep - Level: Professional - me"});
        QVERIFY(w.main.isVisible());
    }

    // Records left out of a loaded file are told at once on the status line and named in the
    // error log of the run that follows; the other records run.
    void recordsLeftOutAreNamedInTheRunsErrorLog() {
        QTemporaryDir temp;
        const std::string good = temp.filePath(QStringLiteral("good.bin")).toStdString();
        const std::string other = temp.filePath(QStringLiteral("other.bin")).toStdString();
        writeBytes(good, QByteArray(3000, 'g'));
        writeBytes(other, QByteArray("untouched"));
        const std::string taskFile = temp.filePath(QStringLiteral("jobs.tsk")).toStdString();
        // The level line "3" makes "Bad" invalid. "Good", with level 1, is queued as Professional
        // and keeps its file, as every loaded job does.
        writeBytes(taskFile, QByteArray::fromStdString("BGNTSK||VNXA||BGNTSK\r\nBad\r\n3\r\n" + other +
                                                       "\r\nGood\r\n1\r\n" + good + "\r\nENDTSK||VNXA||ENDTSK"));
        MainWindow w;
        w.main.show();
        answerDialogs(w, taskFile);
        w.main.SendCommand(ID_OPTIONS_LOADTASKLIST);
        QVERIFY(m_boxes.seen.empty());
        QCOMPARE(queued(w.main), (std::vector<Job>{{"Good", WipeLevel::Professional, true, good}}));
        QCOMPARE(w.main.TaskStatus(), std::string("1 invalid task record not queued"));

        // "unset" is never a real log, so if the run window never reaches Accept the comparison
        // below fails instead of passing on an empty string.
        std::string errors = "unset";
        m_boxes.answer = IDCANCEL; // the prompt to read the log
        // The timer checks every 20 ms whether Accept is enabled, that is whether the run has
        // ended, then reads the log and accepts. It is parented to the window, so it goes when the
        // window goes.
        onModal(IDD_QUEUE_PROGRESS, [&errors](CDialog& dlg) {
            auto* timer = new QTimer(&dlg);
            QObject::connect(timer, &QTimer::timeout, &dlg, [&dlg, &errors, timer] {
                if (dlg.GetDlgItem(IDC_ACCEPT)->isEnabled()) {
                    timer->stop();
                    errors = static_cast<CQueueProgressDlg&>(dlg).Errors();
                    dlg.SendCommand(IDC_ACCEPT);
                }
            });
            timer->start(20);
        });
        w.main.SendCommand(IDC_START_JOBS);
        QCOMPARE(errors, "Invalid task record - 1 (Bad) " + other + " - the level line \"3\" is not 0, 1 or 2\r\n");
        // The good file is emptied and left in place because of its keep flag, while the invalid
        // record's file is never opened.
        QCOMPARE(readBytes(good).size(), 0);
        QCOMPARE(readBytes(other), QByteArray("untouched"));

        // The lines went with the queue they were loaded into: the next run does not repeat them.
        w.main.AddJob("Gone", WipeLevel::Fast, false, temp.filePath(QStringLiteral("missing")).toStdString());
        // The observer is still installed, so this run overwrites errors; only the missing file's
        // line appears, which shows the invalid-record line was not carried into it.
        w.main.SendCommand(IDC_START_JOBS);
        QCOMPARE(errors, "File does not exist or is in use - " +
                             temp.filePath(QStringLiteral("missing")).toStdString() +
                             " - No such file or directory\r\n");
        // The observer and the box answer are reset here so that tests run later are not affected
        // by them.
        clearModalObserver();
        m_boxes.answer = IDOK;
    }

    // When no record is left to queue there is no run to tell it: the names come in a message box.
    void aFileOfOnlyBadRecordsNamesThemAtOnce() {
        QTemporaryDir temp;
        const std::string taskFile = temp.filePath(QStringLiteral("bad-records.tsk")).toStdString();
        // Record B has an empty level line. Records are numbered from 1 in the order they appear
        // in the file.
        writeBytes(taskFile, QByteArray("BGNTSK||VNXA||BGNTSK\r\nA\r\n9\r\n/a\r\nB\r\n\r\n/b\r\nENDTSK||VNXA||ENDTSK"));
        MainWindow w;
        w.main.show();
        w.main.AddJob("Replaced", WipeLevel::Professional, false, "/replaced");
        answerDialogs(w, taskFile);
        w.main.SendCommand(ID_OPTIONS_LOADTASKLIST);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Alert"));
        QCOMPARE(m_boxes.seen[0].text,
                 std::string("Invalid task record - 1 (A) /a - the level line \"9\" is not 0, 1 or 2\r\n"
                             "Invalid task record - 2 (B) /b - the level line \"\" is not 0, 1 or 2\r\n"));
        QVERIFY(queued(w.main).empty());
        QVERIFY(w.main.isVisible());
    }

    // A file that cannot be opened or created is reported by name; the queue stays as it was and
    // the main window comes back.
    void unusableFilesAreReported_data() {
        // The command is stored as an int so that QFETCH can carry it from the data table to the
        // test.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("load a missing file") << int(ID_OPTIONS_LOADTASKLIST) << QStringLiteral("missing.tsk");
        QTest::newRow("save into a missing folder") << int(ID_OPTIONS_SAVETASKLIST) << QStringLiteral("no/such.tsk");
    }
    void unusableFilesAreReported() {
        QFETCH(int, command);
        QFETCH(QString, name);
        QTemporaryDir temp;
        const std::string path = temp.filePath(name).toStdString();
        MainWindow w;
        w.main.show();
        w.main.AddJob("Keep", WipeLevel::Professional, false, "/keep/me");
        answerDialogs(w, path);
        w.main.SendCommand(command);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        // On failure, QVERIFY2 prints the box text so the missing path can be seen.
        QVERIFY2(m_boxes.seen[0].text.find(path) != std::string::npos, m_boxes.seen[0].text.c_str());
        QCOMPARE(queued(w.main), (std::vector<Job>{{"Keep", WipeLevel::Professional, false, "/keep/me"}}));
        // Neither case leaves a file behind: Load does not create the missing file, and Save
        // creates nothing in the missing folder.
        QVERIFY(!exists(path));
        QVERIFY(w.main.isVisible());
    }

    void cancelledDialogsChangeNothing() {
        QTemporaryDir temp;
        MainWindow w;
        w.main.show();
        w.main.AddJob("Keep", WipeLevel::Professional, false, "/keep/me");
        // Returning nullopt plays a cancelled dialog, for Save and Load alike.
        SetFileDialogResponder([](const FileDialogRequest&) -> std::optional<std::string> { return std::nullopt; });
        w.main.SendCommand(ID_OPTIONS_SAVETASKLIST);
        w.main.SendCommand(ID_OPTIONS_LOADTASKLIST);
        QVERIFY(m_boxes.seen.empty());
        // An empty temporary folder shows that the cancelled Save wrote nothing anywhere in it.
        QVERIFY(QDir(temp.path()).isEmpty());
        QCOMPARE(queued(w.main).size(), std::size_t(1));
        QVERIFY(w.main.isVisible());
    }

    // What the box says and opens is tested with the information window's "Updates".
    void checkForUpdatesTellsTheInstalledVersion() {
        MainWindow w;
        // The window is never shown; the command still produces its box.
        w.main.SendCommand(ID_OPTIONS_CHECKFORUPDATES);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Check for Updates"));
        QVERIFY(m_boxes.seen[0].text.starts_with("Vanexa " VANEXA_VERSION " is installed."));
    }

private:
    // Every dialog, Save or Open, gets the same path. Each request is kept for its kind, caption,
    // filter and suffix to be checked later.
    void answerDialogs(MainWindow& w, const std::string& path) {
        CMainDlg* main = &w.main;
        SetFileDialogResponder([this, main, path](const FileDialogRequest& request) -> std::optional<std::string> {
            m_requests.push_back(request);
            m_hiddenDuringDialog = m_hiddenDuringDialog && !main->isVisible();
            return path;
        });
    }

    MessageBoxRecorder m_boxes;
    std::vector<FileDialogRequest> m_requests;
    bool m_hiddenDuringDialog = true;
};

VANEXA_WINDOWS_TEST_MAIN(MainDlgCommandsTest)
#include "MainDlgCommandsTest.moc"
