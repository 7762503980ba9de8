// Dialog template 171 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate171() {
    return {171, "", 304, 197, dlgPopup | dlgSysModal, {}};
}
