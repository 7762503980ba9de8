// SPDX-License-Identifier: GPL-3.0-or-later
// The "Vanexa it" entry of Thunar (thunarx-3).
#include "VanexaMenu.h"

#include <thunarx/thunarx.h>

// Makes Thunar show the "Vanexa it" entry when every selected item is a regular local file.
// thunar_extension_initialize first checks the extension interface version. Only when it matches
// does it register the type on the plugin and record the GType. thunar_extension_list_types then
// reports that type. On each right-click, get_file_menu_items hands the selection to the shared
// code, which yields paths that activating the item passes to vanexa.
typedef struct {
    GObject parent_instance;
} VanexaThunarMenu;
typedef struct {
    GObjectClass parent_class;
} VanexaThunarMenuClass;

static GFile* location_of(gpointer info) {
    return thunarx_file_info_get_location(THUNARX_FILE_INFO(info));
}

static GList* get_file_menu_items(ThunarxMenuProvider* provider, GtkWidget* window, GList* files) {
    (void)provider;
    (void)window;
    if (files == NULL || !vanexa_menu_enabled())
        return NULL;
    GPtrArray* paths = vanexa_menu_selection(files, location_of);
    if (paths == NULL)
        return NULL;
    ThunarxMenuItem* item =
        thunarx_menu_item_new(VANEXA_MENU_NAME, VANEXA_MENU_LABEL, VANEXA_MENU_TIP, VANEXA_MENU_ICON);
    vanexa_menu_attach(G_OBJECT(item), paths);
    return g_list_append(NULL, item);
}

static void vanexa_thunar_menu_provider_init(ThunarxMenuProviderIface* iface) {
    iface->get_file_menu_items = get_file_menu_items;
}

THUNARX_DEFINE_TYPE_WITH_CODE(VanexaThunarMenu, vanexa_thunar_menu, G_TYPE_OBJECT,
                              THUNARX_IMPLEMENT_INTERFACE(THUNARX_TYPE_MENU_PROVIDER, vanexa_thunar_menu_provider_init))

static void vanexa_thunar_menu_class_init(VanexaThunarMenuClass* klass) {
    (void)klass;
}
static void vanexa_thunar_menu_init(VanexaThunarMenu* self) {
    (void)self;
}

static GType module_types[1];

G_MODULE_EXPORT void thunar_extension_initialize(ThunarxProviderPlugin* plugin) {
    // A Thunar whose extension interface is older than the one this was built for refuses it.
    const gchar* mismatch = thunarx_check_version(THUNARX_MAJOR_VERSION, THUNARX_MINOR_VERSION, THUNARX_MICRO_VERSION);
    // The returned text says why. Nothing is registered, so module_types[0] keeps its zero.
    if (mismatch != NULL) {
        g_warning("Vanexa it: %s", mismatch);
        return;
    }
    vanexa_thunar_menu_register_type(plugin);
    module_types[0] = vanexa_thunar_menu_get_type();
}

G_MODULE_EXPORT void thunar_extension_shutdown(void) {}

// Reports one type, or none when initialization refused the version and left module_types[0] at
// zero.
G_MODULE_EXPORT void thunar_extension_list_types(const GType** types, gint* n_types) {
    *types = module_types;
    *n_types = module_types[0] != 0 ? 1 : 0;
}
