// Add Job window: adds one file or every file of a folder to the queue.
#pragma once

#include "framework/CDialog.h"

class CMainDlg;

class CAddJobDlg : public CDialog {
    Q_OBJECT
public:
    explicit CAddJobDlg(QWidget* parent = nullptr);

    CMainDlg* m_pMainDlg = nullptr;
};
