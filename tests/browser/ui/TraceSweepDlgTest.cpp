// SPDX-License-Identifier: GPL-3.0-or-later
// The TraceSweep wizard: its opening state, the browser field, the two messages, the pictures,
// and a run over a profile tree in the test's own HOME that queues and shreds.
#include "support/MessageBoxRecorder.h"
#include "support/WindowsTestSupport.h"

#include "browser/ui/CTraceSweepDlg.h"
#include "framework/MessageBox.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "support/FirefoxFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <fcntl.h>

using namespace windowstest;

namespace {

// Drives the main window's trace sweep dialog under the Qt test runner. Each slot builds a
// MainWindow and sets up Firefox or Chromium profiles under the test's home and config folders. It
// then opens the dialog with Create for direct inspection, or through SendCommand and DoModal with
// onModal callbacks that act inside the modal loop. MessageBoxRecorder records each message box
// instead of showing it and supplies the answer the code gets. init and cleanup bracket every
// slot, so each one starts with an empty profile tree and no leftover observers. kChecks holds the
// four target check boxes in the order the tests tick them.
const int kChecks[] = {IDC_TS_CACHE, IDC_TS_COOKIES, IDC_TS_FORM_INFO, IDC_TS_SITE_HISTORY};

} // namespace

class TraceSweepDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Recording starts before each slot, so every box shown during it lands in m_boxes.seen.
    void init() { m_boxes.Start(); }
    void cleanup() {
        m_boxes.Stop();
        // Clearing the observer keeps one slot's onModal callbacks from firing on the next slot's
        // dialogs.
        CDialog::SetModalObserver({});
        // Restores the start directory so that a change made in one slot cannot affect later ones.
        QDir::setCurrent(QString::fromStdString(startFolder()));
        // Removes both the classic tree written by writeProfile and the fixture folders copied
        // into the home and config folders.
        std::filesystem::remove_all(homeFolder() + "/.mozilla");
        std::filesystem::remove_all(homeFolder() + "/.cache");
        std::filesystem::remove_all(configFolder() + "/mozilla");
        std::filesystem::remove_all(configFolder() + "/chromium");
    }

    // Every opening shows all four targets ticked, Fast and the one browser, whatever was
    // chosen the time before.
    void everyOpeningStartsAfresh() {
        writeProfile();
        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        // The first round sees the defaults, then unticks every target and chooses Government. The
        // second round must still show the defaults, so Create resets the controls each time.
        for (int round = 0; round < 2; ++round) {
            dlg.Create();
            for (int id : kChecks)
                QVERIFY(checked(dlg, id));
            QVERIFY(checked(dlg, IDC_TS_LEVEL_FAST));
            auto* combo = dlg.GetDlgItemAs<QComboBox>(IDC_TS_BROWSER);
            // With only a Firefox profile there is one entry; the All browsers entry appears only
            // when a second browser is found.
            QCOMPARE(combo->count(), 1);
            QCOMPARE(combo->currentIndex(), 0);
            QCOMPARE(combo->currentText(), QStringLiteral("Mozilla Firefox"));
            // The meter for the default Fast level, and the cache picture shown while the cache
            // box is ticked, as picturesFollowTheControls confirms.
            QCOMPARE(shownPicture(dlg, IDC_TS_LEVEL_METER), w.main.Skin().GetLevelMeter(0).toImage());
            QCOMPARE(shownPicture(dlg, IDC_TS_CACHE_PICTURE), LoadSkinBitmap(169).toImage());
            // The screenshot is saved once, from the default state.
            if (round == 0)
                saveScreenshot(dlg, QStringLiteral("trace_sweep"));
            for (int id : kChecks)
                click(dlg, id);
            click(dlg, IDC_TS_LEVEL_GOVERNMENT);
        }
    }

    void picturesFollowTheControls() {
        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        dlg.Create();
        // Makes sure the skin resource loads, so the comparisons below compare real images.
        QVERIFY(!LoadSkinBitmap(154).isNull());
        // The level meter follows the chosen level: Government shows 154, Professional 156.
        click(dlg, IDC_TS_LEVEL_GOVERNMENT);
        QCOMPARE(shownPicture(dlg, IDC_TS_LEVEL_METER), LoadSkinBitmap(154).toImage());
        click(dlg, IDC_TS_LEVEL_PROFESSIONAL);
        QCOMPARE(shownPicture(dlg, IDC_TS_LEVEL_METER), LoadSkinBitmap(156).toImage());
        // The cache box starts ticked, so the first click unticks it (168) and the second ticks it
        // again (169).
        click(dlg, IDC_TS_CACHE);
        QCOMPARE(shownPicture(dlg, IDC_TS_CACHE_PICTURE), LoadSkinBitmap(168).toImage());
        click(dlg, IDC_TS_CACHE);
        QCOMPARE(shownPicture(dlg, IDC_TS_CACHE_PICTURE), LoadSkinBitmap(169).toImage());
        const std::pair<int, int> others[] = {
            {IDC_TS_COOKIES, 162}, {IDC_TS_FORM_INFO, 166}, {IDC_TS_SITE_HISTORY, 164}};
        const int pictures[] = {IDC_TS_COOKIES_PICTURE, IDC_TS_FORM_INFO_PICTURE, IDC_TS_SITE_HISTORY_PICTURE};
        // Each of the other targets starts ticked, so one click unticks it and shows the bitmap
        // paired with it in others.
        for (int i = 0; i < 3; ++i) {
            click(dlg, others[i].first);
            QCOMPARE(shownPicture(dlg, pictures[i]), LoadSkinBitmap(others[i].second).toImage());
        }
    }

    // The browser list is a choice among the browsers whose profiles are found, not a field to
    // type in; with none found it says so, greyed, and Start is greyed too (Cancel still closes).
    // Looking for profiles leaves the current directory where it was.
    void browserListHoldsTheBrowsersFound_data() {
        // Each row runs the slot once: with a Firefox profile written, and with none.
        QTest::addColumn<bool>("profile");
        QTest::newRow("a Firefox profile") << true;
        QTest::newRow("no browser profile") << false;
    }
    void browserListHoldsTheBrowsersFound() {
        QFETCH(bool, profile);
        if (profile)
            writeProfile();
        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        // Saved before Create, which looks for profiles, so it can be compared with the directory
        // afterwards.
        const QString here = QDir::currentPath();
        dlg.Create();
        QCOMPARE(QDir::currentPath(), here);
        auto* combo = dlg.GetDlgItemAs<QComboBox>(IDC_TS_BROWSER);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->currentText(),
                 profile ? QStringLiteral("Mozilla Firefox") : QStringLiteral("No browser profile found"));
        QCOMPARE(combo->isEnabled(), profile);
        // Without a profile Start is disabled while Cancel is not.
        QCOMPARE(dlg.GetDlgItem(IDOK)->isEnabled(), profile);
        QVERIFY(dlg.GetDlgItem(IDCANCEL)->isEnabled());
        // BrowserIndex is -1 when the list holds only the no-profile message, so that text is
        // never taken as a browser.
        QCOMPARE(dlg.BrowserIndex(), profile ? 0 : -1);
        // Typing adds no entry and changes no choice, since the combo box is not editable.
        QTest::keyClicks(combo, QStringLiteral("Opera"));
        QCOMPARE(combo->count(), 1);
        QCOMPARE(dlg.BrowserIndex(), profile ? 0 : -1);
        if (!profile) {
            saveScreenshot(dlg, QStringLiteral("trace_sweep_no_browser"));
            // The callback runs once the modal loop is going: the IDOK sent there is ignored
            // because there is nothing to start, and Escape then ends the loop with IDCANCEL.
            onModal(IDD_TRACESWEEP, [&](CDialog&) {
                dlg.SendCommand(IDOK); // as Enter would: nothing to start
                QVERIFY(dlg.IsModalRunning());
                QTest::keyClick(&dlg, Qt::Key_Escape);
            });
            QCOMPARE(dlg.DoModal(), IDCANCEL);
            // The refused Start produced neither a job nor a message box.
            QVERIFY(w.main.Queue().Jobs().empty());
            QVERIFY(m_boxes.seen.empty());
        }
    }

    void droppedDownListDisablesStartAndCancel() {
        writeProfile();
        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        dlg.Create();
        // The dialog is shown so that the popup can open.
        dlg.show();
        auto* combo = dlg.GetDlgItemAs<QComboBox>(IDC_TS_BROWSER);
        combo->showPopup();
        // QTRY_VERIFY polls because the buttons change state through the popup's events rather
        // than at once.
        QTRY_VERIFY(!dlg.GetDlgItem(IDOK)->isEnabled());
        QVERIFY(!dlg.GetDlgItem(IDCANCEL)->isEnabled());
        combo->hidePopup();
        QTRY_VERIFY(dlg.GetDlgItem(IDOK)->isEnabled());
        QVERIFY(dlg.GetDlgItem(IDCANCEL)->isEnabled());
        dlg.hide();
    }

    // Unticking every target refuses Start with "Alert"; ticking one again goes on.
    void noTargetIsRefused() {
        writeProfile();
        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        // With every target unticked, the first Start gets the alert and the loop keeps running;
        // ticking Cookies alone is then enough for the second Start to close with IDOK.
        onModal(IDD_TRACESWEEP, [&](CDialog&) {
            for (int id : kChecks)
                click(dlg, id);
            click(dlg, IDOK);
            QVERIFY(dlg.IsModalRunning());
            click(dlg, IDC_TS_COOKIES);
            click(dlg, IDOK);
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        // Exactly one box, from the refused first Start.
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].text, std::string("Please Select at least one item to remove"));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Alert"));
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Information);
        QVERIFY(m_boxes.seen[0].buttons == MsgButtons::Ok);
    }

    // A process running under a Firefox executable name stops Start, however many targets.
    void runningFirefoxIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("firefox") << QStringLiteral("firefox");
        QTest::newRow("firefox-esr") << QStringLiteral("firefox-esr");
    }
    void runningFirefoxIsRefused() {
        QFETCH(QString, name);
        QTemporaryDir bin;
        // The copy of sleep runs under a Firefox executable name, which is what the dialog's
        // running-process check looks for, and 30 seconds outlasts the test.
        const QString program = bin.filePath(name);
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
        QProcess browser;
        browser.start(program, {QStringLiteral("30")});
        QVERIFY(browser.waitForStarted());
        writeProfile();

        MainWindow w;
        CTraceSweepDlg& dlg = w.main.TraceSweepDlg();
        dlg.Create();
        // Sent without DoModal, Start stops at the warning, queues nothing and leaves a result
        // other than IDOK.
        dlg.SendCommand(IDOK);
        // The fake browser is killed and reaped before the checks, so a failing check cannot leave
        // it running.
        browser.kill();
        browser.waitForFinished();
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        QCOMPARE(m_boxes.seen[0].text, std::string("Vanexa has detected that Mozilla Firefox is running.\r\n"
                                                   "Please close all browser windows before proceeding."));
        QCOMPARE(m_boxes.seen[0].caption, std::string("Warning"));
        QVERIFY(m_boxes.seen[0].icon == MsgIcon::Exclamation);
        QVERIFY(w.main.Queue().Jobs().empty());
        QVERIFY(dlg.Result() != IDOK);
    }

    // From the main window: the wizard queues the profile's traces, the main window runs the
    // queue (also a job queued before), the kept files are emptied and the cache files are gone.
    void wizardRunQueuesAndShreds() {
        // The returned folder ends in a slash, so file names are appended to it directly.
        const std::string profile = writeProfile();
        const std::string earlier = homeFolder() + "/earlier.txt";
        writeBytes(earlier, "earlier");
        MainWindow w;
        w.main.show();
        // A job queued beforehand with its keep flag false; it must run along with the sweep's
        // jobs and stay first in the queue.
        w.main.AddJob("Earlier", WipeLevel::Fast, false, earlier);
        std::vector<std::string> queuedPaths;
        std::vector<int> keepFlags;
        bool ranQueue = false;
        // Maps each dialog ID to a callback: the sweep callback runs while that dialog is modal,
        // and the queue callback runs when the progress dialog opens after the sweep.
        onModal({{IDD_TRACESWEEP,
                  [&](CDialog& dlg) {
                      click(dlg, IDC_TS_LEVEL_PROFESSIONAL);
                      click(dlg, IDOK);
                      // Read right after Start, before the queue runs: each job is either the
                      // earlier one or a Mozilla job at the chosen Professional level.
                      for (const ShredJob& job : w.main.Queue().Jobs()) {
                          queuedPaths.push_back(job.path);
                          keepFlags.push_back(job.keepFlag ? 1 : 0);
                          QVERIFY(job.path == earlier ||
                                  (job.title == "Mozilla" && job.level == WipeLevel::Professional));
                      }
                  }},
                 {IDD_QUEUE_PROGRESS, [&](CDialog& dlg) {
                      ranQueue = true;
                      // The timer is parented to the dialog, so it goes with it; every 20 ms it
                      // checks whether Accept is enabled, and once it is, stops and presses it.
                      auto* timer = new QTimer(&dlg);
                      QObject::connect(timer, &QTimer::timeout, &dlg, [&dlg, timer] {
                          if (dlg.GetDlgItem(IDC_ACCEPT)->isEnabled()) {
                              timer->stop();
                              dlg.SendCommand(IDC_ACCEPT);
                          }
                      });
                      timer->start(20);
                  }}});
        // Returns only after both modal dialogs have closed, so the checks below see the finished
        // run.
        w.main.SendCommand(IDC_TRACESWEEP);
        QVERIFY(ranQueue);
        // The earlier job comes first, then history, form history and cookies, then the cache
        // files A1 and b2.
        QCOMPARE(queuedPaths,
                 (std::vector<std::string>{earlier, profile + "history.dat", profile + "formhistory.dat",
                                           profile + "cookies.txt", profile + "Cache/A1", profile + "Cache/b2"}));
        // History, form history and cookies are queued to be kept and only emptied, as checked
        // below; the cache files and the earlier job are removed.
        QCOMPARE(keepFlags, (std::vector<int>{0, 1, 1, 1, 0, 0}));
        QVERIFY(!exists(earlier));
        for (const char* kept : {"history.dat", "formhistory.dat", "cookies.txt"}) {
            QVERIFY(exists(profile + kept));
            QCOMPARE(readBytes(profile + kept).size(), 0);
        }
        QVERIFY(!exists(profile + "Cache/A1"));
        QVERIFY(!exists(profile + "Cache/b2"));
        // prefs.js is not a trace and keeps its bytes.
        QCOMPARE(readBytes(profile + "prefs.js"), QByteArray("prefs"));
        QCOMPARE(w.main.GetErrorLog(), std::string());
        QVERIFY(w.main.Queue().Jobs().empty());
        QVERIFY(w.main.isVisible());
    }

    // A real Firefox profile with every box ticked: its traces are gone from every byte, its
    // bookmarks, keyword and login kept; a second profile that the browser holds locked is
    // named in the run's error log and left as it was.
    void wizardCleansARealProfileAndNamesTheOneInUse() {
        namespace fs = std::filesystem;
        using firefoxtest::filesHolding;
        using firefoxtest::kAllMarkers;
        using firefoxtest::keptDataProblems;
        using firefoxtest::kProfileName;
        const fs::path fixture = FIREFOX_FIXTURE_HOME;
        const fs::path profile = fs::path(configFolder()) / "mozilla/firefox" / kProfileName;
        fs::create_directories(configFolder());
        // copy_symlinks copies links as links rather than following them, so the profile's links
        // stay as they were.
        fs::copy(fixture / ".config/mozilla", fs::path(configFolder()) / "mozilla",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::copy(fixture / ".cache", fs::path(homeFolder()) / ".cache", fs::copy_options::recursive);
        // Logins and keys are read before the run so keptDataProblems can check that they come
        // through unchanged.
        const std::string logins = firefoxtest::readBytes(profile / "logins.json");
        const std::string keys = firefoxtest::readBytes(profile / "key4.db");
        // The classic profile from writeProfile becomes the second, busy profile.
        const std::string busy = writeProfile();
        // Unlike a classic POSIX lock, an OFD lock also conflicts with a lock tried through
        // another open of the same file in this process, so the sweep running here sees the
        // profile as held by someone else.
        const int lockFd = ::open((busy + ".parentlock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        QVERIFY(lockFd >= 0 && ::fcntl(lockFd, F_OFD_SETLK, &lock) == 0);

        MainWindow w;
        std::string errors;
        // The sweep dialog only presses Start, with the default four ticked targets and the Fast
        // level.
        onModal({{IDD_TRACESWEEP, [](CDialog& dlg) { click(dlg, IDOK); }},
                 {IDD_QUEUE_PROGRESS, [&](CDialog& dlg) {
                      auto* timer = new QTimer(&dlg);
                      QObject::connect(timer, &QTimer::timeout, &dlg, [&dlg, &errors, timer] {
                          if (dlg.GetDlgItem(IDC_ACCEPT)->isEnabled()) {
                              timer->stop();
                              // The errors are read before Accept closes the dialog.
                              errors = static_cast<CQueueProgressDlg&>(dlg).Errors();
                              dlg.SendCommand(IDC_ACCEPT);
                          }
                      });
                      timer->start(20);
                  }}});
        w.main.SendCommand(IDC_TRACESWEEP);
        ::close(lockFd);

        // Only the locked profile is named, on one line ending in CR LF.
        QCOMPARE(errors, "Firefox profile in use, skipped - " + busy + "\r\n");
        for (const char* marker : kAllMarkers) {
            QVERIFY2(filesHolding(configFolder(), marker).empty(), marker);
            QVERIFY2(filesHolding(fs::path(homeFolder()) / ".cache", marker).empty(), marker);
        }
        QCOMPARE(keptDataProblems(profile, logins, keys), std::vector<std::string>{});
        // Every trace file of the busy profile keeps its content.
        for (const char* name : {"history.dat", "formhistory.dat", "cookies.txt", "Cache/b2", "Cache/A1"})
            QCOMPARE(windowstest::readBytes(busy + name), QByteArray("trace data"));
        // The cleaned profile is unlocked again after the run.
        QVERIFY(!ProfileLock::IsLockedByOther(profile.string()));
    }

    // With a Firefox and a Chromium profile the list holds both and "All browsers"; Chromium
    // chosen, the question names its profiles, which lose every marker, as with vanexa-shred
    // --browser chromium, while the Firefox profile is not touched.
    void wizardCleansTheChosenBrowserOnly() {
        namespace fs = std::filesystem;
        const fs::path fixture = CHROMIUM_FIXTURE_HOME;
        fs::create_directories(configFolder());
        fs::copy(fixture / ".config/chromium", fs::path(configFolder()) / "chromium", fs::copy_options::recursive);
        fs::copy(fixture / ".cache", fs::path(homeFolder()) / ".cache", fs::copy_options::recursive);
        const std::string firefox = writeProfile();
        const fs::path profile = fs::path(configFolder()) / "chromium/Default";
        const std::string bookmarks = firefoxtest::readBytes(profile / "Bookmarks");
        // The markers must be present before the run, so their absence afterwards shows the
        // cleaning happened.
        for (const char* marker : {"VNXHIST", "VNXFORM", "VNXCOOKIE", "VNXSITE"})
            QVERIFY2(!firefoxtest::filesHolding(configFolder(), marker).empty(), marker);

        // Turns the question on before Start; it is switched off again at the end.
        WriteConfirmSetting(configFolder(), true);
        MainWindow w;
        QStringList listed;
        onModal({{IDD_TRACESWEEP,
                  [&](CDialog& dlg) {
                      auto* combo = dlg.GetDlgItemAs<QComboBox>(IDC_TS_BROWSER);
                      for (int i = 0; i < combo->count(); ++i)
                          listed << combo->itemText(i);
                      // activated is emitted only for a user's choice, so it is sent by hand after
                      // setCurrentIndex, as a real choice would send it.
                      combo->setCurrentIndex(1);
                      emit combo->activated(1);
                      click(dlg, IDOK);
                  }},
                 {IDD_QUEUE_PROGRESS, [&](CDialog& dlg) {
                      auto* timer = new QTimer(&dlg);
                      QObject::connect(timer, &QTimer::timeout, &dlg, [&dlg, timer] {
                          if (dlg.GetDlgItem(IDC_ACCEPT)->isEnabled()) {
                              timer->stop();
                              dlg.SendCommand(IDC_ACCEPT);
                          }
                      });
                      timer->start(20);
                  }}});
        w.main.SendCommand(IDC_TRACESWEEP);

        // Chromium is at index 1, the entry chosen above.
        QCOMPARE(listed, (QStringList{"Mozilla Firefox", "Chromium", "All browsers"}));
        // The question names the chosen browser's profiles.
        QCOMPARE(m_boxes.seen.size(), std::size_t(1));
        const std::string question = m_boxes.seen[0].text;
        QVERIFY2(question.find("\u201cDefault\u201d") != std::string::npos, question.c_str());
        QVERIFY2(question.find("\u201cProfile 1\u201d") != std::string::npos, question.c_str());
        // The question names the browser chosen, never another.
        QVERIFY2(question.find("Remove the Chromium traces") != std::string::npos, question.c_str());
        QVERIFY2(question.find("Firefox") == std::string::npos, question.c_str());
        QVERIFY2(question.find("abcd.default") == std::string::npos, question.c_str());
        for (const char* marker : {"VNXHIST", "VNXFORM", "VNXCOOKIE", "VNXSITE", "VNXCACHE"}) {
            QVERIFY2(firefoxtest::filesHolding(configFolder(), marker).empty(), marker);
            QVERIFY2(firefoxtest::filesHolding(fs::path(homeFolder()) / ".cache", marker).empty(), marker);
        }
        // The bookmarks keep their exact bytes.
        QCOMPARE(firefoxtest::readBytes(profile / "Bookmarks"), bookmarks);
        for (const char* name : {"history.dat", "formhistory.dat", "cookies.txt", "Cache/b2", "Cache/A1"})
            QCOMPARE(windowstest::readBytes(firefox + name), QByteArray("trace data"));
        QVERIFY(!fs::is_symlink(fs::path(configFolder()) / "chromium/SingletonLock"));
        WriteConfirmSetting(configFolder(), false);
    }

    // With the question on, Start asks before anything is cleaned or queued, naming the profile,
    // the traces, the level with its passes and the job already queued. Cancel leaves the wizard
    // open with nothing touched; Shred goes on.
    void startAsksBeforeTheSweep() {
        const std::string profile = writeProfile();
        WriteConfirmSetting(configFolder(), true);
        MainWindow w;
        // A queued job whose file does not exist, so the queue holds one job before Start and the
        // question mentions it.
        w.main.AddJob("Earlier", WipeLevel::Fast, false, homeFolder() + "/not there");
        bool openAfterCancel = false;
        std::size_t queuedAfterCancel = 99;
        bool ranQueue = false;
        onModal({{IDD_TRACESWEEP,
                  [&](CDialog& dlg) {
                      click(dlg, IDC_TS_LEVEL_GOVERNMENT);
                      // Cookies is left out of the list of traces in the question below because it
                      // is unticked here.
                      click(dlg, IDC_TS_COOKIES); // unticked
                      // The first question is answered with Cancel: the dialog stays modal and the
                      // queue still holds only the earlier job.
                      m_boxes.answer = IDCANCEL;
                      click(dlg, IDOK);
                      openAfterCancel = dlg.Result() != IDOK;
                      queuedAfterCancel = w.main.Queue().Jobs().size();
                      // The second answer is OK, so the second Start queues the jobs and closes
                      // the dialog.
                      m_boxes.answer = IDOK;
                      click(dlg, IDOK);
                  }},
                 {IDD_QUEUE_PROGRESS, [&](CDialog& dlg) {
                      ranQueue = true;
                      // The progress dialog is closed at once; the test only checks that it
                      // opened.
                      dlg.EndDialog(IDCANCEL);
                  }}});
        w.main.SendCommand(IDC_TRACESWEEP);
        WriteConfirmSetting(configFolder(), false);
        QVERIFY(openAfterCancel);
        QCOMPARE(queuedAfterCancel, std::size_t(1));
        // Two questions, one for each Start.
        QCOMPARE(m_boxes.Count("Confirm Shredding"), 2);
        QCOMPARE(m_boxes.seen[0].text,
                 std::string("Remove the Mozilla Firefox traces (Site History, Form Info, Cache) of the profile "
                             "\u201c"
                             "abcd.default\u201d?\n\nLevel: Government \u2013 89 passes\n"
                             "The history is cleaned inside its database (bookmarks are kept); the other trace files "
                             "are overwritten and removed.\nThe job already in the queue runs too.\n"
                             "This cannot be undone."));
        // Reject is the question's default button.
        QVERIFY(m_boxes.seen[0].rejectIsDefault);
        QCOMPARE(w.main.TraceSweepDlg().Result(), IDOK);
        QVERIFY(ranQueue);
        QCOMPARE(readBytes(profile + "cookies.txt"), QByteArray("trace data")); // not ticked
    }

    void cancelQueuesNothing() {
        writeProfile();
        MainWindow w;
        bool ranQueue = false;
        // Escape closes the sweep with IDCANCEL, so the progress dialog never opens.
        onModal({{IDD_TRACESWEEP, [](CDialog& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
                 {IDD_QUEUE_PROGRESS, [&](CDialog& dlg) {
                      ranQueue = true;
                      dlg.EndDialog(IDCANCEL);
                  }}});
        w.main.SendCommand(IDC_TRACESWEEP);
        QCOMPARE(w.main.TraceSweepDlg().Result(), IDCANCEL);
        QVERIFY(!ranQueue);
        QVERIFY(m_boxes.seen.empty());
    }

private:
    // A classic profile root with one profile named by profiles.ini; returns its folder with "/".
    static std::string writeProfile() {
        // A classic root under the home folder, with a relative profile path in profiles.ini;
        // Crash Reports sits beside the profile as it does in a real root.
        const std::string root = homeFolder() + "/.mozilla/firefox/";
        const std::string profile = root + "abcd.default/";
        std::filesystem::create_directories(profile + "Cache");
        std::filesystem::create_directories(root + "Crash Reports");
        writeBytes(root + "profiles.ini", "[Profile0]\nName=default\nIsRelative=1\nPath=abcd.default\n");
        writeBytes(profile + "prefs.js", "prefs");
        // Each trace file holds the same bytes, which tests compare with to show that a file was
        // left alone.
        for (const char* name : {"history.dat", "formhistory.dat", "cookies.txt", "Cache/b2", "Cache/A1"})
            writeBytes(profile + name, "trace data");
        return profile;
    }

    MessageBoxRecorder m_boxes;
};

// Expands to the main function that runs these slots; the moc include supplies the Q_OBJECT code
// for a class defined in a source file.
VANEXA_WINDOWS_TEST_MAIN(TraceSweepDlgTest)
#include "TraceSweepDlgTest.moc"
