// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program in the shipped languages: the real main window and its menus show no English
// text, the job list and counts follow the language and locale, every window's mnemonic letters are
// unique, and the translations are found and installed by the user's locale.
#include "app/ui/Translations.h"
#include "OptionsMenu.h"
#include "Templates.h"
#include "browser/ui/CTraceSweepDlg.h"
#include "engine/JobReport.h"
#include "framework/Win32Ids.h"
#include "queue/ui/ShredTexts.h"
#include "skin/SkinBitmaps.h"
#include "support/MainDlgHarness.h"
#include "support/QtTestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>
#include <memory>

using namespace harness;

namespace {

// A translation file's messages: the English source and its translation, by context.
using Messages = std::multimap<QString, std::pair<QString, QString>>;

Messages readTs(const QString& language) {
    QFile file(QStringLiteral(VANEXA_TS_DIR "/vanexa_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation"))
            messages.emplace(context,
                             std::make_pair(source, xml.readElementText(QXmlStreamReader::IncludeChildElements)));
    }
    // The loop ends by running past the root, which the reader calls a premature end.
    if ((xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) || messages.empty())
        qFatal("cannot read %s: %s", qPrintable(file.fileName()), qPrintable(xml.errorString()));
    return messages;
}

// The text as shown: a mnemonic's '&' is not drawn.
QString shown(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

// The letter after the one '&' of `text`, lower case; a null character when there is none.
QChar mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    return at < 0 ? QChar() : text.at(at + 1).toLower();
}

