// Right-click settings window: the file-manager menu entry and its level.
#pragma once

#include "framework/CDialog.h"

class CMainDlg;

class CRightClickDlg : public CDialog {
    Q_OBJECT
public:
    explicit CRightClickDlg(QWidget* parent = nullptr);

    CMainDlg* m_pMainDlg = nullptr;
};
