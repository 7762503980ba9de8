// SPDX-License-Identifier: GPL-3.0-or-later
// Error log window: the run's lines, one per line, read-only and scrollable.
#include "queue/ui/CErrorLogDlg.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "support/QtTestMain.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

// Qt Test case class: each private slot runs as one test, in order, through the main that
// VANEXA_QTEST_MAIN generates and the moc file included at the end.
class ErrorLogDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Forty lines are used so that the text overflows the field and the vertical scrollbar gets a
    // range.
    void showsTheLogOfItsSource() {
        CQueueProgressDlg queue;
        std::string expected;
        for (int i = 0; i < 40; ++i) {
            // The source stores "\r\n" endings but the field shows "\n". For i = 0, "/tmp/f0\r\n"
            // is stored and "/tmp/f0\n" is expected.
            queue.m_strErrors += "File does not exist or is in use - /tmp/f" + std::to_string(i) + "\r\n";
            expected += "File does not exist or is in use - /tmp/f" + std::to_string(i) + "\n";
        }
        CErrorLogDlg log;
        // The source is set before Create, so the window is built with the queue's text in place.
        log.SetSource(&queue);
        log.Create();
        log.show();
        // Layout is only final once the window is exposed, and the scrollbar maximum checked below
        // depends on the field's size.
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        auto* text = log.GetDlgItemAs<QPlainTextEdit>(IDC_ERROR_TEXT);
        QVERIFY(text);
        QCOMPARE(text->toPlainText().toStdString(), expected);
        // Errors() keeps the source's raw text with its "\r\n" endings. Only the field's copy is
        // converted.
        QCOMPARE(log.Errors(), queue.m_strErrors);
        QVERIFY(text->isReadOnly());
        // A maximum above zero means the forty lines do not fit and the field scrolls.
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        // Typing into the field must leave the text as it was, which confirms the read-only flag
        // holds for real key input.
        QTest::keyClicks(text, QStringLiteral("typed"));
        QCOMPARE(text->toPlainText().toStdString(), expected);
        // No warnings were set on the source, so the warning field stays empty.
        QCOMPARE(log.GetDlgItemAs<QPlainTextEdit>(IDC_WARNING_TEXT)->toPlainText(), QString());

        // Accept (the default button) closes it; Return presses it.
        QTest::keyClick(&log, Qt::Key_Return);
        QCOMPARE(log.Result(), IDOK);
    }

    // Storage warnings stand apart from the errors, each in its own read-only field.
    void showsWarningsApartFromErrors() {
        CQueueProgressDlg queue;
        // The errors hold one line, so the warning text cannot be mistaken for it.
        queue.m_strErrors = "Aborted by user - /tmp/a\r\n";
        queue.m_strWarnings = "Warning - memory-backed file system (tmpfs): copies may have been written to swap, "
                              "which overwriting cannot reach - /tmp/b and 1 more file on /tmp\r\n";
        CErrorLogDlg log;
        log.SetSource(&queue);
        log.Create();
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        auto* errors = log.GetDlgItemAs<QPlainTextEdit>(IDC_ERROR_TEXT);
        auto* warnings = log.GetDlgItemAs<QPlainTextEdit>(IDC_WARNING_TEXT);
        QVERIFY(errors && warnings);
        QCOMPARE(errors->toPlainText(), QStringLiteral("Aborted by user - /tmp/a\n"));
        QCOMPARE(warnings->toPlainText().toStdString(),
                 queue.m_strWarnings.substr(0, queue.m_strWarnings.size() - 2) + "\n");
        QVERIFY(warnings->isReadOnly());
        QCOMPARE(errors->accessibleName(), QStringLiteral("Errors"));
        QCOMPARE(warnings->accessibleName(), QStringLiteral("Warnings"));
        // The keyboard reaches both fields and Accept.
        QVERIFY(errors->focusPolicy() & Qt::TabFocus);
        QVERIFY(warnings->focusPolicy() & Qt::TabFocus);
        // The screenshot is taken only when the variable names a folder; otherwise the test skips
        // it.
        const QString dir = qEnvironmentVariable("VANEXA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            log.grab().save(dir + QStringLiteral("/error_log_dlg_warnings.png"));
        // Escape rejects the window, so the result is IDCANCEL rather than the IDOK that Accept
        // gives.
        QTest::keyClick(&log, Qt::Key_Escape);
        QCOMPARE(log.Result(), IDCANCEL);
    }
};

VANEXA_QTEST_MAIN(ErrorLogDlgTest)
#include "ErrorLogDlgTest.moc"
