// SPDX-License-Identifier: GPL-3.0-or-later
// The information window (disclaimer, help file, update page) and the About box.
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "OptionsMenu.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CInfoDlg.h"
#include "framework/MessageBox.h"
#include "shell/InstallLocation.h"
#include "support/EnvGuard.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>

using namespace windowstest;

// Each slot builds its own MainWindow, so no dialog state crosses tests; message boxes are
// recorded, and modal dialogs are driven by onModal callbacks rather than by a user.
class InfoDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Recording starts afresh for every test, so m_boxes.seen holds only the boxes that test
    // raised.
    void init() { m_boxes.Start(); }
    // The modal observer installed by onModal is cleared so that a later test's modal dialog never
    // runs a stale callback, and the current folder is restored because the walkthrough test
    // changes it.
    void cleanup() {
        m_boxes.Stop();
        CDialog::SetModalObserver({});
        QDir::setCurrent(QString::fromStdString(startFolder()));
    }

    void showsTheDisclaimerInFull() {
        MainWindow w;
        CInfoDlg& dlg = w.main.InfoDlg();
        dlg.Create();
        const std::string expected =
            "Disclaimer:\r\nThe author assumes no responsibility for the consequences resulting from an in/direct use "
            "of this program. By using the program, the end-user confirms that he/she understands the implied risks "
            "of running computer software. The author does not guarantee the functionality of the program and is not "
            "responsible for damage/loss of data. The end-user agrees not to use Vanexa for unlawful purpose, and "
            "assumes sole responsibility for such actions.";
        QCOMPARE(dlg.Disclaimer(), expected);
        // The stored disclaimer uses CRLF line ends, while the edit shows LF, so the expected text
        // is converted before comparing.
        auto* edit = dlg.GetDlgItemAs<QPlainTextEdit>(IDC_INFO_DISCLAIMER);
        QVERIFY(edit && edit->isReadOnly());
        QCOMPARE(edit->toPlainText(), QString::fromStdString(expected).replace(QStringLiteral("\r\n"), "\n"));
        // Checking the first block proves the line break after "Disclaimer:" survives into the
        // widget.
        QCOMPARE(edit->document()->firstBlock().text(), QStringLiteral("Disclaimer:"));
        saveScreenshot(dlg, QStringLiteral("info"));
    }

    // A help file in the install folder named in VanexaTracker (not in the current directory)
    // opens; without one, the user guide installed with the program opens.
    void walkthroughOpensTheHelpFileOrTheGuide() {
        MainWindow w; // a normal start: VanexaTracker names the install folder
        CInfoDlg& dlg = w.main.InfoDlg();
        dlg.Create();
        // A HELP.HLP in the current folder is a decoy: the opened URL must name the install
        // folder's file, never this one.
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        QFile(elsewhere.filePath(QStringLiteral("HELP.HLP"))).open(QIODevice::WriteOnly); // a decoy
        const QString help = QString::fromStdString(installFolder() + "/HELP.HLP");
        QVERIFY(QFile(help).open(QIODevice::WriteOnly));
        // The count is captured before the command so the check counts only the open this command
        // causes.
        int before = int(xdgOpenCalls().size());
        dlg.SendCommand(IDC_INFO_WALKTHROUGH);
        // The help file is gone once the command has returned, so the second command below must
        // fall back to the user guide.
        QFile::remove(help);
        // xdg-open is recorded asynchronously, so QTRY_COMPARE polls until the new call shows up.
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(help).toString(QUrl::FullyEncoded));

        // The guide must be the installed page and must really hold the guide's heading, not just
        // exist under the expected path.
        const QString guide = UserGuidePath();
        QVERIFY2(guide.endsWith(QStringLiteral("/share/vanexa/guide/index.html")), qPrintable(guide));
        QFile page(guide);
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.readAll().contains("<h1>Vanexa user guide</h1>"));
        before = int(xdgOpenCalls().size());
        dlg.SendCommand(IDC_INFO_WALKTHROUGH);
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(guide).toString(QUrl::FullyEncoded));
        // Neither the help file nor the guide path raises any message box.
        QVERIFY(m_boxes.seen.empty());
    }

    // No install location known: the guide still opens, and nothing is reported.
    void walkthroughWithoutInstallLocationOpensTheGuide() {
        MainWindow w;
        CInfoDlg& dlg = w.main.InfoDlg();
        // With the install location file removed, onModal drives the dialog while it runs modally:
        // the walkthrough command must leave the modal loop running, and IDOK then ends it.
        std::filesystem::remove(InstallLocationPath());
        onModal(IDD_INFO, [&](CDialog&) {
            dlg.SendCommand(IDC_INFO_WALKTHROUGH);
            QVERIFY(dlg.IsModalRunning());
            dlg.SendCommand(IDOK);
        });
        const int before = int(xdgOpenCalls().size());
        // SendCommand returns only after the modal dialog has closed, so the checks below see its
        // final state.
        w.main.SendCommand(IDC_INFO);
        QVERIFY(m_boxes.seen.empty());
        QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
        QCOMPARE(xdgOpenCalls().back(), QUrl::fromLocalFile(UserGuidePath()).toString(QUrl::FullyEncoded));
        QCOMPARE(dlg.Result(), IDOK);
    }

    // "Updates" and "Check for Updates..." say which version is installed and that updates come
    // with the system's package manager. With a software centre installed (a program that opens
    // appstream: addresses) the box offers the centre's page of the program, which opens only when
    // asked; without one nothing is opened. No web address is ever opened.
    void updatesTellTheTruth_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("centre"); // "": none, "cache": in mimeinfo.cache, "entry": its .desktop only
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("window, no software centre") << false << QString() << int(IDOK) << false;
        QTest::newRow("window, centre in the cache, open") << false << QStringLiteral("cache") << int(IDOK) << true;
        QTest::newRow("window, centre, Close") << false << QStringLiteral("cache") << int(IDCANCEL) << false;
        QTest::newRow("menu, centre known by its entry, open") << true << QStringLiteral("entry") << int(IDOK) << true;
        QTest::newRow("menu, no software centre") << true << QString() << int(IDOK) << false;
    }
    void updatesTellTheTruth() {
        QFETCH(bool, fromMenu);
        QFETCH(QString, centre);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        QTemporaryDir share;
        // An unrelated program that opens web pages is no software centre.
        QDir(share.path()).mkpath(QStringLiteral("applications"));
        writeBytes(share.filePath(QStringLiteral("applications/browser.desktop")).toStdString(),
                   "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\n"
                   "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
        // "cache" registers the appstream handler only through mimeinfo.cache, naming a .desktop
        // file that is never written; "entry" supplies only a .desktop file with the MimeType
        // line; both must count as a software centre.
        if (centre == QStringLiteral("cache"))
            writeBytes(share.filePath(QStringLiteral("applications/mimeinfo.cache")).toStdString(),
                       "[MIME Cache]\nx-scheme-handler/appstream=org.gnome.Software.desktop;\n"
                       "x-scheme-handler/http=browser.desktop;\n");
        else if (centre == QStringLiteral("entry"))
            writeBytes(share.filePath(QStringLiteral("applications/org.kde.discover.desktop")).toStdString(),
                       "[Desktop Entry]\nType=Application\nName=Discover\nExec=plasma-discover %F\n"
                       "MimeType=application/vnd.flatpak.ref;x-scheme-handler/appstream;\n");
        // The guard points XDG_DATA_DIRS at the temporary share for the rest of this test and
        // restores the previous value when it goes out of scope.
        const EnvGuard dataDirs("XDG_DATA_DIRS", share.path().toStdString());
        QCOMPARE(HasSoftwareCentre(), !centre.isEmpty());

        MainWindow w;
        CInfoDlg& dlg = w.main.InfoDlg();
        // The recorder answers the updates box with this button, IDOK standing for the accept
        // button and IDCANCEL for Close.
        m_boxes.answer = answer;
        const int before = int(xdgOpenCalls().size());
        bool stayedOpen = true;
        // From the menu the command raises the box directly; from the window the info dialog is
        // opened modally and its Updates button is pressed from within the modal loop.
        if (fromMenu) {
            w.main.SendCommand(ID_OPTIONS_CHECKFORUPDATES);
        } else {
            onModal(IDD_INFO, [&](CDialog&) {
                dlg.SendCommand(IDC_INFO_UPDATES);
                // The box must not close the info window: it is still modal and visible after the
                // box has been answered.
                stayedOpen = dlg.IsModalRunning() && dlg.isVisible();
                dlg.SendCommand(IDOK);
            });
            w.main.SendCommand(IDC_INFO);
        }
        QVERIFY(stayedOpen);
        // Exactly one box per path, whichever way the box was reached.
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        const MessageBoxRequest& box = m_boxes.seen[0];
        QCOMPARE(box.caption, std::string(fromMenu ? "Check for Updates" : "Updates"));
        // VANEXA_VERSION is a string literal, so it joins the surrounding literals at compile
        // time.
        QVERIFY2(box.text.starts_with("Vanexa " VANEXA_VERSION " is installed."), box.text.c_str());
        QVERIFY2(box.text.find("package manager") != std::string::npos, box.text.c_str());
        if (centre.isEmpty()) {
            // With no centre the box offers only OK and no accept text, so there is nothing that
            // could open.
            QVERIFY(box.buttons == MsgButtons::Ok);
            QVERIFY(box.acceptText.empty());
            QVERIFY2(box.text.find("No software centre is installed") != std::string::npos, box.text.c_str());
        } else {
            QCOMPARE(box.acceptText, std::string("Open Software Centre"));
            QCOMPARE(box.rejectText, std::string("Close"));
        }
        // Only an accepted box with a centre present opens anything, and what it opens is the
        // program's appstream address.
        if (opens) {
            QTRY_COMPARE(int(xdgOpenCalls().size()), before + 1);
            QCOMPARE(xdgOpenCalls().back(), QStringLiteral("appstream:io.github.vanexa.Vanexa"));
        } else {
            QTest::qWait(300); // a detached xdg-open would have written by now
            QCOMPARE(int(xdgOpenCalls().size()), before);
        }
    }

    // Return to Main and Escape both close the window, and the main window comes back.
    void returnAndEscapeClose_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("result");
        QTest::newRow("Return to Main") << false << int(IDOK);
        QTest::newRow("Escape") << true << int(IDCANCEL);
    }
    void returnAndEscapeClose() {
        QFETCH(bool, escape);
        QFETCH(int, result);
        MainWindow w;
        // The main window is shown first so that hiding it while the info window is modal can be
        // observed.
        w.main.show();
        CInfoDlg& dlg = w.main.InfoDlg();
        bool mainHidden = false;
        onModal(IDD_INFO, [&](CDialog&) {
            // Sampled inside the modal loop: the main window must be hidden while the info window
            // is up.
            mainHidden = !w.main.isVisible();
            if (escape)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.GetDlgItemAs<QAbstractButton>(IDOK)->click();
        });
        w.main.SendCommand(IDC_INFO);
        QVERIFY(mainHidden);
        QCOMPARE(dlg.Result(), result);
        // After either way of closing, the main window is visible again.
        QVERIFY(w.main.isVisible());
    }

    // The About box opens over the visible main window from its system-menu command.
    void aboutBoxFromTheSystemMenu() {
        MainWindow w;
        w.main.show();
        bool mainVisible = false;
        QString caption;
        QStringList texts;
        onModal(IDD_ABOUTBOX, [&](CDialog& about) {
            mainVisible = w.main.isVisible();
            caption = about.windowTitle();
            // Every non-empty label is collected, so the comparison below also proves that the box
            // shows no other text than the version line.
            for (QLabel* label : about.findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
            QVERIFY(about.GetDlgItemAs<QAbstractButton>(IDOK));
            QCOMPARE(about.GetDlgItemAs<QAbstractButton>(IDOK)->text(), QStringLiteral("OK"));
            saveScreenshot(about, QStringLiteral("about"));
            about.GetDlgItemAs<QAbstractButton>(IDOK)->click();
        });
        // OnSysCommand returns only after the modal About box has closed, so the values captured
        // in the callback are final.
        w.main.OnSysCommand(IDM_ABOUTBOX);
        QVERIFY(mainVisible);
        QCOMPARE(caption, QStringLiteral("About Vanexa"));
        QCOMPARE(texts, QStringList{QStringLiteral("Vanexa Version " VANEXA_VERSION)});
        QVERIFY(w.main.isVisible());
    }

private:
    // Records each message box request and answers it with the button set in its answer field.
    MessageBoxRecorder m_boxes;
};

VANEXA_WINDOWS_TEST_MAIN(InfoDlgTest)
#include "InfoDlgTest.moc"
