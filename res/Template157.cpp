// Dialog template 157 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate157() {
    return {157, "", 246, 266, dlgPopup | dlgSysModal, {}};
}
