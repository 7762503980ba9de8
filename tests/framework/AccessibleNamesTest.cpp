// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the names for assistive technology: names, descriptions and tooltips of controls,
// labels as buddies of fields and of radio groups, and status lines whose changes are announced.
#include "framework/AccessibleNames.h"
#include "framework/CDialog.h"
#include "support/QtTestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

DialogTemplate testTemplate() {
    return {901,
            "",
            246,
            200,
            dlgPopup,
            {
                {IDC_STATIC, ControlKind::Text, "Level:", 10, 5, 40, 8},
                {1001, ControlKind::RadioButton, "Fast", 10, 20, 30, 10, ctlGroup},
                {1002, ControlKind::RadioButton, "Slow", 10, 35, 30, 10},
                {IDC_STATIC, ControlKind::Text, "Title:", 60, 5, 40, 8},
                {1010, ControlKind::Edit, "", 60, 20, 60, 12, ctlGroup},
                {1011, ControlKind::Edit, "", 60, 40, 30, 12, ctlReadOnly},
                {1020, ControlKind::PushButton, "x", 130, 20, 15, 13},
                {1021, ControlKind::PushButton, "Add Job", 150, 20, 50, 13},
                {1022, ControlKind::PushButton, "Clear", 150, 40, 50, 13},
                {1030, ControlKind::Text, "", 10, 60, 100, 8},
            }};
}

class NamedDlg : public CDialog {
public:
    NamedDlg() : CDialog(testTemplate()) {}
    int level = 0;
    std::string status;

protected:
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Radio(dx, 1001, level);
        DDX_Text(dx, 1030, status);
    }
};

QLabel* labelCaptioned(CDialog& dlg, const QString& text) {
    for (QLabel* label : dlg.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    // The name replaces a glyph for screen readers; the description is also the tooltip, and a
    // control without one gets no tooltip (screen readers would read it as the description).
    void namesDescriptionsAndTooltips() {
        NamedDlg dlg;
        dlg.Create();
        NameControls(dlg, {
                              {1020, QStringLiteral("Quit")},
                              {1021, {}, QStringLiteral("Adds a job")},
                              {1022, QStringLiteral("Clear")},
                              {1010, QStringLiteral("Title"), QStringLiteral("The job's name")},
                              {4711, QStringLiteral("not in this window")},
                          });
        struct Case {
            int id;
            QString name, description, tip;
        };
        const Case cases[] = {
            {1020, "Quit", "", ""},
            {1021, "", "Adds a job", "Adds a job"},
            {1022, "Clear", "", ""},
            {1010, "Title", "The job's name", "The job's name"},
        };
        for (const Case& c : cases) {
            const QWidget* w = dlg.GetDlgItem(c.id);
            QCOMPARE(w->accessibleName(), c.name);
            QCOMPARE(w->accessibleDescription(), c.description);
            QCOMPARE(w->toolTip(), c.tip);
        }
        // What a screen reader reads: the name, or the caption where there is none.
        QCOMPARE(QAccessible::queryAccessibleInterface(dlg.GetDlgItem(1020))->text(QAccessible::Name),
                 QStringLiteral("Quit"));
        QCOMPARE(QAccessible::queryAccessibleInterface(dlg.GetDlgItem(1021))->text(QAccessible::Name),
                 QStringLiteral("Add Job"));
    }

    // A read-only field is read-only text that a screen reader reads, never an editable field;
    // an editable one stays Qt's editable field.
    void readOnlyFieldsAreReadOnlyText() {
        NamedDlg dlg;
        dlg.Create();
        dlg.SetDlgItemText(1011, "12");
        QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(1011));
        QVERIFY(counter->state().readOnly);
        QVERIFY(!counter->state().editable);
        QVERIFY(counter->textInterface());
        QCOMPARE(counter->textInterface()->text(0, counter->textInterface()->characterCount()), QStringLiteral("12"));
        QCOMPARE(counter->text(QAccessible::Value), QStringLiteral("12"));
        QAccessibleInterface* title = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(1010));
        QVERIFY(title->state().editable);
        QVERIFY(!title->state().readOnly);
        QVERIFY(title->editableTextInterface());
    }

    void windowTitleAndName() {
        NamedDlg dlg;
        dlg.Create();
        QCOMPARE(dlg.windowTitle(), QString());
        NameWindow(dlg, QStringLiteral("Add Job"), QStringLiteral("Adds jobs"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Job"));
        QCOMPARE(dlg.accessibleName(), QStringLiteral("Add Job"));
        QCOMPARE(dlg.accessibleDescription(), QStringLiteral("Adds jobs"));
    }

    // Labels are found by their template caption (they share IDC_STATIC), also once translated.
    void labelsAreBuddies() {
        NamedDlg dlg;
        dlg.Create();
        labelCaptioned(dlg, QStringLiteral("Title:"))->setText(QStringLiteral("Titel:"));
        QVERIFY(SetBuddy(dlg, "Title:", 1010));
        QCOMPARE(labelCaptioned(dlg, QStringLiteral("Titel:"))->buddy(), dlg.GetDlgItem(1010));
        QVERIFY(SetBuddy(dlg, "&Title:", 1010)); // a mnemonic added to the caption later
        QVERIFY(!SetBuddy(dlg, "No such label:", 1010));
        QVERIFY(!SetBuddy(dlg, "Title:", 4711));
    }

    // The group's label follows the checked button, so its mnemonic never changes the choice.
    void radioGroupLabelFollowsTheChoice() {
        NamedDlg dlg;
        dlg.Create();
        QVERIFY(LabelRadioGroup(dlg, "Level:", 1001));
        QLabel* label = labelCaptioned(dlg, QStringLiteral("Level:"));
        QCOMPARE(label->buddy(), dlg.GetDlgItem(1001));
        dlg.GetDlgItemAs<QRadioButton>(1002)->click();
        QCOMPARE(label->buddy(), dlg.GetDlgItem(1002));
        dlg.level = 0;
        dlg.UpdateData(false);
        QCOMPARE(label->buddy(), dlg.GetDlgItem(1001));
        QVERIFY(!LabelRadioGroup(dlg, "Level:", 1010)); // an edit field is no radio group
    }

    // A status line keeps its name and carries its text as the description, which follows every
    // change (the event that announces it is checked on the real bus by e2e_accessible_names).
    void statusLineCarriesItsText() {
        NamedDlg dlg;
        dlg.Create();
        MakeStatusLine(dlg, 1030, QStringLiteral("Express Delete status"));
        const QWidget* line = dlg.GetDlgItem(1030);
        for (const char* text : {"Please Select a File!!!", "", "No jobs in queue!"}) {
            dlg.status = text;
            dlg.UpdateData(false);
            QCOMPARE(line->accessibleName(), QStringLiteral("Express Delete status"));
            QCOMPARE(line->accessibleDescription(), QString::fromUtf8(text));
        }
    }
};

VANEXA_QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
