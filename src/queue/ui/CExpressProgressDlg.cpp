// SPDX-License-Identifier: GPL-3.0-or-later
// Express progress window.
#include "queue/ui/CExpressProgressDlg.h"

#include "Templates.h"
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "ui/IMainWindow.h"

#include <QProgressBar>

CExpressProgressDlg::CExpressProgressDlg(QWidget* parent) : CDialog(IDD_EXPRESS_PROGRESS, parent) {
    OnCommand(IDC_ABORT, [this] { OnAbort(); });
    OnCommand(IDC_ACCEPT, [this] { OnAccept(); });
}

bool CExpressProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetRoundWindowRegion(this, 30);
    ApplyDialogColours(this);
    EnableDragByBody(this);
    m_nFrame = 0;
    m_strFileName = m_pMainDlg->ExpressFile();
    m_strStatus = m_pMainDlg->GetStatusText();
    UpdateData(false);
    SetTimer(IDT_POLL, kPollMilliseconds);
    return true;
}

void CExpressProgressDlg::OnTimer(int id) {
    if (id != IDT_POLL)
        return;
    KillTimer(IDT_POLL);
    m_nFrame = (m_nFrame + 1) % 4;
    SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetSpinnerFrame(m_nFrame));
    // The status is read before the progress: a job seen at 100 has already written its final
    // text, which is read once more below so that it is the one left showing.
    if (m_pMainDlg->GetAbort() == 0)
        m_strStatus = m_pMainDlg->GetStatusText();
    const int progress = m_pMainDlg->GetProgress();
    if (progress == 100)
        m_strStatus = m_pMainDlg->GetStatusText();
    if (auto* bar = GetDlgItemAs<QProgressBar>(IDC_PROGRESS_BAR))
        bar->setValue(progress);
    UpdateData(false);
    if (progress == 100) {
        SetPicture(IDC_SPINNER, m_pMainDlg->Skin().GetDonePicture());
        EnableDlgItem(IDC_ACCEPT, true);
        EnableDlgItem(IDC_ABORT, false);
    } else {
        SetTimer(IDT_POLL, kPollMilliseconds);
    }
}

void CExpressProgressDlg::OnAbort() {
    m_strStatus = "Aborting...";
    UpdateData(false);
    m_pMainDlg->SetAbort(1);
    EnableDlgItem(IDC_ABORT, false);
}

void CExpressProgressDlg::OnAccept() {
    EndDialog(IDOK);
}

void CExpressProgressDlg::OnDestroy() {
    // However the window closes, a job still running stops at its next check.
    m_pMainDlg->SetAbort(1);
}

void CExpressProgressDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FILE_NAME, m_strFileName);
    DDX_Text(dx, IDC_STATUS, m_strStatus);
}
