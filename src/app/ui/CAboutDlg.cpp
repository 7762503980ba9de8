// SPDX-License-Identifier: GPL-3.0-or-later
// The About box, made afresh each time it is opened.
#include "app/ui/CAboutDlg.h"

#include "framework/AccessibleNames.h"
#include "framework/TemplateIds.h"
#include "skin/SkinBitmaps.h"

namespace {

constexpr int kIconControl = 1200;
constexpr int kIconSize = 32; // the desktop's large icon

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD_ABOUTBOX, parent) {}

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetPicture(kIconControl, LoadSkinIcon().pixmap(kIconSize, kIconSize));
    nameControls();
    return true;
}

void CAboutDlg::nameControls() {
    setAccessibleName(windowTitle());
    NameControls(*this, {{kIconControl, tr("Vanexa icon")}});
}
