// Dialog template 138 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate138() {
    return {138, "", 246, 172, dlgPopup | dlgSysModal, {}};
}
