// Right-click settings window: the file-manager menu entry and its level.
#include "shell/ui/CRightClickDlg.h"

#include "Templates.h"

CRightClickDlg::CRightClickDlg(QWidget* parent) : CDialog(IDD_RIGHT_CLICK, parent) {}
