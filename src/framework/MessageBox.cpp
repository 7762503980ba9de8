// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes over QMessageBox, with a hook through which tests answer them.
#include "framework/MessageBox.h"

#include "framework/Win32Ids.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <algorithm>

namespace {

MessageBoxResponder& responder() {
    static MessageBoxResponder instance;
    return instance;
}

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void SetMessageBoxResponder(MessageBoxResponder r) {
    responder() = std::move(r);
}

int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon,
                   MsgButtons buttons) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    return ShowMessageBox(parent, request);
}

int ShowMessageBox(QWidget* parent, MessageBoxRequest& request) {
    if (responder())
        return responder()(request);

    // The texts keep their CR LF line ends; the label wants plain line feeds.
    QString shown = QString::fromStdString(request.text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQtIcon(request.icon), QString::fromStdString(request.caption), shown, QMessageBox::NoButton,
                    parent);
    QMessageBox::StandardButton accept = QMessageBox::Ok;
    QMessageBox::StandardButton reject = QMessageBox::NoButton;
    switch (request.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        if (!request.acceptText.empty())
            box.button(QMessageBox::Ok)->setText(QString::fromStdString(request.acceptText));
        break;
    case MsgButtons::OkCancel:
        reject = QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        accept = QMessageBox::Yes;
        reject = QMessageBox::No;
        break;
    }
    if (reject != QMessageBox::NoButton) {
        box.setStandardButtons(accept | reject);
        box.setEscapeButton(reject);
        if (!request.acceptText.empty())
            box.button(accept)->setText(QString::fromStdString(request.acceptText));
        if (!request.rejectText.empty())
            box.button(reject)->setText(QString::fromStdString(request.rejectText));
        box.setDefaultButton(request.rejectIsDefault ? reject : accept);
    }
    QCheckBox* check = nullptr;
    if (!request.checkBoxText.empty()) {
        check = new QCheckBox(QString::fromStdString(request.checkBoxText), &box);
        check->setChecked(request.checked);
        box.setCheckBox(check);
    }
    // Screen readers announce the box by its caption and read its text as the description.
    box.setAccessibleName(QString::fromStdString(request.caption));
    box.setAccessibleDescription(shown);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Tab follows the layout: the buttons from left to right, after the check box under the text
    // (the desktop decides the buttons' sides, so they are read once the box is laid out and shown).
    QTimer::singleShot(0, &box, [&box, check] {
        QList<QAbstractButton*> buttons = box.buttons();
        std::sort(buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
            return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
        });
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QWidget::setTabOrder(buttons[i - 1], buttons[i]);
        // The check box goes in front of the chained buttons only now: tied to the first button
        // before the buttons were chained, Tab (Qt 6.4) skipped it and went round the buttons.
        if (check != nullptr && !buttons.isEmpty())
            QWidget::setTabOrder(check, buttons.front());
    });
    const int answer = box.exec();
    if (check)
        request.checked = check->isChecked();
    switch (answer) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}
