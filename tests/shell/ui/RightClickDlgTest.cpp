// SPDX-License-Identifier: GPL-3.0-or-later
// The right-click settings window: opening from each kind of rcm.cfg, Save and Exit (bytes
// written, the shell extension started with the right argument), leaving without saving, and
// a failed save.
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "OptionsMenu.h"
#include "framework/MessageBox.h"
#include "shell/extension/Registration.h"
#include "shell/ui/CRightClickDlg.h"

#include <QRadioButton>
#include <QTemporaryDir>

using namespace windowstest;

namespace {

const int kLevelControls[] = {IDC_RC_DELETION_TYPE, IDC_RC_GOVERNMENT, IDC_RC_PROFESSIONAL, IDC_RC_FAST};

std::string settingsFile() {
    return installFolder() + "/rcm.cfg";
}

} // namespace

class RightClickDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_bin.isValid());
        // A stand-in extension next to "the program": it writes its arguments, one a line.
        writeScript(m_bin.filePath(QStringLiteral("vanexa-shell-extension")).toStdString(),
                    "printf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"");
        CRightClickDlg::SetProgramFolder(m_bin.path().toStdString());
    }
    void init() {
        m_boxes.Start();
        std::filesystem::remove(settingsFile());
        // Both files are removed before each row, so neither a leftover rcm.cfg nor an earlier run
        // of the extension can satisfy the checks.
        std::filesystem::remove(argsFile());
    }
    void cleanup() {
        std::vector<std::string> errors;
        // Entries registered by a row are removed again, because the dialog reads its on/off state
        // from them and they would leak into the next row.
        UnregisterEntries(UserFoldersFromEnvironment(), errors);
        m_boxes.Stop();
        // The callback installed by onModal is cleared, so a later dialog does not run it.
        CDialog::SetModalObserver({});
        std::filesystem::remove(settingsFile());
    }

    // The window shows what is in place: the menu entry on only while the file managers' entries
    // exist (whatever rcm.cfg's first line says), the level of rcm.cfg, Government without one.
    // Opening writes nothing: a new account keeps having no rcm.cfg.
    void opensFromTheSettingsFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("levelRadio");
        QTest::addColumn<int>("picture");
        QTest::newRow("new account: off, Government, nothing written")
            << false << QByteArray() << false << int(IDC_RC_GOVERNMENT) << 154;
        QTest::newRow("no rcm.cfg, entries in place: on")
            << false << QByteArray() << true << int(IDC_RC_GOVERNMENT) << 154;
        QTest::newRow("0 CR LF 1: off, Professional")
            << true << QByteArray("0\r\n1") << false << int(IDC_RC_PROFESSIONAL) << 156;
        QTest::newRow("1 LF 0 with its entries: on, Fast")
            << true << QByteArray("1\n0") << true << int(IDC_RC_FAST) << 155;
        QTest::newRow("1 LF 0, entries gone: off") << true << QByteArray("1\n0") << false << int(IDC_RC_FAST) << 155;
        // A first line of 0 is overridden here: the on/off radio follows only whether the entries
        // are registered.
        QTest::newRow("0 CR LF 0, entries there: on")
            << true << QByteArray("0\r\n0") << true << int(IDC_RC_FAST) << 155;
        QTest::newRow("empty: Government, left as it is")
            << true << QByteArray() << false << int(IDC_RC_GOVERNMENT) << 154;
        QTest::newRow("level line with a blank: Government")
            << true << QByteArray("0\r\n0 ") << false << int(IDC_RC_GOVERNMENT) << 154;
    }
    void opensFromTheSettingsFile() {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(bool, registered);
        QFETCH(int, levelRadio);
        QFETCH(int, picture);
        const bool enabled = registered;
        if (exists)
            writeBytes(settingsFile(), content);
        if (registered)
            registerEntries();
        MainWindow w;
        w.main.show();
        CRightClickDlg& dlg = w.main.RightClickDlg();
        bool mainVisible = false;
        // onModal runs the lambda while the dialog's modal loop is active. Escape ends it with
        // IDCANCEL, and the checks after SendCommand run only once it has returned.
        onModal(IDD_RIGHT_CLICK, [&](CDialog&) {
            // The main window must remain visible while the dialog is open.
            mainVisible = w.main.isVisible();
            QVERIFY(checked(dlg, enabled ? IDC_RC_ENABLE : IDC_RC_DISABLE));
            QVERIFY(checked(dlg, levelRadio));
            for (int id : kLevelControls)
                QCOMPARE(dlg.GetDlgItem(id)->isEnabled(), enabled);
            QCOMPARE(shownPicture(dlg, IDC_RC_LEVEL_METER), LoadSkinBitmap(picture).toImage());
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        w.main.SendCommand(ID_OPTIONS_RIGHTCLICKMENU);
        QVERIFY(mainVisible);
        QCOMPARE(dlg.Result(), IDCANCEL);
        if (exists)
            QCOMPARE(readBytes(settingsFile()), content);
        else
            QVERIFY(!std::filesystem::exists(settingsFile()));
        // Opening and cancelling never starts the extension; the wait returns false only after its
        // full timeout.
        QVERIFY(!waitForExtension());
    }

    // Save and Exit writes the four bytes and starts the extension, on every save.
    void saveAndExit_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("argument");
        QTest::newRow("disable keeps the greyed level")
            << QByteArray("1\r\n1") << int(IDC_RC_DISABLE) << 0 << QByteArray("0\r\n1") << "unregister";
        QTest::newRow("enable, Fast") << QByteArray("0\r\n2") << int(IDC_RC_ENABLE) << int(IDC_RC_FAST)
                                      << QByteArray("1\r\n0") << "register";
        QTest::newRow("enable, Government") << QByteArray("1\r\n0") << int(IDC_RC_ENABLE) << int(IDC_RC_GOVERNMENT)
                                            << QByteArray("1\r\n2") << "register";
        // The dialog is saved unchanged with no entries registered, so it shows "off". Save still
        // rewrites the file and runs the extension with "unregister".
        QTest::newRow("nothing changed") << QByteArray("0\r\n0") << 0 << 0 << QByteArray("0\r\n0") << "unregister";
    }
    void saveAndExit() {
        QFETCH(QByteArray, before);
        QFETCH(int, option);
        QFETCH(int, level);
        QFETCH(QByteArray, written);
        QFETCH(QString, argument);
        writeBytes(settingsFile(), before);
        MainWindow w;
        CRightClickDlg& dlg = w.main.RightClickDlg();
        onModal(IDD_RIGHT_CLICK, [&](CDialog&) {
            if (option)
                click(dlg, option);
            if (level)
                click(dlg, level);
            click(dlg, IDOK);
        });
        w.main.SendCommand(ID_OPTIONS_RIGHTCLICKMENU);
        QCOMPARE(dlg.Result(), IDOK);
        QCOMPARE(readBytes(settingsFile()), written);
        QVERIFY(waitForExtension());
        // The script prints one argument per line, so splitting on LF with empty parts skipped
        // gives back the exact list: --program= with this test binary's path, then the action.
        QCOMPARE(QString::fromUtf8(readBytes(argsFile())).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("--program=") + QCoreApplication::applicationFilePath(), argument}));
        QVERIFY(m_boxes.seen.empty());
    }

    // Exit Without Saving, Escape and the close box write nothing and start nothing.
    void leavingWithoutSaving_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Exit Without Saving") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void leavingWithoutSaving() {
        QFETCH(int, how);
        // The dialog's radios are changed before leaving, so an unchanged file shows that the
        // changes were discarded, not just never made.
        writeBytes(settingsFile(), "1\r\n1");
        MainWindow w;
        CRightClickDlg& dlg = w.main.RightClickDlg();
        onModal(IDD_RIGHT_CLICK, [&](CDialog&) {
            click(dlg, IDC_RC_DISABLE);
            click(dlg, IDC_RC_FAST);
            if (how == 0)
                click(dlg, IDCANCEL);
            else if (how == 1)
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
        w.main.SendCommand(ID_OPTIONS_RIGHTCLICKMENU);
        QCOMPARE(dlg.Result(), IDCANCEL);
        QCOMPARE(readBytes(settingsFile()), QByteArray("1\r\n1"));
        QVERIFY(!waitForExtension());
    }

    // A save that fails is reported by name, registers nothing and keeps the window open.
    void failedSaveKeepsTheWindowOpen() {
        writeBytes(settingsFile(), "1\r\n1");
        QTemporaryDir elsewhere;
        const std::string target = elsewhere.filePath(QStringLiteral("target")).toStdString();
        writeBytes(target, "untouched");
        MainWindow w;
        CRightClickDlg& dlg = w.main.RightClickDlg();
        bool stayedOpen = false;
        onModal(IDD_RIGHT_CLICK, [&](CDialog&) {
            // A link planted in the file's place is never written through.
            std::filesystem::remove(settingsFile());
            std::filesystem::create_symlink(target, settingsFile());
            click(dlg, IDC_RC_FAST);
            click(dlg, IDOK);
            // Sampled right after OK: a failed save must leave the modal loop running, and the
            // Cancel click is what then ends it.
            stayedOpen = dlg.IsModalRunning();
            click(dlg, IDCANCEL);
        });
        w.main.SendCommand(ID_OPTIONS_RIGHTCLICKMENU);
        QVERIFY(stayedOpen);
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        // The single message box must name the rcm.cfg path that could not be written.
        QVERIFY2(m_boxes.seen[0].text.find(settingsFile()) != std::string::npos, m_boxes.seen[0].text.c_str());
        QCOMPARE(readBytes(target), QByteArray("untouched"));
        QVERIFY(!waitForExtension());
    }

    void looksLikeAPlainToolWindow() {
        writeBytes(settingsFile(), "0\r\n1");
        MainWindow w;
        CRightClickDlg& dlg = w.main.RightClickDlg();
        // Create builds the window without running it modally, so its title, flags and label can
        // be read directly.
        dlg.Create();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Right-click Settings..."));
        QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dlg.GetDlgItemAs<QAbstractButton>(IDC_RC_ENABLE)->text(),
                 QStringLiteral("&Enable  'Vanexa it' option..."));
        saveScreenshot(dlg, QStringLiteral("right_click"));
    }

private:
    // The file managers' entries, as the real extension writes them.
    static void registerEntries() {
        std::vector<std::string> errors;
        // The extension path and this binary's path are given as the two programs the entries
        // refer to. EntriesRegistered confirms that the dialog will find them.
        QVERIFY(RegisterEntries(
            UserFoldersFromEnvironment(),
            {"/usr/libexec/vanexa/vanexa-shell-extension", QCoreApplication::applicationFilePath().toStdString()},
            errors));
        QVERIFY(EntriesRegistered(UserFoldersFromEnvironment()));
    }

    std::string argsFile() const { return m_bin.filePath(QStringLiteral("vanexa-shell-extension.args")).toStdString(); }

    // Whether the stand-in extension has run; waits a while, since it runs detached.
    bool waitForExtension() const {
        // The wait runs up to 50 times at 20 ms, about one second, because the extension is
        // started detached.
        for (int i = 0; i < 50 && !exists(argsFile()); ++i)
            QTest::qWait(20);
        return exists(argsFile());
    }

    QTemporaryDir m_bin;
    MessageBoxRecorder m_boxes;
};

VANEXA_WINDOWS_TEST_MAIN(RightClickDlgTest)
#include "RightClickDlgTest.moc"
