// SPDX-License-Identifier: GPL-3.0-or-later
// The folder chooser of the Add Job window.
#include "queue/ui/CFolderPicker.h"

#include "framework/Win32Ids.h"
#include "queue/FolderExpansion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

// A function-local static, built on first use and shared by every picker, so SetResponder changes
// the answer of all pickers at once.
CFolderPicker::Responder& responder() {
    static CFolderPicker::Responder instance;
    return instance;
}

} // namespace

void CFolderPicker::SetResponder(Responder r) {
    responder() = std::move(r);
}

CFolderPicker::CFolderPicker(const std::string& initial, QWidget* owner) : m_strInitial(initial), m_pOwner(owner) {}

CFolderPicker::~CFolderPicker() = default;

int CFolderPicker::DoModal() {
    // Starting from the initial folder, GetFolderPath() still has a value when the responder or
    // the dialog cancels.
    m_strSelected = m_strInitial;
    if (responder()) {
        const std::optional<std::string> answer = responder()(m_strInitial);
        // Both nullopt and an empty string count as Cancel, so a responder can never choose an
        // empty path.
        if (!answer || answer->empty())
            return IDCANCEL;
        m_strSelected = *answer;
        return IDOK;
    }

    // Qt's own dialog, since a native one has no room for the status line.
    QFileDialog dialog(m_pOwner, QCoreApplication::translate("CFolderPicker", "Current Selection"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The dialog owns the label, so the label is destroyed when the dialog leaves scope at the end
    // of this function.
    QLabel* status = new QLabel(&dialog);
    status->setObjectName(QStringLiteral("statusText"));
    // The label gets a new bottom row spanning every column only when the dialog's layout is a
    // grid.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    m_pStatus = status;
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog,
                     [this, &dialog](const QString& path) { OnCallback(&dialog, BFFM_SELCHANGED, path); });
    // Sent by hand before exec, so the dialog opens on the initial folder and the status line
    // shows it from the start.
    OnCallback(&dialog, BFFM_INITIALIZED, {});

    // Both an accepted dialog and at least one selected path are needed; the first selected path
    // becomes the result.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (chosen)
        m_strSelected = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    // Cleared because the dialog and its label are about to be destroyed; StatusText() then
    // returns an empty string.
    m_pStatus = nullptr;
    m_pWindow = nullptr;
    // A cancelled picker leaves the result at the initial folder, as it started.
    return chosen && !m_strSelected.empty() ? IDOK : IDCANCEL;
}

void CFolderPicker::OnCallback(QFileDialog* window, int message, const QString& parameter) {
    m_pWindow = window;
    if (message == BFFM_INITIALIZED)
        OnInitialized();
    else if (message == BFFM_SELCHANGED)
        OnSelChanged(parameter);
}

void CFolderPicker::OnInitialized() {
    // With an empty initial folder the dialog stays on its default directory, and the status line
    // is set from the empty text.
    if (m_pWindow && !m_strInitial.empty())
        m_pWindow->setDirectory(QFile::decodeName(QByteArray::fromStdString(m_strInitial)));
    setStatusText(m_strInitial);
}

void CFolderPicker::OnSelChanged(const QString& item) {
    m_strSelected = QFile::encodeName(item).toStdString();
    setStatusText(m_strSelected);
}

QString CFolderPicker::StatusText() const {
    return m_pStatus ? m_pStatus->text() : QString();
}

void CFolderPicker::setStatusText(const std::string& text) {
    if (m_pStatus)
        m_pStatus->setText(QString::fromStdString(ShortenStatusText(text)));
}
