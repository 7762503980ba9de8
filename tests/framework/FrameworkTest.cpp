// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the dialog framework: template geometry, radio groups and data exchange, keys,
// the file-error guard, modal runs and numeric timers.
#include "framework/CDialog.h"
#include "framework/MessageBox.h"
#include "platform/FileError.h"
#include "support/MessageBoxRecorder.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace {

// 1001 starts the first radio group. The ctlGroup flags on the edit 1010 and on the radio 1011
// close that group and start new ones, so 1011 and 1012 form a second, separate group.
DialogTemplate testTemplate() {
    return {900,
            "Test",
            246,
            397,
            dlgPopup,
            {
                {1001, ControlKind::RadioButton, "A", 10, 20, 30, 40, ctlGroup},
                {1002, ControlKind::RadioButton, "B", 10, 70, 30, 10},
                {1003, ControlKind::RadioButton, "C", 10, 90, 30, 10},
                {1010, ControlKind::Edit, "", 50, 20, 60, 12, ctlGroup},
                {1011, ControlKind::RadioButton, "X", 50, 40, 30, 10, ctlGroup},
                {1012, ControlKind::RadioButton, "Y", 50, 60, 30, 10},
                {1020, ControlKind::PushButton, "Go", 100, 100, 40, 14},
                {IDOK, ControlKind::DefPushButton, "OK", 150, 100, 40, 14},
                {IDCANCEL, ControlKind::PushButton, "Cancel", 200, 100, 40, 14},
                {1030, ControlKind::Text, "label", 10, 120, 40, 8},
            }};
}

class TestDlg : public CDialog {
public:
    TestDlg() : CDialog(testTemplate()) {
        // The handler counts the press before it may throw, so afterThrow stays false when
        // FileError leaves the handler midway.
        OnCommand(1020, [this] {
            ++goPresses;
            if (throwOnGo)
                throw FileError("/tmp/x/rcm.cfg", "Permission denied");
            afterThrow = true;
        });
    }
    // Index of the checked button in the 1001 group: 0 is 1001 and 2 is 1003.
    int level = 0;
    // Starts at 1, so 1012 is checked in the second group.
    int other = 1;
    std::string name;
    int goPresses = 0;
    int cancels = 0;
    bool throwOnGo = false;
    bool afterThrow = false;
    bool endInInit = false;
    bool refuseCancel = false;
    std::vector<int> timerTicks;
    std::function<void()> onInit;

protected:
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        if (onInit)
            onInit();
        // Ending here, before the dialog is shown, makes DoModal return IDOK without showing the
        // window or calling the modal observer.
        if (endInInit)
            EndDialog(IDOK);
        return true;
    }
    void OnCancel() override {
        // Counted before the decision, so refused cancels are counted too.
        ++cancels;
        if (!refuseCancel)
            CDialog::OnCancel();
    }
    void OnTimer(int id) override {
        timerTicks.push_back(id);
        // Killing the timer on the third tick leaves exactly three entries however long the run
        // lasts.
        if (timerTicks.size() == 3)
            KillTimer(id);
    }
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Radio(dx, 1001, level);
        DDX_Radio(dx, 1011, other);
        DDX_Text(dx, 1010, name);
    }
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& paints) : m_paints(paints) {}
    // Returning false only counts the paint; the event still reaches the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    // Refers to a local of the calling test, which must outlive the filter.
    int& m_paints;
};

} // namespace

class FrameworkTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test slot and resets both global hooks, so a lambda capturing a finished
    // test's locals is never called again.
    void cleanup() {
        SetMessageBoxResponder({});
        CDialog::SetModalObserver({});
    }

    void geometryFollowsDialogUnits() {
        TestDlg dlg;
        dlg.Create();
        // The expected sizes follow from 3/2 pixel per unit across and 13/8 down: 246 gives 369,
        // 397 gives 645, and 1001 at 10,20 size 30x40 gives 15,32 size 45x65.
        QCOMPARE(dlg.size(), QSize(369, 645)); // 246 x 397 units
        QCOMPARE(dlg.GetDlgItem(1001)->geometry(), QRect(15, 32, 45, 65));
        QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dlg.GetDlgItemAs<QPushButton>(IDOK)->isDefault());
        // Static controls share IDC_STATIC and cannot be looked up by it.
        QVERIFY(dlg.GetDlgItem(IDC_STATIC) == nullptr);
    }

    // A caption longer than its template room (as translations are) grows up to the next control
    // on its row and no further, in a narrower cut when it still does not fit; a short one keeps
    // the template's width and font.
    void longCaptionsStopAtTheNextControlOnTheirRow() {
        const QString longCaption = QStringLiteral("Gouvernemental et plus encore");
        CDialog dlg(DialogTemplate{901,
                                   "Fit",
                                   150,
                                   60,
                                   dlgPopup,
                                   {
                                       {1001, ControlKind::RadioButton, longCaption.toStdString(), 10, 10, 30, 10},
                                       {1002, ControlKind::Picture, "", 70, 5, 14, 39},
                                       {1003, ControlKind::Text, "ok", 10, 30, 30, 8},
                                       {1004, ControlKind::Text, longCaption.toStdString(), 10, 48, 30, 8},
                                   }});
        dlg.Create();
        QWidget* radio = dlg.GetDlgItem(1001);
        // The radio's template room ends at 40 units; it grows only to 70, where the picture
        // starts.
        QCOMPARE(radio->geometry().right() + 1, DialogUnitsToPixelsX(70)); // up to the picture
        QVERIFY(radio->font().stretch() < dlg.font().stretch());
        QWidget* shortLabel = dlg.GetDlgItem(1003);
        QCOMPARE(shortLabel->width(), DialogUnitsToPixelsX(30));
        QCOMPARE(shortLabel->font().stretch(), dlg.font().stretch());
        QWidget* freeRow = dlg.GetDlgItem(1004); // nothing beside it: it may use the whole width
        // Its template width is 30 units; with nothing beside it, it grows past 60.
        QVERIFY(freeRow->width() > DialogUnitsToPixelsX(60));
    }

    void radioGroupsExchangeTheirIndex() {
        TestDlg dlg;
        // Set before Create, so the controls are filled from it and 1003 is checked.
        dlg.level = 2;
        dlg.Create();
        QVERIFY(dlg.GetDlgItemAs<QRadioButton>(1003)->isChecked());
        QVERIFY(dlg.GetDlgItemAs<QRadioButton>(1012)->isChecked()); // a separate group

        QTest::mouseClick(dlg.GetDlgItem(1002), Qt::LeftButton, {}, QPoint(4, 4));
        dlg.UpdateData(true);
        QCOMPARE(dlg.level, 1);
        // The click changed only the first group; other keeps its 1.
        QCOMPARE(dlg.other, 1);

        dlg.level = -1; // none checked
        dlg.UpdateData(false);
        QVERIFY(!dlg.GetDlgItemAs<QRadioButton>(1001)->isChecked());
        QVERIFY(!dlg.GetDlgItemAs<QRadioButton>(1002)->isChecked());
        dlg.UpdateData(true);
        // Reading back with no button checked gives -1.
        QCOMPARE(dlg.level, -1);

        dlg.name = "hello";
        dlg.UpdateData(false);
        QCOMPARE(dlg.GetDlgItemAs<QLineEdit>(1010)->text(), QString("hello"));
    }

    void fileErrorIsReportedAndTheWindowStaysOpen() {
        MessageBoxRecorder recorder;
        // A reference to the recorder's list, so it shows every box recorded up to each check.
        const std::vector<MessageBoxRequest>& boxes = recorder.seen;
        TestDlg dlg;
        dlg.throwOnGo = true;
        bool stillRunning = false;
        // singleShot(0) delays the actions until the modal loop processes events.
        CDialog::SetModalObserver([&](CDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                static_cast<QPushButton*>(d.GetDlgItem(1020))->click();
                // Read right after the click returns, after the throw was handled: the dialog must
                // still be modal and visible.
                stillRunning = d.IsModalRunning() && d.isVisible();
                d.EndDialog(IDCANCEL);
            });
        });
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QVERIFY(stillRunning);
        QCOMPARE(dlg.goPresses, 1);
        QVERIFY(!dlg.afterThrow); // the rest of the handler was skipped
        // Exactly one box, naming both the path and the reason.
        QCOMPARE(boxes.size(), size_t(1));
        QVERIFY(boxes[0].text.find("/tmp/x/rcm.cfg") != std::string::npos);
        QVERIFY(boxes[0].text.find("Permission denied") != std::string::npos);
    }

    void keysReachCancelAndTheDefaultButton() {
        TestDlg dlg;
        dlg.refuseCancel = true;
        dlg.Create();
        dlg.show();
        QTest::keyClick(&dlg, Qt::Key_Escape);
        dlg.close();
        // Both Escape and close reach OnCancel, and both are refused.
        QCOMPARE(dlg.cancels, 2);
        QVERIFY(dlg.isVisible()); // OnCancel decided to stay open

        dlg.GetDlgItem(1020)->setFocus();
        // Return on a focused push button presses that button rather than the default one.
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(dlg.goPresses, 1); // the focused button

        dlg.GetDlgItem(1010)->setFocus();
        dlg.name = "typed";
        dlg.UpdateData(false);
        QTest::keyClick(dlg.GetDlgItem(1010), Qt::Key_Return);
        QCOMPARE(dlg.Result(), IDOK); // the default button: OnOK
        // The edit's text survives the OnOK run.
        QCOMPARE(dlg.name, std::string("typed"));
    }

    void endingInInitialisationNeverShows() {
        TestDlg dlg;
        dlg.endInInit = true;
        bool observed = false;
        CDialog::SetModalObserver([&](CDialog&) { observed = true; });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(!observed);
        QVERIFY(!dlg.isVisible());
    }

    void hidingDoesNotEndTheModalRunAndTimersRepeatByTheirId() {
        TestDlg dlg;
        bool runningWhileHidden = false;
        dlg.onInit = [&] { dlg.SetTimer(101, 5); };
        CDialog::SetModalObserver([&](CDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                d.ShowWindow(SW_HIDE);
                // 60 ms covers many 5 ms intervals, so the timer would have ticked more than three
                // times had it not been killed.
                QTest::qWait(60); // the timer ticks on while hidden
                runningWhileHidden = d.IsModalRunning();
                d.ShowWindow(SW_SHOW);
                d.EndDialog(IDOK);
            });
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        QVERIFY(runningWhileHidden);
        // Every tick carries id 101.
        QCOMPARE(dlg.timerTicks, (std::vector<int>{101, 101, 101})); // killed after the third
    }

    // A window the user has moved (through the desktop, not by the program) and that is hidden
    // and shown again comes back where the user left it, not placed anew.
    void shownAgainWhereTheUserLeftIt() {
        TestDlg dlg;
        QPoint firstShownAt;
        QPoint userPlace;
        QPoint shownAgainAt;
        CDialog::SetModalObserver([&](CDialog& d) {
            QTimer::singleShot(0, &d, [&] {
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                firstShownAt = d.pos();
                userPlace = firstShownAt + QPoint(100, 50);
                d.windowHandle()->setPosition(userPlace); // as a window manager's move does
                // QTRY waits until pos() reflects the move, which may arrive later through the
                // window system.
                QTRY_COMPARE(d.pos(), userPlace);
                d.ShowWindow(SW_HIDE);
                d.ShowWindow(SW_SHOW);
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                shownAgainAt = d.pos();
                d.EndDialog(IDOK);
            });
        });
        QCOMPARE(dlg.DoModal(), IDOK);
        // Without a real move the final comparison would prove nothing.
        QVERIFY(firstShownAt != userPlace);
        QCOMPARE(shownAgainAt, userPlace);
    }

    // A new value is drawn with the window's next paint, not at once (a progress bar alone would
    // repaint itself and the background under it within the call); the same value draws nothing.
    void progressIsDrawnWithTheNextPaint() {
        CDialog dlg(
            DialogTemplate{902, "Bar", 150, 40, dlgPopup, {{1001, ControlKind::ProgressBar, "", 10, 10, 100, 10}}});
        dlg.Create();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* bar = dlg.GetDlgItemAs<QProgressBar>(1001);
        QVERIFY(bar);
        int paints = 0;
        PaintCounter counter(paints);
        bar->installEventFilter(&counter);
        QTest::qWait(20);
        // Paints left over from showing are counted during the wait and then discarded.
        paints = 0;

        dlg.SetProgress(1001, 40);
        QCOMPARE(bar->value(), 40);
        // Zero right after the call: no paint happens inside SetProgress.
        QCOMPARE(paints, 0);
        QTRY_COMPARE(paints, 1);

        dlg.SetProgress(1001, 40);
        QTest::qWait(50);
        // Setting the same value again causes no paint in 50 ms.
        QCOMPARE(paints, 1);
    }

    void eachOpeningRebuildsTheControls() {
        TestDlg dlg;
        dlg.Create();
        dlg.GetDlgItemAs<QLabel>(1030)->setText("changed");
        dlg.Create();
        // The second Create rebuilt the label from the template, dropping the changed text.
        QCOMPARE(dlg.GetDlgItemAs<QLabel>(1030)->text(), QString("label"));
        // A single label remains, so the first Create's controls were removed, not kept beside the
        // new ones.
        QCOMPARE(dlg.findChildren<QLabel*>().size(), 1);
    }
};

VANEXA_QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
