// Dialog template 102 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate102() {
    return {102, "Vanexa", 246, 397, dlgPopup | dlgAppWindow, {}};
}
