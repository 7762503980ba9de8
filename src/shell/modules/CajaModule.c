// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entry of Caja (libcaja-extension).
#include "VanexaMenu.h"

#include <libcaja-extension/caja-extension-types.h>
#include <libcaja-extension/caja-file-info.h>
#include <libcaja-extension/caja-menu-provider.h>
#include <libcaja-extension/caja-menu.h>

// Makes Caja show the "Vanexa it" entry when every selected item is a regular local file. Caja
// loads the module and calls caja_module_initialize, which registers the dynamic type and records
// its GType for caja_module_list_types. Caja then makes an object of that type and calls
// get_file_items on each right-click. The paths come from the shared selection code and stay tied
// to the item, which starts vanexa on them when activated.
typedef struct {
    GObject parent_instance;
} VanexaCajaMenu;
typedef struct {
    GObjectClass parent_class;
} VanexaCajaMenuClass;

static GFile* location_of(gpointer info) {
    return caja_file_info_get_location(CAJA_FILE_INFO(info));
}

static GList* get_file_items(CajaMenuProvider* provider, GtkWidget* window, GList* files) {
    (void)provider;
    (void)window;
    if (files == NULL || !vanexa_menu_enabled())
        return NULL;
    GPtrArray* paths = vanexa_menu_selection(files, location_of);
    // NULL when any selected item is not a regular native file, so one such item removes the entry
    // for the whole selection.
    if (paths == NULL)
        return NULL;
    CajaMenuItem* item = caja_menu_item_new(VANEXA_MENU_NAME, VANEXA_MENU_LABEL, VANEXA_MENU_TIP, VANEXA_MENU_ICON);
    vanexa_menu_attach(G_OBJECT(item), paths);
    return g_list_append(NULL, item);
}

static void vanexa_caja_menu_provider_init(CajaMenuProviderIface* iface) {
    iface->get_file_items = get_file_items;
}

// The type is registered on the loaded module, not statically, which is why a class_finalize has
// to exist.
G_DEFINE_DYNAMIC_TYPE_EXTENDED(VanexaCajaMenu, vanexa_caja_menu, G_TYPE_OBJECT, 0,
                               G_IMPLEMENT_INTERFACE_DYNAMIC(CAJA_TYPE_MENU_PROVIDER, vanexa_caja_menu_provider_init))

static void vanexa_caja_menu_class_init(VanexaCajaMenuClass* klass) {
    (void)klass;
}
static void vanexa_caja_menu_class_finalize(VanexaCajaMenuClass* klass) {
    (void)klass;
}
static void vanexa_caja_menu_init(VanexaCajaMenu* self) {
    (void)self;
}

static GType module_types[1];

G_MODULE_EXPORT void caja_module_initialize(GTypeModule* module) {
    vanexa_caja_menu_register_type(module);
    module_types[0] = vanexa_caja_menu_get_type();
}

G_MODULE_EXPORT void caja_module_shutdown(void) {}

G_MODULE_EXPORT void caja_module_list_types(const GType** types, int* num_types) {
    *types = module_types;
    *num_types = G_N_ELEMENTS(module_types);
}
