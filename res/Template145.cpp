// Dialog template 145 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate145() {
    return {145, "", 246, 211, dlgPopup | dlgSysModal, {}};
}
