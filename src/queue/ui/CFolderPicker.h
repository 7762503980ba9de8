// SPDX-License-Identifier: GPL-3.0-or-later
// The folder chooser of the Add Job window: a directory dialog with a status line that shows the
// current selection, shortened to 35 characters.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QLabel;
class QWidget;

class CFolderPicker {
public:
    // Notifications of the dialog, as the folder browser numbers them.
    enum { BFFM_INITIALIZED = 1, BFFM_SELCHANGED = 2 };

    explicit CFolderPicker(const std::string& initial = {}, QWidget* owner = nullptr);
    virtual ~CFolderPicker();

    CFolderPicker(const CFolderPicker&) = delete;
    CFolderPicker& operator=(const CFolderPicker&) = delete;

    // IDOK when a folder was chosen (its path in GetFolderPath()), IDCANCEL otherwise.
    virtual int DoModal();
    std::string GetFolderPath() const { return m_strSelected; }

    // The status line's text now (empty while no dialog is open).
    QString StatusText() const;

    // Test hook: while set, every picker is answered by `responder` (given the initial folder)
    // instead of being shown: a folder, or nullopt for Cancel. An empty function shows real ones.
    using Responder = std::function<std::optional<std::string>(const std::string& initial)>;
    static void SetResponder(Responder responder);

protected:
    virtual void OnInitialized();
    virtual void OnSelChanged(const QString& item);
    // Records the dialog and dispatches its notifications.
    virtual void OnCallback(QFileDialog* window, int message, const QString& parameter);

private:
    void setStatusText(const std::string& text);

    std::string m_strInitial;  // folder selected when the dialog opens
    std::string m_strSelected; // the result
    QWidget* m_pOwner;
    QPointer<QFileDialog> m_pWindow;
    QPointer<QLabel> m_pStatus;
};
