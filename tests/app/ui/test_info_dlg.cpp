// SPDX-License-Identifier: GPL-3.0-or-later
// The information window (disclaimer, help file, update page) and the About box.
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "app/ui/CAboutDlg.h"
#include "app/ui/CInfoDlg.h"
#include "framework/MessageBox.h"
#include "shell/InstallLocation.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>

using namespace windowstest;

// Tests the information window and the About box. Each test builds a fresh MainWindow and drives
// the dialog in one of two ways: directly after Create(), or from an onModal callback that runs
// while that dialog's modal loop is active. Results come from three places: xdgOpenCalls() for
// addresses handed to the desktop opener, m_boxes for message boxes, and widget state captured
// inside the callbacks. init and cleanup wrap every test, so box recording, the modal observer and
// the working directory start fresh each time.
class InfoDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Recording starts before each test, so any message box the dialog raises lands in
    // m_boxes.seen.
    void init() { m_boxes.Start(); }
    // Clears the observer that onModal installs and restores the start folder, since the
    // walkthrough test moves the current directory into a temporary one that is deleted when the
    // test ends.
    void cleanup() {
        m_boxes.Stop();
        CDialog::SetModalObserver({});
        QDir::setCurrent(QString::fromStdString(startFolder()));
    }

    void showsTheDisclaimerInFull() {
        MainWindow w;
        CInfoDlg& dlg = w.main.m_infoDlg;
        // Create() builds the controls without a modal run, so fields and controls can be checked
        // at once.
        dlg.Create();
        const std::string expected =
            "Disclaimer:\r\nThe author assumes no responsibility for the consequences resulting from an in/direct use "
            "of this program. By using the program, the end-user confirms that he/she understands the implied risks "
            "of running computer software. The author does not guarantee the functionality of the program and is not "
            "responsible for damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and "
            "assumes sole responsibility for such actions.";
        QCOMPARE(dlg.m_strDisclaimer, expected);
        auto* edit = dlg.GetDlgItemAs<QPlainTextEdit>(IDC_INFO_DISCLAIMER);
        QVERIFY(edit && edit->isReadOnly());
        // The edit holds Qt line breaks: each "\r\n" of the stored text becomes "\n", so the first
        // text block is the heading line alone.
        QCOMPARE(edit->toPlainText(), QString::fromStdString(expected).replace(QStringLiteral("\r\n"), "\n"));
        QCOMPARE(edit->document()->firstBlock().text(), QStringLiteral("Disclaimer:"));
        saveScreenshot(dlg, QStringLiteral("info"));
    }

    // A help file in the install folder named in VanexaTracker (not in the current directory)
    // opens; without one, the user guide installed with the program opens.
    void walkthroughOpensTheHelpFileOrTheGuide() {
        MainWindow w; // a normal start: VanexaTracker names the install folder
        CInfoDlg& dlg = w.main.m_infoDlg;
        dlg.Create();
        QTemporaryDir elsewhere;
        // The current directory now holds its own HELP.HLP decoy. A lookup there would open the
        // decoy's path, and the URL comparison below would fail.
        QDir::setCurrent(elsewhere.path());
        QFile(elsewhere.filePath(QStringLiteral("HELP.HLP"))).open(QIODevice::WriteOnly); // a decoy
        const QString help = QString::fromStdString(installFolder() + "/HELP.HLP");
        QVERIFY(QFile(help).open(QIODevice::WriteOnly));
        int before = int(xdgOpenCalls().size());
        dlg.SendCommand(IDC_INFO_WALKTHROUGH);
        // Removing the file before the wait shows that the path was chosen during SendCommand. It
        // also makes the next walkthrough press fall back to the guide.
        QFile::remove(help);
        // QTRY_COMPARE keeps processing events, because the open request may be recorded after
        // SendCommand returns.
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        // Both sides are fully encoded file URLs, so characters such as spaces in the temporary
        // path compare the same.
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(help).toString(QUrl::FullyEncoded));

        const QString guide = UserGuidePath();
        // QVERIFY2 prints the actual guide path if it is not the installed one.
        QVERIFY2(guide.endsWith(QStringLiteral("/share/vanexa/guide/index.html")), qPrintable(guide));
        QFile page(guide);
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<h1>Vanexa user guide</h1>"));
        before = int(xdgOpenCalls().size());
        dlg.SendCommand(IDC_INFO_WALKTHROUGH);
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(guide).toString(QUrl::FullyEncoded));
        // Neither the help-file branch nor the guide branch may raise a message box.
        QVERIFY(m_boxes.seen.empty());
    }

    // No install location known: the guide still opens, and nothing is reported.
    void walkthroughWithoutInstallLocationOpensTheGuide() {
        MainWindow w;
        CInfoDlg& dlg = w.main.m_infoDlg;
        // With the install-location file deleted before the window opens, the dialog has no
        // install folder to search.
        std::filesystem::remove(InstallLocationPath());
        // The callback runs once the IDD_INFO loop is up. The walkthrough press must leave that
        // loop running, and IDOK then ends it, so the main window's SendCommand(IDC_INFO) returns.
        onModal(IDD_INFO, [&](CDialog&) {
            dlg.SendCommand(IDC_INFO_WALKTHROUGH);
            QVERIFY(dlg.IsModalRunning());
            dlg.SendCommand(IDOK);
        });
        const int before = int(xdgOpenCalls().size());
        w.main.SendCommand(IDC_INFO);
        // Checked after the whole modal run, so a box raised at any point of the run counts.
        QVERIFY(m_boxes.seen.empty());
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(UserGuidePath()).toString(QUrl::FullyEncoded));
        QCOMPARE(dlg.Result(), IDOK);
    }

    // The window's button and the Options menu open different folders of the same server; the
    // window stays open.
    void updatesOpensTheInfoAddress() {
        MainWindow w;
        CInfoDlg& dlg = w.main.m_infoDlg;
        const int before = int(xdgOpenCalls().size());
        bool stayedOpen = false;
        onModal(IDD_INFO, [&](CDialog&) {
            dlg.SendCommand(IDC_INFO_UPDATES);
            // Sampled inside the run, because after IDOK the window is closed. Both the modal flag
            // and visibility must still hold after the update press.
            stayedOpen = dlg.IsModalRunning() && dlg.isVisible();
            dlg.SendCommand(IDOK);
        });
        w.main.SendCommand(IDC_INFO);
        QVERIFY(stayedOpen);
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(),
                 QString::fromStdString(UpdateServerAddress()) + QStringLiteral("/cgi-bin/vanexaupdates.cgi?ver=220"));
    }

    // Return to Main and Escape both close the window, and the main window comes back.
    void returnAndEscapeClose_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        // Each row pairs a way of closing with the result code DoModal must report.
        QTest::newRow("Return to Main") << false << int(IDOK);
        QTest::newRow("Escape") << true << int(IDCANCEL);
    }
    void returnAndEscapeClose() {
        QFETCH(bool, escape);
        QFETCH(int, result);
        MainWindow w;
        w.main.show();
        CInfoDlg& dlg = w.main.m_infoDlg;
        bool mainHidden = false;
        onModal(IDD_INFO, [&](CDialog&) {
            // Read while the information window is up: the main window must be hidden meanwhile.
            mainHidden = !w.main.isVisible();
            if (escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.GetDlgItemAs<QAbstractButton>(IDOK)->click();
        });
        w.main.SendCommand(IDC_INFO);
        QVERIFY(mainHidden);
        QCOMPARE(dlg.Result(), result);
        QVERIFY(w.main.isVisible());
    }

    // The About box opens over the visible main window from its system-menu command.
    void aboutBoxFromTheSystemMenu() {
        MainWindow w;
        w.main.show();
        bool mainVisible = false;
        QString caption;
        QStringList texts;
        // Non-empty labels are collected in child order, so any extra text fails the exact list
        // comparison below.
        onModal(IDD_ABOUTBOX, [&](CDialog& about) {
            mainVisible = w.main.isVisible();
            caption = about.windowTitle();
            for (QLabel* label : about.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            QVERIFY(about.GetDlgItemAs<QAbstractButton>(IDOK));
            QCOMPARE(about.GetDlgItemAs<QAbstractButton>(IDOK)->text(), QStringLiteral("OK"));
            saveScreenshot(about, QStringLiteral("about"));
            about.GetDlgItemAs<QAbstractButton>(IDOK)->click();
        });
        // Opened through the system-command handler rather than SendCommand.
        w.main.OnSysCommand(IDM_ABOUTBOX);
        // Unlike the information window, the About box leaves the main window shown under it.
        QVERIFY(mainVisible);
        QCOMPARE(caption, QStringLiteral("About Vanexa"));
        QCOMPARE(texts, QStringList{QStringLiteral("Vanexa Version 1.0")});
        QVERIFY(w.main.isVisible());
    }

private:
    // Filled between init and cleanup; tests that expect silence assert seen is empty.
    MessageBoxRecorder m_boxes;
};

VANEXA_WINDOWS_TEST_MAIN(InfoDlgTest)
#include "test_info_dlg.moc"
