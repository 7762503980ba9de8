// Add Job window: adds one file or every file of a folder to the queue.
#include "queue/ui/CAddJobDlg.h"

#include "Templates.h"

CAddJobDlg::CAddJobDlg(QWidget* parent) : CDialog(IDD_ADD_JOB, parent) {}
