// Dialog template 139 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate139() {
    return {139, "", 246, 334, dlgPopup, {}};
}
