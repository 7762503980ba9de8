// TraceSweep wizard: queues the traces Firefox keeps in the user's profiles.
#include "browser/ui/CTraceSweepDlg.h"

#include "Templates.h"

CTraceSweepDlg::CTraceSweepDlg(QWidget* parent) : CDialog(IDD_TRACESWEEP, parent) {}