// Loads the program's translation into the application for as long as it lives, and makes the
// language's locale the default, as a start under that language does.
class Language {
public:
    explicit Language(const QString& name) {
        QLocale::setDefault(QLocale(name));
        if (name == QLatin1String("en"))
            return;
        if (!m_translator.load(QLocale(name), QStringLiteral("vanexa"), QStringLiteral("_"),
                               QStringLiteral(VANEXA_QM_DIR)))
            qFatal("no translation for %s in " VANEXA_QM_DIR, qPrintable(name));
        QCoreApplication::installTranslator(&m_translator);
    }
    ~Language() {
        QCoreApplication::removeTranslator(&m_translator);
        QLocale::setDefault(QLocale::c());
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QTranslator m_translator;
};

// The visible texts of `window`: captions of buttons, labels, group boxes and list lines.
QStringList visibleTexts(const QWidget& window) {
    QStringList texts;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window))
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            texts << box->title();
        else if (const auto* list = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
    }
    texts.removeAll(QString());
    return texts;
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

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        UsePrivateHome(m_home);
        ObserveModalWindows({});
    }

    void mainWindowShowsNoEnglish_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("startJobs");
        QTest::addColumn<QString>("jobLine");
        QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Aufträge &starten")
                                << QStringLiteral(
                                       "Bericht - Stufe: Behördlich - plan.pdf \u2013 überschreiben und behalten");
        QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("&Lancer les tâches")
                                << QStringLiteral(
                                       "Bericht - Niveau\u00a0: Gouvernement - plan.pdf \u2013 effacer et conserver");
    }

    // Every text the main window shows (buttons, labels, frames, the job list, both status lines
    // and the Options menu) is checked against the English sources: a text that is an English
    // source with a different translation is English left over.
    void mainWindowShowsNoEnglish() {
        QFETCH(QString, language);
        QFETCH(QString, startJobs);
        QFETCH(QString, jobLine);
        const Language loaded(language);
        std::map<QString, QString> english; // shown source -> shown translation
        for (const auto& [context, message] : readTs(language))
            english.emplace(shown(message.first), shown(message.second));

        CMainDlg dlg;
        dlg.Create();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.AddJob("Bericht", WipeLevel::Government, true, "/tmp/plan.pdf");
        QStringList texts = visibleTexts(dlg);
        // Then the two status lines: Express Delete with no file chosen, Start Job(s) on an empty
        // queue.
        dlg.SendCommand(IDC_CLEAR_JOBS);
        dlg.SendCommand(IDC_START_JOBS);
        dlg.SendCommand(IDC_EXPRESS_DELETE);
        texts << visibleTexts(dlg);
        QStringList menu;
        whenPopupOpens([&menu](QMenu& popup) {
            for (QAction* action : popup.actions()) {
                if (action->isSeparator())
                    continue;
                menu << action->text();
                if (action->menu())
                    for (QAction* sub : action->menu()->actions())
                        menu << sub->text();
            }
            popup.close();
        });
        dlg.SendCommand(IDC_OPTIONS);
        QCOMPARE(menu.size(), 9);
        texts << menu;

        QVERIFY2(texts.size() >= 20, qPrintable(texts.join(QStringLiteral(" | "))));
        QStringList leftOver;
        for (const QString& text : texts) {
            const auto it = english.find(shown(text));
            if (it != english.end() && it->second != it->first)
                leftOver << text;
        }
        QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(QStringLiteral(" | "))));
        QVERIFY(texts.contains(startJobs));
        QVERIFY2(texts.contains(jobLine), qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(texts.contains(english.at(QStringLiteral("Please Select a File!!!"))));
        QVERIFY(texts.contains(english.at(QStringLiteral("No jobs in queue!"))));
    }

    // The words on the pictures (the banner of every window, the splash, the information window's
    // side picture) follow the language: each line is the translation of its English source, and
    // the pictures shown differ from the English ones.
    void picturesShowNoEnglish_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("loading");
        QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Wird geladen, bitte warten \u2026");
        QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("Chargement, veuillez patienter\u2026");
    }
    void picturesShowNoEnglish() {
        QFETCH(QString, language);
        QFETCH(QString, loading);
        std::map<int, QImage> englishPictures;
        std::map<int, QStringList> englishWords;
        for (const int id : {135, 175, 179}) {
            englishPictures[id] = LoadSkinBitmap(id).toImage();
            for (const PictureText& line : PictureLettering(id))
                englishWords[id] << line.text;
        }
        const Language loaded(language);
        std::map<QString, QString> english; // source -> translation, in upper case too for the banner
        for (const auto& [context, message] : readTs(language)) {
            if (context != QLatin1String("SkinBitmaps"))
                continue;
            english.emplace(message.first, message.second);
            english.emplace(message.first.toUpper(), QLocale().toUpper(message.second));
        }
        QStringList shownWords;
        for (const int id : {135, 175, 179}) {
            const std::vector<PictureText> lines = PictureLettering(id);
            QCOMPARE(int(lines.size()), int(englishWords[id].size()));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const QString& was = englishWords[id][int(i)];
                const QString& now = lines[i].text;
                shownWords << now;
                if (was.startsWith(QLatin1String("Version ")))
                    continue; // the version line: translated with the version number in it
                QVERIFY2(english.count(was) == 1, qPrintable(was));
                QCOMPARE(now, english.at(was));
                QVERIFY2(now != was, qPrintable(now));
            }
            QVERIFY2(LoadSkinBitmap(id).toImage() != englishPictures[id], qPrintable(QString::number(id)));
        }
        QVERIFY2(shownWords.contains(loading), qPrintable(shownWords.join(QStringLiteral(" | "))));
    }

    // The lines the TraceSweep wizard writes to the error log and the engine's failed steps follow
    // the language: every kind of sweep note and every step reads differently from vanexa-shred's
    // English, keeping the path and the system's or SQLite's words.
    void sweepLogAndFailedStepsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("inUse");
        QTest::addColumn<QString>("writeFailed");
        QTest::newRow("German") << QStringLiteral("de")
                                << QStringLiteral("Firefox-Profil in Gebrauch, übersprungen - /home/u/p/\r\n")
                                << QStringLiteral("Fehler: Schreiben fehlgeschlagen - ");
        QTest::newRow("French") << QStringLiteral("fr")
                                << QStringLiteral("Profil Firefox en cours d\u2019utilisation, ignoré - /home/u/p/\r\n")
                                << QStringLiteral("Erreur\u00a0: Échec de l\u2019écriture - ");
    }
    void sweepLogAndFailedStepsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, inUse);
        QFETCH(QString, writeFailed);
        const Language loaded(language);
        const std::string path = "/home/u/p/";
        for (int kind = int(SweepProblem::FirefoxProfileInUse); kind <= int(SweepProblem::ExtensionStoreKept); ++kind) {
            const SweepNote note{SweepProblem(kind), path, "disk I/O error"};
            const QString shown = QString::fromStdString(SweepLogText({note}));
            const QString english = QString::fromStdString(SweepNoteLine(note) + "\r\n");
            QVERIFY2(shown != english && shown.endsWith(QLatin1String("\r\n")), qPrintable(shown));
            QVERIFY2(shown.contains(QString::fromStdString(path)), qPrintable(shown));
            if (english.contains(QLatin1String("disk I/O error")))
                QVERIFY2(shown.contains(QLatin1String("disk I/O error")), qPrintable(shown));
        }
        QCOMPARE(QString::fromStdString(SweepLogText({{SweepProblem::FirefoxProfileInUse, path, {}}})), inUse);

        for (int step = int(JobStep::Write); step <= int(JobStep::WorkerThread); ++step) {
            JobReport report;
            report.outcome = JobOutcome::Failed;
            report.reason = JobReason::System;
            report.step = JobStep(step);
            report.stepDetail = "std::bad_array_new_length";
            report.error = std::make_error_code(std::errc::io_error);
            const QString status = QString::fromStdString(JobEndStatusText(report));
            QVERIFY2(!status.contains(QString::fromStdString(JobStepText(report))) || report.step == JobStep::Exception,
                     qPrintable(status));
            QVERIFY2(status != QString::fromStdString(JobStatusText(report)), qPrintable(status));
            const QString line = QString::fromStdString(JobLogLineText(report, "/tmp/a.bin"));
            QVERIFY2(line != QString::fromStdString(JobLogLine(report, "/tmp/a.bin")), qPrintable(line));
            if (report.step == JobStep::Write)
                QVERIFY2(status.startsWith(writeFailed), qPrintable(status));
        }
    }

    // Within each window no two controls share a mnemonic letter, in English and in each
    // translation, and a control with a letter in English has one in each translation.
    void mnemonicsAreUniquePerWindow_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("French") << QStringLiteral("fr");
    }
    void mnemonicsAreUniquePerWindow() {
        QFETCH(QString, language);
        const Language loaded(language);
        for (const int id : {IDD_ABOUTBOX, IDD_VANEXA_DIALOG, IDD_EXPRESS_PROGRESS, IDD_INFO, IDD_QUEUE_PROGRESS,
                             IDD_ADD_JOB, IDD_TRACESWEEP, IDD_ERROR_LOG, IDD_RIGHT_CLICK}) {
            std::map<QChar, QString> taken;
            int letters = 0;
            for (const ControlTemplate& control : GetDialogTemplate(id).controls) {
                if (control.caption.empty() || (control.style & ctlHidden))
                    continue;
                const QString text = QCoreApplication::translate("DialogTemplate", control.caption.c_str());
                const QChar letter = mnemonic(text);
                QCOMPARE(letter.isNull(), mnemonic(QString::fromStdString(control.caption)).isNull());
                if (letter.isNull())
                    continue;
                ++letters;
                QVERIFY2(taken.emplace(letter, text).second,
                         qPrintable(QStringLiteral("window %1: %2 and %3").arg(id).arg(taken[letter], text)));
            }
            if (id == IDD_VANEXA_DIALOG)
                QCOMPARE(letters, 10);
        }
        std::function<void(const std::vector<MenuItem>&)> checkMenu = [&](const std::vector<MenuItem>& items) {
            std::map<QChar, QString> taken;
            for (const MenuItem& item : items) {
                if (item.IsSeparator())
                    continue;
                const QString text = QCoreApplication::translate("OptionsMenu", item.caption.c_str());
                const QChar letter = mnemonic(text);
                QVERIFY2(!letter.isNull() || item.caption == "Popup Top", qPrintable(text));
                if (!letter.isNull())
                    QVERIFY2(taken.emplace(letter, text).second,
                             qPrintable(taken[letter] + QStringLiteral(", ") + text));
                checkMenu(item.children);
            }
        };
        checkMenu(MakeOptionsMenu());
    }

    // Counts are written with the locale's digit grouping.
    void countsFollowTheLocale() {
        const Language loaded(QStringLiteral("de"));
        RunTally tally;
        tally.Clear(1500);
        JobReport removed;
        removed.outcome = JobOutcome::Removed;
        for (int i = 0; i < 1200; ++i)
            tally.Add(removed, "x");
        QCOMPARE(QString::fromStdString(tally.Summary()),
                 QStringLiteral("1.200 entfernt, 300 nicht begonnen (unberührt)"));
        QCOMPARE(QString::fromStdString(LevelWithPasses(WipeLevel::Government)),
                 QStringLiteral("Behördlich \u2013 89 Durchgänge"));
    }

    // The program's own translation is found by the locale's language (de_AT falls back to de), an
    // English locale or a folder without translations loads none.
    void translationsAreFoundByTheLocale() {
        const auto installed = [] { return qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly); };
        const auto removeAll = [&installed] {
            for (QTranslator* t : installed()) {
                QCoreApplication::removeTranslator(t);
                delete t;
            }
        };
        removeAll();
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Austria), {QStringLiteral(VANEXA_QM_DIR)}));
        QCOMPARE(QCoreApplication::translate("DialogTemplate", "&Add Job"), QStringLiteral("Auftrag &hinzufügen"));
        removeAll();
        QVERIFY(
            !InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates), {QStringLiteral(VANEXA_QM_DIR)}));
        QVERIFY(!InstallTranslations(QLocale(QLocale::French), {m_home.path()}));
        QCOMPARE(QCoreApplication::translate("DialogTemplate", "&Add Job"), QStringLiteral("&Add Job"));
        removeAll();
    }
};

VANEXA_QTEST_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
