// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes over QMessageBox, with a hook through which tests answer them.
#include "framework/MessageBox.h"

#include "framework/Win32Ids.h"

#include <QMessageBox>
#include <QPushButton>
#include <QString>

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

namespace {

int showBox(QWidget* parent, const MessageBoxRequest& request) {
    if (responder())
        return responder()(request);

    // The texts keep their CR LF line ends; the label wants plain line feeds.
    QString shown = QString::fromStdString(request.text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(toQtIcon(request.icon), QString::fromStdString(request.caption), shown, QMessageBox::NoButton,
                    parent);
    const MsgButtonTexts& named = request.buttonTexts;
    if (!named.accept.empty()) {
        QPushButton* accept = box.addButton(QString::fromStdString(named.accept), QMessageBox::AcceptRole);
        box.setDefaultButton(accept);
        QPushButton* reject = nullptr;
        if (!named.reject.empty())
            reject = box.addButton(QString::fromStdString(named.reject), QMessageBox::RejectRole);
        box.setEscapeButton(reject != nullptr ? reject : accept);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        return box.clickedButton() == accept ? IDOK : IDCANCEL;
    }
    switch (request.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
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

} // namespace

int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon,
                   MsgButtons buttons) {
    return showBox(parent, MessageBoxRequest{text, caption, icon, buttons, {}});
}

int ShowMessageBox(QWidget* parent, const std::string& text, const std::string& caption, MsgIcon icon,
                   const MsgButtonTexts& texts) {
    const MsgButtons buttons = texts.reject.empty() ? MsgButtons::Ok : MsgButtons::OkCancel;
    return showBox(parent, MessageBoxRequest{text, caption, icon, buttons, texts});
}
