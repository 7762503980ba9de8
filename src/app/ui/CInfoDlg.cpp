// Information window: disclaimer, help file and update page.
#include "app/ui/CInfoDlg.h"

#include "Templates.h"

CInfoDlg::CInfoDlg(QWidget* parent) : CDialog(IDD_INFO, parent) {}
