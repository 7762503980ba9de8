// Dialog template 144 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate144() {
    return {144, "", 246, 224, dlgPopup | dlgSysModal, {}};
}
