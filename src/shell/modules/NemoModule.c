// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entry of Nemo (libnemo-extension).
#include "VanexaMenu.h"

#include <libnemo-extension/nemo-extension-types.h>
#include <libnemo-extension/nemo-file-info.h>
#include <libnemo-extension/nemo-menu-provider.h>
#include <libnemo-extension/nemo-menu.h>

// Makes Nemo show the "Vanexa it" entry when every selected item is a regular local file. Nemo
// loads the module and calls nemo_module_initialize, which registers the dynamic type and records
// its GType for nemo_module_list_types. On each right-click Nemo calls get_file_items. The shared
// code turns the file infos into paths and attaches them to the item, and activating the item
// starts vanexa on them.
typedef struct {
    GObject parent_instance;
} VanexaNemoMenu;
typedef struct {
    GObjectClass parent_class;
} VanexaNemoMenuClass;

static GFile* location_of(gpointer info) {
    return nemo_file_info_get_location(NEMO_FILE_INFO(info));
}

static GList* get_file_items(NemoMenuProvider* provider, GtkWidget* window, GList* files) {
    (void)provider;
    (void)window;
    if (files == NULL || !vanexa_menu_enabled())
        return NULL;
    // NULL when any selected item is not a regular native file, so one such item removes the entry
    // for the whole selection.
    GPtrArray* paths = vanexa_menu_selection(files, location_of);
    if (paths == NULL)
        return NULL;
    NemoMenuItem* item = nemo_menu_item_new(VANEXA_MENU_NAME, VANEXA_MENU_LABEL, VANEXA_MENU_TIP, VANEXA_MENU_ICON);
    vanexa_menu_attach(G_OBJECT(item), paths);
    return g_list_append(NULL, item);
}

static void vanexa_nemo_menu_provider_init(NemoMenuProviderIface* iface) {
    iface->get_file_items = get_file_items;
}

// The type is registered on the loaded module rather than statically, which is why a
// class_finalize has to exist.
G_DEFINE_DYNAMIC_TYPE_EXTENDED(VanexaNemoMenu, vanexa_nemo_menu, G_TYPE_OBJECT, 0,
                               G_IMPLEMENT_INTERFACE_DYNAMIC(NEMO_TYPE_MENU_PROVIDER, vanexa_nemo_menu_provider_init))

static void vanexa_nemo_menu_class_init(VanexaNemoMenuClass* klass) {
    (void)klass;
}
static void vanexa_nemo_menu_class_finalize(VanexaNemoMenuClass* klass) {
    (void)klass;
}
static void vanexa_nemo_menu_init(VanexaNemoMenu* self) {
    (void)self;
}

static GType module_types[1];

G_MODULE_EXPORT void nemo_module_initialize(GTypeModule* module) {
    vanexa_nemo_menu_register_type(module);
    module_types[0] = vanexa_nemo_menu_get_type();
}

G_MODULE_EXPORT void nemo_module_shutdown(void) {}

G_MODULE_EXPORT void nemo_module_list_types(const GType** types, int* num_types) {
    *types = module_types;
    *num_types = G_N_ELEMENTS(module_types);
}
