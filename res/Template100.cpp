// Dialog template 100 (controls to be filled by the window's owner).
#include "Templates.h"

DialogTemplate MakeTemplate100() {
    return {100, "About Vanexa", 180, 60, dlgCaption | dlgSysModal, {}};
}
