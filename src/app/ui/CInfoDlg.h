// Information window: disclaimer, help file and update page.
#pragma once

#include "framework/CDialog.h"

class CMainDlg;

class CInfoDlg : public CDialog {
    Q_OBJECT
public:
    explicit CInfoDlg(QWidget* parent = nullptr);

    CMainDlg* m_pMainDlg = nullptr;
};
