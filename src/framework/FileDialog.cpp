// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs over QFileDialog, with a hook through which tests answer them.
#include "framework/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

// A function-local static, created on first use, so SetFileDialogResponder and ShowFileDialog
// always share the same responder.
FileDialogResponder& responder() {
    static FileDialogResponder instance;
    return instance;
}

} // namespace

void SetFileDialogResponder(FileDialogResponder r) {
    responder() = std::move(r);
}

// Parts alternate between a text and its patterns; the split drops the empty pieces of the closing
// "||", and the i + 1 bound skips a text with no pattern after it. For example, "Task Files
// (*.tsk)|*.tsk|All Files (*.*)|*.*||" gives "Task Files (*.tsk);;All Files (*)".
std::string QtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Patterns joined by semicolons, such as "*.txt;*.log", become the space-separated list
        // that Qt expects.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QStringList list = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& p : list)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        QString text = parts[i];
        // "All Files (*.*)" already names its patterns; keep the text and give Qt its own list.
        const qsizetype paren = text.indexOf(QLatin1Char('('));
        // The text's own parenthesised patterns are cut off, so the list rebuilt from the pattern
        // part (with "*" for "*.*") is the only one shown.
        if (paren >= 0)
            text = text.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(text, list.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;")).toStdString();
}

std::string AllFilesFilter() {
    return QCoreApplication::translate("FileDialog", "All Files").toStdString() + " (*.*)|*.*||";
}

std::optional<std::string> ShowFileDialog(QWidget* parent, const FileDialogRequest& request) {
    // While a responder is set, it alone answers and no dialog is built.
    if (responder())
        return responder()(request);

    QFileDialog dialog(parent, QString::fromStdString(request.caption));
    dialog.setNameFilter(QString::fromStdString(QtNameFilters(request.filter)));
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.defaultSuffix.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Cancel, or an accept with no file selected, gives no path; otherwise the first selected file
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}
