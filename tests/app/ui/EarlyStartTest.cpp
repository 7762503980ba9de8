// SPDX-License-Identifier: GPL-3.0-or-later
// When a right-click start begins shredding before its windows: only when the settings surely
// turn the question off (and the window, reading them in full, would not ask either), a display
// is named, and the words are a right-click selection.
#include "app/EarlyStart.h"
#include "support/ConfirmSetting.h"
#include "support/EnvGuard.h"
#include "support/MainDlgHarness.h"
#include "support/QtTestMain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace harness;

class EarlyStartTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

    QString settingsFile() const { return m_home.filePath(QStringLiteral("config/vanexa/vanexa.conf")); }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        UsePrivateHome(m_home);
    }

    void questionIsSurelyOffOnlyWhenTheWindowWouldNotAsk_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("off");
        QTest::newRow("as the window writes it") << QByteArray("[General]\nconfirmBeforeShredding=false\n") << true;
        QTest::newRow("line ends and spaces of an editor")
            << QByteArray("[General]\r\n  confirmBeforeShredding = false \r\nremoveDesktopTraces=true\r\n") << true;
        QTest::newRow("on") << QByteArray("[General]\nconfirmBeforeShredding=true\n") << false;
        QTest::newRow("not said") << QByteArray("[General]\nremoveDesktopTraces=false\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("said twice") << QByteArray(
                                           "[General]\nconfirmBeforeShredding=false\nconfirmBeforeShredding=true\n")
                                    << false;
        QTest::newRow("in another group as well")
            << QByteArray("[General]\nconfirmBeforeShredding=false\n[Other]\nconfirmBeforeShredding=true\n") << false;
        QTest::newRow("an escaped spelling of the key")
            << QByteArray("[General]\nconfirmBeforeShredding=false\nconfirm%42eforeShredding=true\n") << false;
        QTest::newRow("quoted") << QByteArray("[General]\nconfirmBeforeShredding=\"false\"\n") << false;
        QTest::newRow("a comment after it") << QByteArray("[General]\nconfirmBeforeShredding=false ; later\n") << false;
    }
    void questionIsSurelyOffOnlyWhenTheWindowWouldNotAsk() {
        QFETCH(QByteArray, content);
        QFETCH(bool, off);
        {
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(content), qint64(content.size()));
        }
        QCOMPARE(QuestionSurelyOff(settingsFile().toStdString()), off);
        // What is off here is off for the window too, which would otherwise ask after the run began.
        if (off)
            QCOMPARE(QSettings(settingsFile(), QSettings::IniFormat)
                         .value(QStringLiteral("confirmBeforeShredding"), true)
                         .toBool(),
                     false);
        QFile::remove(settingsFile());
        QVERIFY(!QuestionSurelyOff(settingsFile().toStdString())); // no file: the window decides
    }

    // The question off, a selection of one file that is not there (nothing is shredded): only the
    // start that asks nothing and can show its window begins early.
    void onlyARightClickSelectionThatAsksNothingBeginsEarly_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("display");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("early");
        QTest::newRow("selection, no question") << false << true << true << true;
        QTest::newRow("the question on") << true << true << true << false;
        QTest::newRow("no display named") << false << false << true << false;
        QTest::newRow("a plain start") << false << true << false << false;
    }
    void onlyARightClickSelectionThatAsksNothingBeginsEarly() {
        QFETCH(bool, confirm);
        QFETCH(bool, display);
        QFETCH(bool, selection);
        QFETCH(bool, early);
        WriteConfirmSetting(m_home.filePath(QStringLiteral("config")).toStdString(), confirm);
        const std::optional<std::string> offscreen = display ? std::optional<std::string>("offscreen") : std::nullopt;
        EnvGuard platform("QT_QPA_PLATFORM", offscreen);
        EnvGuard x11("DISPLAY", std::nullopt);
        EnvGuard wayland("WAYLAND_DISPLAY", std::nullopt);
        std::vector<std::string> words{"vanexa"};
        if (selection)
            words.insert(words.end(), {"-vnxa", m_home.filePath(QStringLiteral("not there")).toStdString()});
        const std::unique_ptr<EarlyRun> run = StartRunBeforeWindows(words);
        QCOMPARE(run != nullptr, early);
        if (run) {
            QCOMPARE(run->Queue().GetLastIndex(), 0);
            QVERIFY(run->Engine().WaitForWorker(std::chrono::seconds(10)));
        }
        WriteConfirmSetting(m_home.filePath(QStringLiteral("config")).toStdString(), false);
    }
};

VANEXA_QTEST_MAIN(EarlyStartTest)
#include "EarlyStartTest.moc"
