// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window of a normal start.
#include "skin/CSplashDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/TemplateIds.h"
#include "skin/WindowSkin.h"

CSplashDlg::CSplashDlg(QWidget* parent) : CDialog(IDD_SPLASH, parent) {}

bool CSplashDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    nameControls();
    m_nFadePhase = 0;
    // Every desktop here takes opacity requests (those that cannot show them just ignore them),
    // so the timed fade always runs and the splash always lasts the same.
    m_nAlpha = 0;
    ApplyWindowAlpha(this, 0);
    m_bMayClose = false;
    SetTimer(IDT_FADE, kFadeTickMs);
    return true;
}

void CSplashDlg::nameControls() {
    NameWindow(*this, tr("Vanexa"), tr("Vanexa is starting"));
}

void CSplashDlg::OnTimer(int id) {
    if (id == IDT_SPLASH_END) {
        KillTimer(IDT_SPLASH_END);
        m_bMayClose = true;
        CDialog::OnTimer(id);
        CDialog::OnOK();
        return;
    }
    fadeStep();
}

// Shows the opacity the previous step reached, then moves one step on: up to 255, a hold, down
// to 0, and then the end timer. Only one of the two timers is ever armed.
void CSplashDlg::fadeStep() {
    KillTimer(IDT_FADE);
    ApplyWindowAlpha(this, m_nAlpha);
    if (m_nFadePhase == 1) {
        if (m_nAlpha == 0) {
            SetTimer(IDT_SPLASH_END, 0);
        } else {
            m_nAlpha -= kFadeStep;
            SetTimer(IDT_FADE, kFadeTickMs);
        }
    } else if (m_nAlpha == 255) {
        m_nFadePhase = 1;
        SetTimer(IDT_FADE, kHoldMs);
    } else {
        m_nAlpha += kFadeStep;
        SetTimer(IDT_FADE, kFadeTickMs);
    }
}

void CSplashDlg::OnOK() {
    if (m_bMayClose)
        CDialog::OnOK();
}

void CSplashDlg::OnCancel() {
    if (m_bMayClose)
        CDialog::OnCancel();
}
