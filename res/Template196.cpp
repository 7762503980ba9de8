// Dialog template 196 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate196() {
    return {196, "Right-click Settings...", 195, 142, dlgCaption | dlgSysModal | dlgToolWindow, {}};
}
