// SPDX-License-Identifier: GPL-3.0-or-later
// Queue progress window: a run's fields and end state, the error prompt and log, Abort, the
// cancel key during a job, and workers that cannot be started.
#include "support/MainDlgHarness.h"
#include "support/MountedImage.h"
#include "support/NoThreadEngine.h"
#include "support/QtTestMain.h"

#include "engine/ShredEngine.h"
#include "queue/ui/ShredTexts.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace harness;

namespace {

// Copies the queue window's visible state: the text of its five fields, whether Accept and Abort
// are enabled, and the progress bar value. focusOnAccept is left for the caller to fill.
QueueRunView viewOf(CQueueProgressDlg& queue) {
    QueueRunView view;
    view.fileName = queue.GetDlgItemText(IDC_FILE_NAME);
    view.status = queue.GetDlgItemText(IDC_STATUS);
    view.currentJob = queue.GetDlgItemText(IDC_CURRENT_JOB);
    view.jobCount = queue.GetDlgItemText(IDC_JOB_COUNT);
    view.completed = queue.GetDlgItemText(IDC_COMPLETED);
    view.acceptEnabled = queue.GetDlgItem(IDC_ACCEPT)->isEnabled();
    view.abortEnabled = queue.GetDlgItem(IDC_ABORT)->isEnabled();
    view.progress = queue.GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR)->value();
    return view;
}

// Scripts one queue run: `atOpen` right after the window initialised, then waits for the end
// state (Accept enabled, no error log open), records it and presses Accept. The error log, when
// it opens, is recorded and closed with its Accept button.
struct ScriptedRun {
    // Filled once, by the poll below, when the window reaches its end state.
    QueueRunView end;
    // The error field's text as the error log showed it; each opening overwrites it.
    std::string errorLogText;
    // Lets tests check whether the end prompt led to the log (one opening) or was answered Cancel
    // (zero openings).
    int errorLogOpenings = 0;
    std::function<void(CQueueProgressDlg&)> atOpen;
    std::function<void(CErrorLogDlg&)> atLog;
    // The callback captures this, so a ScriptedRun must stay where it was built while the script
    // is in use.
    std::unique_ptr<ModalScript> script;

    ScriptedRun() {
        script = std::make_unique<ModalScript>([this](CDialog& d) {
            // The same callback receives every modal window; the cast tells the error log apart
            // from the queue window.
            if (auto* log = dynamic_cast<CErrorLogDlg*>(&d)) {
                ++errorLogOpenings;
                errorLogText = log->GetDlgItemAs<QPlainTextEdit>(IDC_ERROR_TEXT)->toPlainText().toStdString();
                if (atLog)
                    atLog(*log);
                Screenshot(*log, QStringLiteral("error_log_dlg"));
                // Closing the log with IDOK lets the queue window go on, so the poll below can see
                // its end state.
                log->SendCommand(IDOK);
                return;
            }
            // Casting a reference throws std::bad_cast for any other modal window type, rather
            // than going on with a wrong object.
            auto& queue = dynamic_cast<CQueueProgressDlg&>(d);
            if (atOpen)
                atOpen(queue);
            // Returning false keeps polling. Requiring Accept to be enabled and no log open keeps
            // the end from being recorded while the end prompt's log is still up.
            Poll(d, [this, &queue] {
                if (!queue.GetDlgItem(IDC_ACCEPT)->isEnabled() || queue.ErrorLogOpen())
                    return false;
                end = viewOf(queue);
                end.focusOnAccept = queue.focusWidget() == queue.GetDlgItem(IDC_ACCEPT);
                Screenshot(queue, QStringLiteral("queue_progress_dlg_done"));
                // Returning true ends the poll, once the end state has been recorded and Accept
                // pressed.
                queue.SendCommand(IDC_ACCEPT);
                return true;
            });
        });
    }
};

} // namespace

class QueueProgressDlgTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    // Recreated in init before every test, so each test's files start in a new empty folder.
    // m_home is set once for the whole class.
    std::unique_ptr<QTemporaryDir> m_files;

    // file creates a file of the given size and returns its path; missing only builds the path and
    // creates nothing, for jobs that should fail.
    std::string file(const char* name, qint64 size) { return MakeFile(m_files->filePath(QLatin1String(name)), size); }
    std::string missing(const char* name) { return m_files->filePath(QLatin1String(name)).toStdString(); }

