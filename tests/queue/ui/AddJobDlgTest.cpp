// SPDX-License-Identifier: GPL-3.0-or-later
// The Add Job window: single files, folder expansion, the missing-target message, the target
// kinds and the folder picker's status line.
#include "queue/FolderExpansion.h"
#include "queue/ui/CAddJobDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "framework/FileDialog.h"
#include "framework/MessageBox.h"
#include "platform/Directory.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace windowstest;

// QtTest calls init before and cleanup after each private slot. m_temp, one directory, serves
// every test function of this object.
class AddJobDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(m_temp.isValid());
        // Message boxes are recorded from here on instead of shown, so tests can check their text,
        // caption and icon.
        m_boxes.Start();
    }
    // Undoes every hook a test may set. It also restores the start folder, because folder
    // expansion changes the current directory.
    void cleanup() {
        m_boxes.Stop();
        SetFileDialogResponder({});
        CFolderPicker::SetResponder({});
        CDialog::SetModalObserver({});
        QDir::setCurrent(QString::fromStdString(startFolder()));
    }

    // The window as the main window's Add Job button runs it: every opening starts at "New Job",
    // Fast and File; Browse hides the window while the file dialog runs; one job at Government.
    void addsOneFileThroughTheModalRun() {
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        const std::string file = m_temp.filePath(QStringLiteral("a.txt")).toStdString();
        bool hiddenWhileChoosing = false;
        std::vector<FileDialogRequest> requests;
        // Stands in for the file dialog. It records each request, notes whether the Add Job window
        // was hidden while it ran, and answers with file.
        SetFileDialogResponder([&](const FileDialogRequest& request) -> std::optional<std::string> {
            requests.push_back(request);
            hiddenWhileChoosing = !dlg.isVisible();
            return file;
        });
        bool openedFresh = false;
        // Runs once the Add Job window starts its modal run: it checks the fresh state, then acts
        // as the user would.
        onModal(IDD_ADD_JOB, [&](CDialog&) {
            openedFresh = dlg.GetDlgItemText(IDC_ADDJOB_TITLE) == "New Job" &&
                          dlg.GetDlgItemAs<QRadioButton>(IDC_ADDJOB_LEVEL_FAST)->isChecked() &&
                          dlg.GetDlgItemAs<QRadioButton>(IDC_ADDJOB_FILE)->isChecked() &&
                          dlg.GetDlgItemText(IDC_ADDJOB_TARGET).empty();
            click(dlg, IDC_ADDJOB_LEVEL_GOVERNMENT);
            click(dlg, IDC_ADDJOB_BROWSE);
            click(dlg, IDOK);
        });
        // Returns only after the modal run has ended.
        w.main.SendCommand(IDC_ADD_JOB);
        QVERIFY(openedFresh);
        QCOMPARE(dlg.Result(), IDOK);
        QCOMPARE(requests.size(), std::size_t(1));
        QVERIFY(requests[0].kind == FileDialogKind::Open);
        // An Open dialog with this filter and no default suffix.
        QCOMPARE(requests[0].filter, std::string("All Files (*.*)|*.*||"));
        QCOMPARE(requests[0].defaultSuffix, std::string());
        QVERIFY(hiddenWhileChoosing);
        QCOMPARE(queued(w.main), (std::vector<Job>{{"New Job", WipeLevel::Government, false, file}}));
        // The list label shows only the file name, not the full path.
        QCOMPARE(labels(w.main), QStringList{QStringLiteral("New Job - Level: Government - a.txt")});

        // A second opening forgets the first one's title, level and target.
        onModal(IDD_ADD_JOB, [&](CDialog&) {
            openedFresh = dlg.GetDlgItemText(IDC_ADDJOB_TITLE) == "New Job" &&
                          dlg.GetDlgItemAs<QRadioButton>(IDC_ADDJOB_LEVEL_FAST)->isChecked() &&
                          dlg.GetDlgItemText(IDC_ADDJOB_TARGET).empty();
            click(dlg, IDCANCEL);
        });
        // Changed while the window is closed; the next opening must reset it to "New Job".
        dlg.SetDlgItemText(IDC_ADDJOB_TITLE, "Changed");
        w.main.SendCommand(IDC_ADD_JOB);
        QVERIFY(openedFresh);
        QCOMPARE(dlg.Result(), IDCANCEL);
        // Cancel added nothing: the job from the first run is still the only one.
        QCOMPARE(main_jobs(w), std::size_t(1));
    }

    // A cleared title falls back to "New Job"; a typed one is used as is.
    void emptyTitleBecomesNewJob_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cleared") << QString() << QStringLiteral("New Job");
        QTest::newRow("own title") << QStringLiteral("Back-up") << QStringLiteral("Back-up");
    }
    void emptyTitleBecomesNewJob() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        // Created without a modal run, so OK is sent directly and the test goes on afterwards.
        dlg.Create();
        const std::string file = m_temp.filePath(QStringLiteral("notes")).toStdString();
        SetFileDialogResponder([&](const FileDialogRequest&) -> std::optional<std::string> { return file; });
        dlg.SetDlgItemText(IDC_ADDJOB_TITLE, typed.toStdString());
        click(dlg, IDC_ADDJOB_LEVEL_PROFESSIONAL);
        click(dlg, IDC_ADDJOB_BROWSE);
        dlg.SendCommand(IDOK);
        QCOMPARE(queued(w.main), (std::vector<Job>{{expected.toStdString(), WipeLevel::Professional, false, file}}));
        QCOMPARE(labels(w.main), QStringList{expected + QStringLiteral(" - Level: Professional - notes")});
    }

    // Without a target nothing is added and the window stays open.
    void missingTargetKeepsTheWindowOpen() {
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        onModal(IDD_ADD_JOB, [&](CDialog&) {
            click(dlg, IDOK);
            // OK without a target shows a message but does not end the modal run.
            QVERIFY(dlg.IsModalRunning());
            click(dlg, IDCANCEL);
        });
        w.main.SendCommand(IDC_ADD_JOB);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].text, std::string("Please select a File or Directory to remove!"));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Add Job"));
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Information);
        QCOMPARE(dlg.Result(), IDCANCEL);
        QVERIFY(w.main.Queue().Jobs().empty());
    }

    // Switching the kind discards the target; a cancelled dialog or picker keeps it.
    void targetKindAndCancelledPickers() {
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        dlg.Create();
        // Answers like a dialog that returned this path; the later nullopt answer acts as a
        // cancel.
        SetFileDialogResponder([](const FileDialogRequest&) -> std::optional<std::string> { return "/x/file"; });
        click(dlg, IDC_ADDJOB_BROWSE);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string("/x/file"));
        SetFileDialogResponder([](const FileDialogRequest&) -> std::optional<std::string> { return std::nullopt; });
        click(dlg, IDC_ADDJOB_BROWSE);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string("/x/file"));

        // Switching to Folder clears the file target.
        click(dlg, IDC_ADDJOB_FOLDER);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string());
        int pickerRuns = 0;
        CFolderPicker::SetResponder([&](const std::string&) -> std::optional<std::string> {
            ++pickerRuns;
            return "/x/folder";
        });
        click(dlg, IDC_ADDJOB_BROWSE);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string("/x/folder"));
        CFolderPicker::SetResponder([&](const std::string&) -> std::optional<std::string> {
            ++pickerRuns;
            return std::nullopt;
        });
        click(dlg, IDC_ADDJOB_BROWSE);
        // Both picker runs happened, and the cancelled second one left the first folder in place.
        QCOMPARE(pickerRuns, 2);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string("/x/folder"));

        click(dlg, IDC_ADDJOB_FILE);
        QCOMPARE(dlg.GetDlgItemText(IDC_ADDJOB_TARGET), std::string());
        // Nothing is queued, since OK was never pressed.
        QVERIFY(w.main.Queue().Jobs().empty());
    }

    // One job per file directly inside, hidden ones too, in case-blind order, numbered from 1;
    // the folder becomes the current directory.
    void expandsAFolder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expectedOrder");
        QTest::addColumn<bool>("trailingSlash");
        // Sorting ignores case and compares character by character: ".hidden" < "A.txt" < "b.txt".
        // The "sub" folder made below must not appear.
        QTest::newRow("mixed case, hidden, subfolder")
            << QStringList{"b.txt", "A.txt", ".hidden"} << QStringList{".hidden", "A.txt", "b.txt"} << false;
        // "f10", "f11" and "F12" sort before "f2", since digits are compared as characters, not as
        // numbers.
        QTest::newRow("twelve files, folder ending in a slash")
            << QStringList{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "F12"}
            << QStringList{"f1", "f10", "f11", "F12", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9"} << true;
    }
    void expandsAFolder() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expectedOrder);
        QFETCH(bool, trailingSlash);
        QTemporaryDir folder;
        for (const QString& name : files)
            writeBytes(folder.filePath(name).toStdString(), "x");
        // Files inside a subfolder are not queued; only files directly in the chosen folder are.
        QDir(folder.path()).mkdir(QStringLiteral("sub"));
        writeBytes(folder.filePath(QStringLiteral("sub/inner.txt")).toStdString(), "x");

        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        dlg.Create();
        // With a trailing slash, each expected path still joins with a single "/", so the slash
        // must not be doubled.
        const std::string chosen = folder.path().toStdString() + (trailingSlash ? "/" : "");
        CFolderPicker::SetResponder([&](const std::string&) -> std::optional<std::string> { return chosen; });
        click(dlg, IDC_ADDJOB_FOLDER);
        click(dlg, IDC_ADDJOB_LEVEL_PROFESSIONAL);
        click(dlg, IDC_ADDJOB_BROWSE);
        dlg.SendCommand(IDOK);

        QCOMPARE(dlg.Result(), IDOK);
        std::vector<Job> expected;
        QStringList expectedLabels;
        for (int i = 0; i < expectedOrder.size(); ++i) {
            // Titles are numbered from 1 in sorted order, not in creation order.
            const std::string title = "New Job (" + std::to_string(i + 1) + ")";
            expected.push_back({title, WipeLevel::Professional, false,
                                folder.path().toStdString() + "/" + expectedOrder[i].toStdString()});
            expectedLabels << QString::fromStdString(title) + QStringLiteral(" - Level: Professional - ") +
                                  expectedOrder[i];
        }
        QCOMPARE(queued(w.main), expected);
        QCOMPARE(labels(w.main), expectedLabels);
        // The chosen folder is now current; cleanup puts the start folder back.
        QCOMPARE(CurrentDirectory(), folder.path().toStdString());
    }

    void emptyFolderAddsNothingAndCloses() {
        QTemporaryDir folder;
        // Holds only a subfolder, so expansion finds no files: OK closes the window, no job is
        // queued and no message is shown.
        QDir(folder.path()).mkdir(QStringLiteral("only-a-subfolder"));
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        CFolderPicker::SetResponder(
            [&](const std::string&) -> std::optional<std::string> { return folder.path().toStdString(); });
        onModal(IDD_ADD_JOB, [&](CDialog&) {
            click(dlg, IDC_ADDJOB_FOLDER);
            click(dlg, IDC_ADDJOB_BROWSE);
            click(dlg, IDOK);
        });
        w.main.SendCommand(IDC_ADD_JOB);
        QCOMPARE(dlg.Result(), IDOK);
        QVERIFY(w.main.Queue().Jobs().empty());
        QVERIFY(m_boxes.seen.empty());
    }

    // A folder that is gone by the time Add Job is pressed queues nothing from whatever folder
    // is current, says so, and leaves the window open for another choice.
    void vanishedFolderQueuesNothing() {
        // Never created, so it is already gone when OK is pressed.
        const std::string gone = m_temp.filePath(QStringLiteral("gone")).toStdString();
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        dlg.Create();
        // Sits in the current folder; had expansion fallen back to the current folder, this file
        // would be queued.
        writeBytes(startFolder() + "/bystander.txt", "x");
        CFolderPicker::SetResponder([&](const std::string&) -> std::optional<std::string> { return gone; });
        click(dlg, IDC_ADDJOB_FOLDER);
        click(dlg, IDC_ADDJOB_BROWSE);
        dlg.SendCommand(IDOK);
        QVERIFY(w.main.Queue().Jobs().empty());
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QVERIFY(m_boxes.seen[0].text.find(gone) != std::string::npos);
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Exclamation);
        // The window was created without a modal run and never ended with OK.
        QCOMPARE(dlg.Result(), IDCANCEL); // not ended with OK
        QCOMPARE(CurrentDirectory(), startFolder());
        // Removed so later tests find the start folder as before.
        std::filesystem::remove(startFolder() + "/bystander.txt");
    }

    void levelPictureFollowsTheRadios() {
        MainWindow w;
        CAddJobDlg& dlg = w.main.AddJobDlg();
        dlg.Create();
        QVERIFY(!w.main.Skin().GetLevelMeter(2).isNull());
        // The meter index follows the level: Fast 0, Professional 1, Government 2; Fast is
        // preselected.
        QCOMPARE(shownPicture(dlg, IDC_ADDJOB_LEVEL_METER), w.main.Skin().GetLevelMeter(0).toImage());
        click(dlg, IDC_ADDJOB_LEVEL_GOVERNMENT);
        QCOMPARE(shownPicture(dlg, IDC_ADDJOB_LEVEL_METER), w.main.Skin().GetLevelMeter(2).toImage());
        click(dlg, IDC_ADDJOB_LEVEL_PROFESSIONAL);
        QCOMPARE(shownPicture(dlg, IDC_ADDJOB_LEVEL_METER), w.main.Skin().GetLevelMeter(1).toImage());
        saveScreenshot(dlg, QStringLiteral("add_job"));
    }

    void statusLineShortening_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Exactly 35 characters, the longest text shown unchanged; one more keeps the first 35 and
        // appends "...".
        const QString s35 = QStringLiteral("/home/user/Documents/abcdefghijklmn");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("35 characters") << s35 << s35;
        QTest::newRow("36 characters") << s35 + QLatin1Char('p') << s35 + QStringLiteral("...");
        // 36 two-byte characters in UTF-8 are cut to 35 plus "...", so the limit counts
        // characters, not bytes.
        QTest::newRow("36 characters, multi-byte")
            << QString(34, QChar(0x00E9)) + QStringLiteral("\u00e9\u00e9") << QString(35, QChar(0x00E9)) + "...";
    }
    void statusLineShortening() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ShortenStatusText(text.toStdString())), shown);
    }

    // The real picker: its status line shows the shortened initial folder, then the shortened
    // selection; the folder the dialog answers with is the result.
    void realPickerShowsTheShortenedSelection() {
        QTemporaryDir temp;
        const QString start = temp.filePath(QStringLiteral("a-folder-with-a-rather-long-name"));
        const QString child = start + QStringLiteral("/child");
        QVERIFY(QDir().mkpath(child));
        CFolderPicker picker(start.toStdString());
        QString initialStatus;
        QString changedStatus;
        QString chosenByDialog;
        bool sawDialog = false;
        // A zero-delay timer fires once DoModal's event loop is running, when the file dialog is
        // the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            sawDialog = true;
            initialStatus = picker.StatusText();
            // Waits up to 2000 ms for the dialog's views to exist before selecting.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->findChildren<QAbstractItemView*>().isEmpty(), 2000);
            // Selects again every 20 ms, at most 100 times, until the status shows child
            // shortened.
            for (int i = 0; i < 100 && picker.StatusText() != ShortenStatus(child); ++i) {
                dialog->selectFile(child);
                QTest::qWait(20);
            }
            changedStatus = picker.StatusText();
            // value(0) gives an empty string when nothing is selected, which the later check
            // rejects.
            chosenByDialog = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its own accept protected
        });
        const int result = picker.DoModal();
        QVERIFY(sawDialog);
        QCOMPARE(initialStatus, ShortenStatus(start));
        QCOMPARE(changedStatus, ShortenStatus(child));
        QCOMPARE(result, IDOK);
        QVERIFY(!chosenByDialog.isEmpty());
        // The picker's result is whatever the dialog itself reported as selected.
        QCOMPARE(QString::fromStdString(picker.GetFolderPath()), chosenByDialog);
    }

private:
    static QString ShortenStatus(const QString& text) {
        return QString::fromStdString(ShortenStatusText(text.toStdString()));
    }
    static std::size_t main_jobs(MainWindow& w) { return w.main.Queue().Jobs().size(); }

    QTemporaryDir m_temp;
    MessageBoxRecorder m_boxes;
};

VANEXA_WINDOWS_TEST_MAIN(AddJobDlgTest)
#include "AddJobDlgTest.moc"
