// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entry of GNOME Files (libnautilus-extension 4).
#include "VanexaMenu.h"

#include <nautilus-extension.h>

// Makes GNOME Files show the "Vanexa it" entry when every selected item is a regular local file.
// nautilus_module_initialize registers the dynamic type and records its GType, which
// nautilus_module_list_types then hands back. GNOME Files calls get_file_items on each
// right-click. In this interface version it gets no window argument. The shared code turns the
// file infos into paths and ties them to the item, and activating the item starts vanexa on them.
typedef struct {
    GObject parent_instance;
} VanexaNautilusMenu;
typedef struct {
    GObjectClass parent_class;
} VanexaNautilusMenuClass;

static GFile* location_of(gpointer info) {
    return nautilus_file_info_get_location(NAUTILUS_FILE_INFO(info));
}

static GList* get_file_items(NautilusMenuProvider* provider, GList* files) {
    (void)provider;
    if (files == NULL || !vanexa_menu_enabled())
        return NULL;
    // NULL when any item is not a regular native file: one such item removes the entry for the
    // whole selection.
    GPtrArray* paths = vanexa_menu_selection(files, location_of);
    if (paths == NULL)
        return NULL;
    NautilusMenuItem* item =
        nautilus_menu_item_new(VANEXA_MENU_NAME, VANEXA_MENU_LABEL, VANEXA_MENU_TIP, VANEXA_MENU_ICON);
    vanexa_menu_attach(G_OBJECT(item), paths);
    return g_list_append(NULL, item);
}

static void vanexa_nautilus_menu_provider_init(NautilusMenuProviderInterface* iface) {
    iface->get_file_items = get_file_items;
}

// The type is registered on the loaded module, so a class_finalize is required alongside
// class_init.
G_DEFINE_DYNAMIC_TYPE_EXTENDED(VanexaNautilusMenu, vanexa_nautilus_menu, G_TYPE_OBJECT, 0,
                               G_IMPLEMENT_INTERFACE_DYNAMIC(NAUTILUS_TYPE_MENU_PROVIDER,
                                                             vanexa_nautilus_menu_provider_init))

static void vanexa_nautilus_menu_class_init(VanexaNautilusMenuClass* klass) {
    (void)klass;
}
static void vanexa_nautilus_menu_class_finalize(VanexaNautilusMenuClass* klass) {
    (void)klass;
}
static void vanexa_nautilus_menu_init(VanexaNautilusMenu* self) {
    (void)self;
}

static GType module_types[1];

G_MODULE_EXPORT void nautilus_module_initialize(GTypeModule* module) {
    vanexa_nautilus_menu_register_type(module);
    module_types[0] = vanexa_nautilus_menu_get_type();
}

G_MODULE_EXPORT void nautilus_module_shutdown(void) {}

G_MODULE_EXPORT void nautilus_module_list_types(const GType** types, int* num_types) {
    *types = module_types;
    *num_types = G_N_ELEMENTS(module_types);
}
