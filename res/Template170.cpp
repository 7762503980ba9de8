// Dialog template 170 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate170() {
    return {170, "", 246, 193, dlgPopup, {}};
}
