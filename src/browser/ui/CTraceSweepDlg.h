// TraceSweep wizard: queues the traces Firefox keeps in the user's profiles.
#pragma once

#include "framework/CDialog.h"

class CMainDlg;

class CTraceSweepDlg : public CDialog {
    Q_OBJECT
public:
    explicit CTraceSweepDlg(QWidget* parent = nullptr);

    CMainDlg* m_pMainDlg = nullptr;
};