private slots:
    void initTestCase() { UsePrivateHome(m_home); }
    void init() {
        m_files = std::make_unique<QTemporaryDir>();
        // Clears any modal-window observer before each test; cleanup clears it and the message-box
        // responder again after each test, so no hook carries over.
        ObserveModalWindows({});
    }
    void cleanup() {
        ObserveModalWindows({});
        SetMessageBoxResponder({});
    }

    void oneJobThatSucceeds() {
        CMainDlg dlg;
        dlg.Create();
        const std::string a = file("one.bin", 4096);
        dlg.AddJob("One", WipeLevel::Fast, false, a);
        MessageBoxRecorder boxes;
        ScriptedRun run;
        // Keyboard focus starts on the window's button, not in a read-only number field.
        QWidget* focusAtOpen = nullptr;
        QWidget* focusShown = nullptr;
        QWidget* abortButton = nullptr;
        bool anyFieldSelected = true;
        // Focus is read twice: at once when the window opens, and again from a zero-delay timer
        // after the event loop has shown it.
        run.atOpen = [&](CQueueProgressDlg& queue) {
            abortButton = queue.GetDlgItem(IDC_ABORT);
            focusAtOpen = queue.focusWidget();
            QTimer::singleShot(0, &queue, [&] {
                focusShown = queue.focusWidget();
                anyFieldSelected = false;
                // None of the three read-only number fields may start with its text selected.
                for (int id : {IDC_CURRENT_JOB, IDC_JOB_COUNT, IDC_COMPLETED})
                    anyFieldSelected |= queue.GetDlgItemAs<QLineEdit>(id)->hasSelectedText();
            });
        };
        // Returns after the whole modal run, so everything the script recorded is ready for the
        // checks that follow.
        dlg.SendCommand(IDC_START_JOBS);
        QVERIFY(abortButton);
        QCOMPARE(focusAtOpen, abortButton);
        QCOMPARE(focusShown, abortButton);
        QVERIFY(!anyFieldSelected);
        QVERIFY(run.end.focusOnAccept); // and at the end on Accept, not in a number field
        QCOMPARE(run.end.currentJob, std::string("1"));
        QCOMPARE(run.end.jobCount, std::string("1"));
        QCOMPARE(run.end.completed, std::string("1"));
        QCOMPARE(run.end.status, std::string("Finished: 1 removed."));
        QCOMPARE(run.end.fileName, std::string("one.bin"));
        QCOMPARE(run.end.progress, 100);
        QVERIFY(run.end.acceptEnabled);
        QVERIFY(!run.end.abortEnabled);
        QVERIFY(boxes.seen.empty());
        QVERIFY(!Exists(a));
        // After the window closes, both indexes read -1, meaning no queue is left.
        QCOMPARE(dlg.GetLastIndex(), -1);
        QCOMPARE(dlg.GetCurrentIndex(), -1);
    }

    // Jobs on storage that keeps old data shred as usual; a run that only warned ends with the
    // warnings prompt, not the errors one, and the file system is named once for its two files.
    void warnedJobsEndWithTheWarningsPrompt() {
        MountedImage tmpfs("tmpfs", 4);
        // Mounting needs privileges that the host may lack, so the test is skipped with the
        // mount's reason instead of failing.
        if (!tmpfs.Mounted())
            QSKIP(tmpfs.Reason().c_str());
        // The variable is saved and unset for the run so the warnings take their default path,
        // then restored right after the run.
        const QByteArray before = qgetenv("VANEXA_STORAGE_WARNINGS");
        qunsetenv("VANEXA_STORAGE_WARNINGS");
        CMainDlg dlg;
        dlg.Create();
        const std::string a = MakeFile(QString::fromStdString(tmpfs.File("in-memory.bin")), 3000);
        const std::string b = MakeFile(QString::fromStdString(tmpfs.File("second.bin")), 5000);
        dlg.AddJob("A", WipeLevel::Fast, false, a);
        dlg.AddJob("B", WipeLevel::Fast, false, b);
        MessageBoxRecorder boxes;
        ScriptedRun run;
        std::string warningsShown;
        run.atLog = [&](CErrorLogDlg& log) {
            warningsShown = log.GetDlgItemAs<QPlainTextEdit>(IDC_WARNING_TEXT)->toPlainText().toStdString();
        };
        dlg.SendCommand(IDC_START_JOBS);
        qputenv("VANEXA_STORAGE_WARNINGS", before);
        // One line covers both files: it names the first file, then "and 1 more file on" the mount
        // point.
        const std::string line = "Warning - memory-backed file system (tmpfs): copies may have been written to swap, "
                                 "which overwriting cannot reach - " +
                                 a + " and 1 more file on " + tmpfs.MountPoint();
        QCOMPARE(run.end.completed, std::string("2"));
        QCOMPARE(run.end.status, std::string("Finished: 2 removed."));
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        QCOMPARE(boxes.seen[0].caption, std::string("Finished with Warnings"));
        QCOMPARE(boxes.seen[0].text, std::string("2 removed.\r\nFinished with warnings \u2013 view them?"));
        QCOMPARE(boxes.seen[0].acceptText, std::string("&View Warnings"));
        QVERIFY(boxes.seen[0].icon == MsgIcon::Information);
        QCOMPARE(boxes.Count("Alert"), 0);
        QCOMPARE(run.errorLogOpenings, 1);
        // Nothing failed, so the error field is empty, while the same opening showed the warning
        // text.
        QCOMPARE(run.errorLogText, std::string());
        QCOMPARE(warningsShown, line + "\n");
        QCOMPARE(dlg.QueueProgressDlg().Errors(), std::string());
        QCOMPARE(dlg.QueueProgressDlg().Warnings(), line + "\r\n");
        QVERIFY(!Exists(a));
        QVERIFY(!Exists(b));
    }

    void threeJobsWithTheSecondMissing() {
        CMainDlg dlg;
        dlg.Create();
        // b is never created, so its job fails while a and c are shredded.
        const std::string a = file("a.bin", 3000), b = missing("b.bin"), c = file("c.bin", 1024);
        dlg.AddJob("A", WipeLevel::Fast, false, a);
        dlg.AddJob("B", WipeLevel::Professional, false, b);
        dlg.AddJob("C", WipeLevel::Fast, false, c);
        MessageBoxRecorder boxes;
        ScriptedRun run;
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(run.end.completed, std::string("2"));
        // The current job reads 3 of 3 while completed reads 2, because the missing file counts as
        // run but not removed.
        QCOMPARE(run.end.currentJob, std::string("3"));
        QCOMPARE(run.end.jobCount, std::string("3"));
        QCOMPARE(boxes.seen.size(), std::size_t(1));
        QCOMPARE(boxes.seen[0].caption, std::string("Alert"));
        QCOMPARE(boxes.seen[0].text, std::string("2 removed, 1 failed.\r\nThere were 1 or more errors logged during "
                                                 "deletion.\r\nWould you like to view the errors?"));
        QCOMPARE(run.end.status, std::string("Finished: 2 removed, 1 failed."));
        QVERIFY(boxes.seen[0].buttons == MsgButtons::OkCancel);
        QVERIFY(boxes.seen[0].icon == MsgIcon::Exclamation);
        QCOMPARE(run.errorLogOpenings, 1);
        QCOMPARE(run.errorLogText,
                 "File does not exist or is in use - " + b + " - No such file or directory\n"); // one line
        QCOMPARE(dlg.QueueProgressDlg().Errors(),
                 "File does not exist or is in use - " + b + " - No such file or directory\r\n");
        QVERIFY(!Exists(a));
        QVERIFY(!Exists(c));
        // The window's closing emptied the queue and the job list.
        QCOMPARE(dlg.GetLastIndex(), -1);
        QCOMPARE(dlg.GetDlgItemAs<QListWidget>(IDC_JOB_LIST)->count(), 0);
        QVERIFY(!dlg.GetDlgItem(IDC_CLEAR_JOBS)->isEnabled());
    }

    void abortDuringTheFirstOfThreeJobs() {
        CMainDlg dlg;
        dlg.Create();
        // An 8 MiB file at Government level is still being overwritten when Abort is clicked from
        // atOpen.
        const std::string a = file("big.bin", 8 * 1024 * 1024), b = file("b.bin", 2048), c = file("c.bin", 2048);
        // b's bytes are saved to show later that the jobs after the aborted one are left
        // untouched.
        const QByteArray bBefore = Bytes(b);
        dlg.AddJob("A", WipeLevel::Government, false, a);
        dlg.AddJob("B", WipeLevel::Fast, false, b);
        dlg.AddJob("C", WipeLevel::Fast, false, c);
        MessageBoxRecorder boxes;
        // The end prompt is answered Cancel, so the error log never opens.
        boxes.answer = IDCANCEL;
        ScriptedRun run;
        std::string statusAfterAbort;
        run.atOpen = [&](CQueueProgressDlg& queue) {
            queue.GetDlgItemAs<QPushButton>(IDC_ABORT)->click();
            statusAfterAbort = queue.GetDlgItemText(IDC_STATUS);
        };
        dlg.SendCommand(IDC_START_JOBS);
        QCOMPARE(statusAfterAbort, std::string("Aborting..."));
        QCOMPARE(run.end.completed, std::string("0"));
        QCOMPARE(run.end.currentJob, std::string("1"));
        // The window says what the stopped file was left as, and its bar stays where it stopped.
        const JobReport report = dlg.Engine().Status().GetReport();
        QVERIFY(report.outcome == JobOutcome::Aborted);
        // The first file stopped before its last pass; the status must report the same pass count
        // that the engine's report holds.
        QVERIFY(report.passesDone < 89);
        QCOMPARE(run.end.status, "Stopped: \u201c"
                                 "big.bin\u201d stopped after " +
                                     std::to_string(report.passesDone) +
                                     " of 89 passes (kept at full length, partly overwritten), 2 not started "
                                     "(untouched).");
        // The bar stays at the stopped job's percent from the report and does not jump to 100.
        QCOMPARE(run.end.progress, StoppedPercent(report));
        QVERIFY(run.end.progress < 100);
        QCOMPARE(boxes.Count("Alert"), 1);
        QCOMPARE(run.errorLogOpenings, 0); // answered Cancel
        QCOMPARE(dlg.QueueProgressDlg().Errors(), "Aborted by user - " + a + "\r\n");
        // The aborted file stays on disk; b is byte for byte unchanged and c still exists.
        QVERIFY(Exists(a));
        QCOMPARE(Bytes(b), bBefore);
        QVERIFY(Exists(c));
    }

    // Escape during a job asks first: No lets the run go on to its end, Yes stops it like Abort and
    // the window stays to say what was left; the window then closes as usual and empties the queue.
    void cancelKeyDuringAJobAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("No: the run goes on") << int(IDNO);
        QTest::newRow("Yes: the run stops") << int(IDYES);
    }
    void cancelKeyDuringAJobAsks() {
        QFETCH(int, answer);
        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        // The No row uses a 64 KiB file so the run finishes quickly. The Yes row uses 8 MiB so the
        // job is still running when Escape is pressed and its size can be checked afterwards.
        const std::string a = file("big.bin", answer == IDNO ? 64 * 1024 : 8 * 1024 * 1024), b = file("b.bin", 2048);
        dlg.AddJob("A", WipeLevel::Government, false, a);
        dlg.AddJob("B", WipeLevel::Fast, false, b);
        MessageBoxRecorder boxes;
        // The answer is chosen by caption: the stop question gets the row's answer, and any other
        // box, the end prompt, gets Cancel, so the log stays closed.
        boxes.onBox = [&](const MessageBoxRequest& box) {
            if (box.caption == "Stop Shredding")
                boxes.answer = answer;
            else
                boxes.answer = IDCANCEL; // the end prompt
        };
        bool firstJobRunning = false, openAfterEscape = false;
        ScriptedRun run;
        run.atOpen = [&](CQueueProgressDlg& queue) {
            // Runs after the window is shown. It checks that the first job is under way, presses
            // Escape, then checks that the window is still modal after the question.
            QTimer::singleShot(0, &queue, [&] {
                firstJobRunning = dlg.GetCurrentIndex() == 0 && dlg.GetProgress() < 100;
                QTest::keyClick(&queue, Qt::Key_Escape);
                openAfterEscape = queue.IsModalRunning();
            });
        };
        dlg.SendCommand(IDC_START_JOBS);
        QVERIFY(firstJobRunning);
        QVERIFY(openAfterEscape);
        QCOMPARE(boxes.Count("Stop Shredding"), 1);
        const MessageBoxRequest& asked = boxes.seen[0];
        QCOMPARE(asked.text, std::string("Stop shredding? The file stays partly overwritten.\nThe jobs not started yet "
                                         "stay untouched."));
        // Yes/No with the reject button as default, so pressing Return at the question does not
        // stop the run.
        QVERIFY(asked.buttons == MsgButtons::YesNo && asked.rejectIsDefault);
        QCOMPARE(dlg.GetLastIndex(), -1);
        QCOMPARE(dlg.GetCurrentIndex(), -1);
        QVERIFY(dlg.isVisible());
        // Waits up to 30 s for the worker to finish before the file checks, so they do not race
        // with its writes.
        QVERIFY(dlg.Engine().WaitForWorker(std::chrono::seconds(30)));
        if (answer == IDNO) {
            QCOMPARE(run.end.status, std::string("Finished: 2 removed."));
            QCOMPARE(dlg.GetErrorLog(), std::string());
            QVERIFY(!Exists(a));
            QVERIFY(!Exists(b));
        } else {
            QCOMPARE(dlg.GetErrorLog(), "Aborted by user - " + a + "\r\n");
            QVERIFY(run.end.status.find("big.bin\u201d stopped after ") != std::string::npos);
            QVERIFY(run.end.status.find("1 not started (untouched)") != std::string::npos);
            // With Yes, the stopped file keeps its full 8 MiB length, and the second job never
            // starts.
            QCOMPARE(QFileInfo(QString::fromStdString(a)).size(), 8 * 1024 * 1024);
            QVERIFY(Exists(b));
        }
    }

    // While a job runs the status reads "Pass p of P – NN %", never a pattern byte; a kept job ends
    // as wiped and kept in the summary.
    void statusShowsThePassAndThePercentage() {
        CMainDlg dlg;
        dlg.Create();
        // A 2 MiB file at Professional level gives several status updates per pass; B, added with
        // true, should end in the "wiped and kept" summary as a zero-length file.
        const std::string a = file("passes.bin", 2 * 1024 * 1024), b = file("kept.bin", 4096);
        dlg.AddJob("A", WipeLevel::Professional, false, a);
        dlg.AddJob("B", WipeLevel::Fast, true, b);
        MessageBoxRecorder boxes;
        ScriptedRun run;
        QStringList seen;
        run.atOpen = [&](CQueueProgressDlg& queue) {
            // Records each status that differs from the previous one, until the window is no
            // longer modal or Accept is enabled.
            Poll(queue, [&] {
                const QString status = QString::fromStdString(queue.GetDlgItemText(IDC_STATUS));
                if (seen.isEmpty() || seen.back() != status)
                    seen << status;
                return !queue.IsModalRunning() || queue.GetDlgItem(IDC_ACCEPT)->isEnabled();
            });
        };
        dlg.SendCommand(IDC_START_JOBS);
        // Professional is expected to run 8 passes; the capture groups are the pass number and the
        // percent.
        const QRegularExpression pass(QStringLiteral("^Pass ([1-8]) of 8 \u2013 (\\d+) %$"));
        int passLines = 0, lastPass = 0;
        for (const QString& status : seen) {
            QVERIFY2(!status.startsWith(QStringLiteral("Writing")), qPrintable(status));
            if (const auto match = pass.match(status); match.hasMatch()) {
                ++passLines;
                // Pass numbers may repeat but must never go back.
                QVERIFY(match.captured(1).toInt() >= lastPass);
                lastPass = match.captured(1).toInt();
                // Whole passes count; after the last one, while the file is emptied and removed, 99.
                const int percent = match.captured(2).toInt();
                // Only whole passes count: pass 3 gives (3 - 1) * 100 / 8 = 25, pass 8 gives 87,
                // or 99 while the file is emptied and removed.
                QVERIFY2(percent == (lastPass - 1) * 100 / 8 || (lastPass == 8 && percent == 99), qPrintable(status));
            }
        }
        // At least one pass line must appear; on failure the message lists every status seen.
        QVERIFY2(passLines > 0, qPrintable(seen.join(QStringLiteral(" | "))));
        QCOMPARE(run.end.status, std::string("Finished: 1 removed, 1 wiped and kept."));
        QVERIFY(!Exists(a));
        QCOMPARE(QFileInfo(QString::fromStdString(b)).size(), 0);
    }

    // Each job starts from the worker that ended the one before, never through the window's event
    // loop: with the window's thread blocked, and so no tick and no queued call, every job of the
    // run still runs, in queue order; the counter and the error log are exact once the window
    // shows the end.
    void jobsRunWhileTheWindowIsBlocked() {
        CMainDlg dlg;
        dlg.Create();
        std::vector<std::string> paths;
        constexpr int kJobs = 40;
        for (int i = 0; i < kJobs; ++i) {
            const std::string name = "f" + std::to_string(i);
            // Job 17 (the eighteenth) names a missing file, which gives the single failure and the
            // single error line.
            paths.push_back(i == 17 ? missing(name.c_str()) : file(name.c_str(), 100 + i));
            dlg.AddJob("J", WipeLevel::Fast, false, paths.back());
        }
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        ScriptedRun run;
        bool allGoneWhileBlocked = false;
        bool inOrder = true;
        run.atOpen = [&](CQueueProgressDlg& queue) {
            // Stopping the poll timer, and never handing control back to the event loop, leaves
            // the worker chain as the only thing that can start the next job.
            queue.KillTimer(IDT_POLL);
            // No event is processed here: the window's thread waits for the files alone.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            int lastIndex = -1;
            while (!allGoneWhileBlocked && std::chrono::steady_clock::now() < deadline) {
                const int index = dlg.GetCurrentIndex();
                // The current index must never go down between samples; it may stay the same.
                inOrder &= index >= lastIndex;
                lastIndex = index;
                // Exists is also false for the never-created path 17, so this waits until the
                // other 39 files are gone.
                allGoneWhileBlocked = std::none_of(paths.begin(), paths.end(), Exists);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        dlg.SendCommand(IDC_START_JOBS);
        QVERIFY(allGoneWhileBlocked);
        QVERIFY(inOrder);
        // 39 removed and one failed; the current job reads 40, the last one.
        QCOMPARE(run.end.completed, std::to_string(kJobs - 1));
        QCOMPARE(run.end.currentJob, std::to_string(kJobs));
        QCOMPARE(run.end.status, std::string("Finished: 39 removed, 1 failed."));
        QCOMPARE(boxes.Count("Alert"), 1);
        QCOMPARE(dlg.QueueProgressDlg().Errors(),
                 "File does not exist or is in use - " + paths[17] + " - No such file or directory\r\n");
    }

    // Each job whose worker cannot start is reported, logged and ended, so the run ends.
    void workersThatCannotStartEndTheirJobs() {
        // The dialog is built on this engine, whose workers this test expects cannot be started.
        NoThreadEngine engine;
        CMainDlg dlg(engine);
        dlg.Create();
        const std::string a = file("a.bin", 100), b = file("b.bin", 100);
        dlg.AddJob("A", WipeLevel::Fast, false, a);
        dlg.AddJob("B", WipeLevel::Fast, false, b);
        MessageBoxRecorder boxes;
        boxes.answer = IDCANCEL;
        ScriptedRun run;
        dlg.SendCommand(IDC_START_JOBS);
        // One Thread Error box per job (two), then one end prompt, answered Cancel.
        QCOMPARE(boxes.Count("Thread Error"), 2);
        QCOMPARE(boxes.Count("Alert"), 1);
        // Each job that could not start logs its own "Failed to shred" line, in queue order.
        QCOMPARE(dlg.QueueProgressDlg().Errors(), "Failed to shred - " + a + "\r\nFailed to shred - " + b + "\r\n");
        QCOMPARE(run.end.completed, std::string("0"));
        // No worker ran, so both files are left in place.
        QVERIFY(Exists(a));
        QVERIFY(Exists(b));
    }
};

VANEXA_QTEST_MAIN(QueueProgressDlgTest)
#include "QueueProgressDlgTest.moc"
