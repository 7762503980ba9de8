// SPDX-License-Identifier: GPL-3.0-or-later
// Names for assistive technology.
#include "framework/AccessibleNames.h"

#include "framework/CDialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr const char* kStatusLineProperty = "vanexaStatusLine";
constexpr const char* kReadOnlyTextProperty = "vanexaReadOnlyText";

// Read-only text over a QLineEdit: the text, its caret and selection through the public API;
// never editable, whatever Qt's own line-edit interface says.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyTextAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = false;
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* readOnlyTextFactory(const QString&, QObject* object) {
    auto* field = qobject_cast<QLineEdit*>(object);
    if (field && field->property(kReadOnlyTextProperty).toBool())
        return new ReadOnlyTextAccessible(field);
    return nullptr;
}

// A template label by its caption as written; a mnemonic mark in either does not count.
QLabel* templateLabel(CDialog& dialog, const char* caption) {
    const QString wanted = QString::fromUtf8(caption).remove(QLatin1Char('&'));
    for (QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->property(kTemplateCaptionProperty).toString().remove(QLatin1Char('&')) == wanted)
            return label;
    return nullptr;
}

} // namespace

void NameControls(CDialog& dialog, std::initializer_list<ControlNames> controls) {
    for (const ControlNames& control : controls) {
        QWidget* w = dialog.GetDlgItem(control.id);
        if (!w)
            continue;
        if (!control.name.isEmpty())
            w->setAccessibleName(control.name);
        if (!control.description.isEmpty())
            w->setAccessibleDescription(control.description);
        // Screen readers take a tooltip for the description when there is none: only a
        // description becomes one, so that a name is never read twice.
        if (!control.description.isEmpty())
            w->setToolTip(control.description);
    }
}

void NameWindow(CDialog& dialog, const QString& title, const QString& description) {
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    if (!description.isEmpty())
        dialog.setAccessibleDescription(description);
}

bool SetBuddy(CDialog& dialog, const char* caption, int fieldId) {
    QWidget* field = dialog.GetDlgItem(fieldId);
    QLabel* label = templateLabel(dialog, caption);
    if (!field || !label)
        return false;
    label->setBuddy(field);
    return true;
}

bool LabelRadioGroup(CDialog& dialog, const char* caption, int firstId) {
    auto* first = dialog.GetDlgItemAs<QAbstractButton>(firstId);
    QLabel* label = templateLabel(dialog, caption);
    QButtonGroup* group = first ? first->group() : nullptr;
    if (!group || !label)
        return false;
    // A label's mnemonic clicks a button buddy: on the checked one that changes nothing.
    label->setBuddy(group->checkedButton() ? group->checkedButton() : first);
    QObject::connect(group, &QButtonGroup::buttonToggled, label, [label](QAbstractButton* button, bool checked) {
        if (checked)
            label->setBuddy(button);
    });
    return true;
}

void MakeStatusLine(CDialog& dialog, int id, const QString& name) {
    auto* label = dialog.GetDlgItemAs<QLabel>(id);
    if (!label)
        return;
    label->setProperty(kStatusLineProperty, true);
    label->setAccessibleName(name);
    label->setAccessibleDescription(label->text());
}

void ExposeAsReadOnlyText(QLineEdit& field) {
    static const bool installed = [] {
        QAccessible::installFactory(readOnlyTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
    field.setProperty(kReadOnlyTextProperty, true);
    // An interface made while the field was built is Qt's editable one: drop it, the next one
    // comes from the factory above.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&field);
        made && !dynamic_cast<ReadOnlyTextAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AnnounceStatusText(QLabel& label) {
    if (!label.property(kStatusLineProperty).toBool())
        return;
    // The description carries the text, so the event a screen reader gets is DescriptionChanged,
    // which setAccessibleDescription sends (QAccessible::updateAccessibility) when the text
    // differs; the label's name stays which status line it is.
    label.setAccessibleDescription(label.text());
}
