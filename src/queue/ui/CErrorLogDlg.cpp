// SPDX-License-Identifier: GPL-3.0-or-later
// Error log window.
#include "queue/ui/CErrorLogDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/TemplateIds.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "skin/WindowSkin.h"

CErrorLogDlg::CErrorLogDlg(QWidget* parent) : CDialog(IDD_ERROR_LOG, parent) {}

bool CErrorLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The texts are copied once, when the window opens. Without a source both fields are empty.
    m_strErrors = m_pQueueDlg ? m_pQueueDlg->Errors() : std::string();
    m_strWarnings = m_pQueueDlg ? m_pQueueDlg->Warnings() : std::string();
    UpdateData(false);
    nameControls();
    SetTabOrder({IDC_ERROR_TEXT, IDC_WARNING_TEXT, IDOK}, IDOK);
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    return true;
}

void CErrorLogDlg::nameControls() {
    NameWindow(*this, tr("Error Log"), tr("The errors and the storage warnings of the last run"));
    NameControls(*this, {
                            {IDC_ERROR_TEXT, tr("Errors"), tr("Files that could not be shredded, one a line")},
                            {IDC_WARNING_TEXT, tr("Warnings"),
                             tr("Files whose old data the storage may keep elsewhere, one a line")},
                            {IDOK, {}, tr("Closes the log")},
                        });
}

namespace {

// The edit wants plain line feeds, one line of the log per line.
std::string withLineFeeds(const std::string& lines) {
    std::string shown;
    shown.reserve(lines.size());
    // Only a CR directly followed by LF is dropped, so "a\r\nb" becomes "a\nb" and a lone CR
    // stays.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n')
            continue;
        shown += lines[i];
    }
    return shown;
}

} // namespace

// The converted copies go to the controls, so the members keep their CR LF form for Errors() and
// Warnings().
void CErrorLogDlg::DoDataExchange(CDataExchange& dx) {
    // Read-only fields: only ever filled.
    if (dx.m_bSaveAndValidate)
        return;
    std::string errors = withLineFeeds(m_strErrors);
    std::string warnings = withLineFeeds(m_strWarnings);
    DDX_Text(dx, IDC_ERROR_TEXT, errors);
    DDX_Text(dx, IDC_WARNING_TEXT, warnings);
}
