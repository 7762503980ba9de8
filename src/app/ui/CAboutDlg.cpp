// The About box, made afresh each time it is opened.
#include "app/ui/CAboutDlg.h"

#include "Templates.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(IDD_ABOUTBOX, parent) {}
