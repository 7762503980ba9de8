// SPDX-License-Identifier: GPL-3.0-or-later
// Error log window: the run's lines, one per line, read-only and scrollable.
#include "queue/ui/CErrorLogDlg.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "support/QtTestMain.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

// Qt Test case class: its private slot runs through the main that VANEXA_QTEST_MAIN generates at
// the end.
class ErrorLogDlgTest : public QObject {
    Q_OBJECT
private slots:
    // Forty lines make the text overflow the field, so a scrollbar range can be checked.
    void showsTheLogOfItsSource() {
        CQueueProgressDlg queue;
        std::string expected;
        for (int i = 0; i < 40; ++i) {
            // Stored lines end in "\r\n" and shown lines in "\n". For i = 3, "/tmp/f3\r\n" is
            // stored and "/tmp/f3\n" is expected.
            queue.m_strErrors += "File does not exist or is in use - /tmp/f" + std::to_string(i) + "\r\n";
            expected += "File does not exist or is in use - /tmp/f" + std::to_string(i) + "\n";
        }
        CErrorLogDlg log;
        log.SetSource(&queue);
        log.Create();
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        auto* text = log.GetDlgItemAs<QPlainTextEdit>(IDC_ERROR_TEXT);
        QVERIFY(text);
        QCOMPARE(text->toPlainText().toStdString(), expected);
        // The log's own copy keeps the source's raw "\r\n" text.
        QCOMPARE(log.m_strErrors, queue.m_strErrors);
        QVERIFY(text->isReadOnly());
        // A range above zero means the field scrolls.
        QVERIFY(text->verticalScrollBar()->maximum() > 0);
        QTest::keyClicks(text, QStringLiteral("typed"));
        // Typed keys leave the text unchanged, so the field rejects edits.
        QCOMPARE(text->toPlainText().toStdString(), expected);

        // Accept (the default button) closes it; Return presses it.
        QTest::keyClick(&log, Qt::Key_Return);
        // Return presses the default Accept button, which gives IDOK.
        QCOMPARE(log.Result(), IDOK);
    }
};

VANEXA_QTEST_MAIN(ErrorLogDlgTest)
#include "test_error_log_dlg.moc"
