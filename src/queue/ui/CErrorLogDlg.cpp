// SPDX-License-Identifier: GPL-3.0-or-later
// Error log window.
#include "queue/ui/CErrorLogDlg.h"

#include "Templates.h"
#include "queue/ui/CQueueProgressDlg.h"
#include "skin/WindowSkin.h"

CErrorLogDlg::CErrorLogDlg(QWidget* parent) : CDialog(IDD_ERROR_LOG, parent) {}

bool CErrorLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_strErrors = m_pQueueDlg ? m_pQueueDlg->m_strErrors : std::string();
    UpdateData(false);
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    return true;
}

void CErrorLogDlg::DoDataExchange(CDataExchange& dx) {
    // Read-only field: only ever filled. The edit wants plain line feeds, one error per line.
    if (dx.m_bSaveAndValidate)
        return;
    std::string shown;
    shown.reserve(m_strErrors.size());
    for (std::size_t i = 0; i < m_strErrors.size(); ++i) {
        if (m_strErrors[i] == '\r' && i + 1 < m_strErrors.size() && m_strErrors[i + 1] == '\n')
            continue;
        shown += m_strErrors[i];
    }
    DDX_Text(dx, IDC_ERROR_TEXT, shown);
}
