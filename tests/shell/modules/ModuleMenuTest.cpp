// SPDX-License-Identifier: GPL-3.0-or-later
// One built file-manager module, loaded as its file manager loads it (its entry points through a
// GTypeModule), asked for the menu of a selection and activated: the entry shows only for local
// regular files while rcm.cfg has it on, and starts vanexa with exactly the selected paths.
// Built once per file manager: VANEXA_TEST_<MANAGER> says which.
#include "../ShellTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <gmodule.h>

#if defined(VANEXA_TEST_NAUTILUS)
#include <nautilus-extension.h>
// Each module's tests carry its name, so ctest tells them apart.
#define FM_SUITE NautilusModuleMenuTest
// FM_PREFIX is prepended to the module's entry point names: initialize, list_types and shutdown.
#define FM_PREFIX "nautilus_module_"
#define FM_FILE_INFO_TYPE NAUTILUS_TYPE_FILE_INFO
#define FM_MENU_PROVIDER_TYPE NAUTILUS_TYPE_MENU_PROVIDER
using FileInfoIface = NautilusFileInfoInterface;
// Finds the menu provider interface on the object's class and calls its file-items hook;
// Nautilus's hook takes only the file list, while the other managers also take a window argument.
GList* FileItems(GObject* provider, GList* files) {
    auto* iface = static_cast<NautilusMenuProviderInterface*>(
        g_type_interface_peek(G_OBJECT_GET_CLASS(provider), NAUTILUS_TYPE_MENU_PROVIDER));
    return iface->get_file_items(NAUTILUS_MENU_PROVIDER(provider), files);
}
#elif defined(VANEXA_TEST_CAJA)
#include <libcaja-extension/caja-extension-types.h>
#include <libcaja-extension/caja-file-info.h>
#include <libcaja-extension/caja-menu-provider.h>
#include <libcaja-extension/caja-menu.h>
// Each module's tests carry its name, so ctest tells them apart.
#define FM_SUITE CajaModuleMenuTest
#define FM_PREFIX "caja_module_"
#define FM_FILE_INFO_TYPE CAJA_TYPE_FILE_INFO
#define FM_MENU_PROVIDER_TYPE CAJA_TYPE_MENU_PROVIDER
using FileInfoIface = CajaFileInfoIface;
GList* FileItems(GObject* provider, GList* files) {
    auto* iface = static_cast<CajaMenuProviderIface*>(
        g_type_interface_peek(G_OBJECT_GET_CLASS(provider), CAJA_TYPE_MENU_PROVIDER));
    // The window argument is null here, so the module must not depend on it.
    return iface->get_file_items(CAJA_MENU_PROVIDER(provider), nullptr, files);
}
#elif defined(VANEXA_TEST_NEMO)
#include <libnemo-extension/nemo-extension-types.h>
#include <libnemo-extension/nemo-file-info.h>
#include <libnemo-extension/nemo-menu-provider.h>
#include <libnemo-extension/nemo-menu.h>
// Each module's tests carry its name, so ctest tells them apart.
#define FM_SUITE NemoModuleMenuTest
#define FM_PREFIX "nemo_module_"
#define FM_FILE_INFO_TYPE NEMO_TYPE_FILE_INFO
#define FM_MENU_PROVIDER_TYPE NEMO_TYPE_MENU_PROVIDER
using FileInfoIface = NemoFileInfoInterface;
GList* FileItems(GObject* provider, GList* files) {
    auto* iface = static_cast<NemoMenuProviderInterface*>(
        g_type_interface_peek(G_OBJECT_GET_CLASS(provider), NEMO_TYPE_MENU_PROVIDER));
    return iface->get_file_items(NEMO_MENU_PROVIDER(provider), nullptr, files);
}
#elif defined(VANEXA_TEST_THUNAR)
// Some thunarx headers lack C linkage declarations of their own.
extern "C" {
#include <thunarx/thunarx.h>
}
// Each module's tests carry its name, so ctest tells them apart.
#define FM_SUITE ThunarModuleMenuTest
#define FM_PREFIX "thunar_extension_"
#define FM_FILE_INFO_TYPE THUNARX_TYPE_FILE_INFO
#define FM_MENU_PROVIDER_TYPE THUNARX_TYPE_MENU_PROVIDER
using FileInfoIface = ThunarxFileInfoIface;
GList* FileItems(GObject* provider, GList* files) {
    auto* iface = static_cast<ThunarxMenuProviderIface*>(
        g_type_interface_peek(G_OBJECT_GET_CLASS(provider), THUNARX_TYPE_MENU_PROVIDER));
    // Thunar's hook is named get_file_menu_items and also gets a null window.
    return iface->get_file_menu_items(THUNARX_MENU_PROVIDER(provider), nullptr, files);
}
#else
#error "VANEXA_TEST_<MANAGER> not set"
#endif

namespace {

using Strings = std::vector<std::string>;

// A file info that only knows its location: all a module may ask of it.
struct FakeInfo {
    // The GObject parent must be the first member so GObject casts of a FakeInfo pointer work.
    GObject parent;
    // An owned reference, set by Items right after g_object_new and released in finalize.
    GFile* location;
};
struct FakeInfoClass {
    GObjectClass parent;
};

GType fake_info_get_type();
void fake_info_file_info_init(FileInfoIface* iface) {
    // A captureless generic lambda converts to the interface's function pointer, its parameter
    // type deduced from it; each call returns a new reference and keeps the info's own one.
    iface->get_location = [](auto* info) -> GFile* {
        return G_FILE(g_object_ref(reinterpret_cast<FakeInfo*>(info)->location));
    };
}
// Registers FakeInfo as a type implementing the file manager's file info interface, so the
// module's casts and interface lookups accept it.
G_DEFINE_TYPE_WITH_CODE(FakeInfo, fake_info, G_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(FM_FILE_INFO_TYPE, fake_info_file_info_init))
void fake_info_init(FakeInfo* self) {
    self->location = nullptr;
}
void fake_info_class_init(FakeInfoClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = [](GObject* object) {
        // Drops the location reference before chaining up to the parent's finalize.
        g_clear_object(&reinterpret_cast<FakeInfo*>(object)->location);
        G_OBJECT_CLASS(fake_info_parent_class)->finalize(object);
    };
}

// The module's entry points, loaded the way the file manager does: a GTypeModule whose load()
// opens the file and calls the initialiser with itself (for Thunar, as its provider plugin).
struct TestModule {
    GTypeModule parent;
};
struct TestModuleClass {
    GTypeModuleClass parent;
};
GType test_module_get_type();
// The module handle, opened on the first load and never closed.
GModule* g_opened = nullptr;
// Why loading failed, shown by SetUp when no provider type was found.
std::string g_loadError;
// Stays zero until SetUpTestSuite has checked what list_types gave.
GType g_providerType = 0;
// The module's shutdown entry point, called once when the suite ends.
gpointer g_shutdown = nullptr;

#if defined(VANEXA_TEST_THUNAR)
// For Thunar the GTypeModule also serves as the provider plugin; each hook forwards to the
// matching g_type_module call so the extension's types are registered against this module, which
// always reports itself resident.
void test_module_plugin_init(ThunarxProviderPluginIface* iface) {
    iface->get_resident = [](const ThunarxProviderPlugin*) -> gboolean { return TRUE; };
    iface->set_resident = [](ThunarxProviderPlugin*, gboolean) {};
    iface->register_type = [](ThunarxProviderPlugin* plugin, GType parent, const gchar* name, const GTypeInfo* info,
                              GTypeFlags flags) {
        return g_type_module_register_type(G_TYPE_MODULE(plugin), parent, name, info, flags);
    };
    iface->add_interface = [](ThunarxProviderPlugin* plugin, GType type, GType iface_type, const GInterfaceInfo* info) {
        g_type_module_add_interface(G_TYPE_MODULE(plugin), type, iface_type, info);
    };
    iface->register_enum = [](ThunarxProviderPlugin* plugin, const gchar* name, const GEnumValue* values) {
        return g_type_module_register_enum(G_TYPE_MODULE(plugin), name, values);
    };
    iface->register_flags = [](ThunarxProviderPlugin* plugin, const gchar* name, const GFlagsValue* values) {
        return g_type_module_register_flags(G_TYPE_MODULE(plugin), name, values);
    };
}
G_DEFINE_TYPE_WITH_CODE(TestModule, test_module, G_TYPE_TYPE_MODULE,
                        G_IMPLEMENT_INTERFACE(THUNARX_TYPE_PROVIDER_PLUGIN, test_module_plugin_init))
#else
G_DEFINE_TYPE(TestModule, test_module, G_TYPE_TYPE_MODULE)
#endif

void test_module_init(TestModule*) {}
void test_module_class_init(TestModuleClass* klass) {
    G_TYPE_MODULE_CLASS(klass)->load = [](GTypeModule* module) -> gboolean {
        if (g_opened == nullptr)
            g_opened = g_module_open(VANEXA_MODULE_PATH, G_MODULE_BIND_LOCAL);
        if (g_opened == nullptr) {
            g_loadError = g_module_error();
            return FALSE;
        }
        gpointer initialize = nullptr;
        if (!g_module_symbol(g_opened, FM_PREFIX "initialize", &initialize)) {
            g_loadError = g_module_error();
            return FALSE;
        }
        // The initialiser gets the module itself and registers its types against it.
        reinterpret_cast<void (*)(GTypeModule*)>(initialize)(module);
        return TRUE;
    };
    // A no-op unload keeps the library and its registered types.
    G_TYPE_MODULE_CLASS(klass)->unload = [](GTypeModule*) {}; // kept in memory, as the file managers do
}

class FM_SUITE : public ::testing::Test {
protected:
    void SetUp() override {
        // HOME points into the temp dir and the XDG variables are unset, so the module's data
        // folder resolves to home/.local/share/vanexa, where the rcm.cfg test writes.
        env.Set("HOME", dir.File("home"));
        env.Set("XDG_CONFIG_HOME", std::nullopt);
        env.Set("XDG_DATA_HOME", std::nullopt);
        env.Set("VANEXA_MENU_PROGRAM", program);
        // The script writes each argument followed by a NUL into a .tmp file, then renames it onto
        // the record, so Received never reads half a record; no argument can hold a NUL, so any
        // name comes back intact.
        WriteBytes(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done >\"" + record +
                                ".tmp\" && mv \"" + record + ".tmp\" \"" + record + "\"\n");
        std::filesystem::permissions(program, std::filesystem::perms(0755));
        // A newline, a "%F" field code, non-UTF-8 bytes and a leading dash check that paths reach
        // the program unchanged.
        for (const std::string name : {"report.pdf", "new\nline %F", "caf\xe9 \xff", "-vnxa"}) {
            WriteBytes(dir.File("sel/" + name), "data");
            files.push_back(dir.File("sel/" + name));
        }
        std::filesystem::create_directories(dir.File("sel/folder"));

        // Every test fails here, with the reason, when SetUpTestSuite found no provider type.
        ASSERT_NE(g_providerType, 0u) << "the module did not load: " << g_loadError;
        provider = G_OBJECT(g_object_new(g_providerType, nullptr));
    }

    // Loaded once per process, as a file manager does: a type cannot be registered twice.
    static void SetUpTestSuite() {
        GTypeModule* module = G_TYPE_MODULE(g_object_new(test_module_get_type(), nullptr));
        // The first use calls load; on failure g_providerType stays zero and g_loadError holds
        // why.
        if (!g_type_module_use(module))
            return;
        gpointer listTypes = nullptr;
        if (!g_module_symbol(g_opened, FM_PREFIX "list_types", &listTypes) ||
            !g_module_symbol(g_opened, FM_PREFIX "shutdown", &g_shutdown)) {
            g_loadError = g_module_error();
            return;
        }
        const GType* types = nullptr;
        int count = 0;
        reinterpret_cast<void (*)(const GType**, int*)>(listTypes)(&types, &count);
        // The module must list exactly one type, an object implementing the menu provider
        // interface.
        if (count != 1 || !g_type_is_a(types[0], G_TYPE_OBJECT) || !g_type_is_a(types[0], FM_MENU_PROVIDER_TYPE)) {
            g_loadError = "list_types gave " + std::to_string(count) + " types, not one menu provider";
            return;
        }
        g_providerType = types[0];
    }

    static void TearDownTestSuite() {
        if (g_shutdown)
            reinterpret_cast<void (*)()>(g_shutdown)();
    }

    void TearDown() override { g_clear_object(&provider); }

    // The menu items the module gives for `paths`; each is unreferenced by the caller.
    std::vector<GObject*> Items(const Strings& paths) {
        // Makes a fresh fake info per path, hands the list to the module, then drops the list's
        // references; the returned items' references pass to the caller.
        GList* infos = nullptr;
        for (const std::string& path : paths) {
            auto* info = reinterpret_cast<FakeInfo*>(g_object_new(fake_info_get_type(), nullptr));
            info->location = g_file_new_for_path(path.c_str());
            infos = g_list_append(infos, info);
        }
        GList* items = FileItems(provider, infos);
        g_list_free_full(infos, g_object_unref);
        std::vector<GObject*> out;
        for (GList* at = items; at != nullptr; at = at->next)
            out.push_back(G_OBJECT(at->data));
        // Frees only the list nodes; the item references stay with the returned vector.
        g_list_free(items);
        return out;
    }

    static std::string Label(GObject* item) {
        gchar* label = nullptr;
        // The label property comes back as a copy that must be freed; a null label becomes an
        // empty string.
        g_object_get(item, "label", &label, nullptr);
        std::string text = label ? label : "";
        g_free(label);
        return text;
    }

    // What the stand-in vanexa received; nullopt when it did not start within `tenths` / 10 s.
    std::optional<Strings> Received(int tenths = 200) {
        // Polls every 100 ms while the record is missing: the default 200 waits up to 20 s,
        // Received(20) up to 2 s.
        for (int i = 0; i < tenths && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::optional<std::string> bytes = ReadBytes(record);
        if (!bytes)
            return std::nullopt;
        // Removes the record so a later call waits for a new run.
        std::filesystem::remove(record);
        Strings argv;
        std::size_t pos = 0;
        // Splits on NULs; since each argument ends with one, no empty string is added after the
        // last.
        for (std::size_t nul = bytes->find('\0'); nul != std::string::npos; nul = bytes->find('\0', pos)) {
            argv.push_back(bytes->substr(pos, nul - pos));
            pos = nul + 1;
        }
        return argv;
    }

    TempDir dir;
    EnvOverride env;
    std::string program = dir.File("stand-in vanexa");
    std::string record = dir.File("argv.bin");
    Strings files;
    GObject* provider = nullptr;
};

TEST_F(FM_SUITE, TheEntryStartsVanexaWithExactlyTheSelectedFiles) {
    const std::vector<GObject*> items = Items(files);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Label(items[0]), "Vanexa it");
    // Activation starts the program without waiting for it, so Received polls for the record.
    g_signal_emit_by_name(items[0], "activate");
    Strings want;
    for (const std::string& path : files) {
        // Each path gets its own "-vnxa" before it: four files give eight arguments.
        want.push_back("-vnxa");
        want.push_back(path);
    }
    EXPECT_EQ(Received(), want);
    g_object_unref(items[0]);
}

TEST_F(FM_SUITE, TheEntryFollowsRcmCfgOnEveryRequest) {
    const std::string settings = dir.File("home/.local/share/vanexa/rcm.cfg");
    // rcm.cfg is rewritten before each request, so the module must read it every time; first line
    // "0" hides the entry, and an empty file gives the defaults, which show it.
    for (const auto& [content, shown] : std::vector<std::pair<std::string, bool>>{
             {"0\r\n2", false}, {"1\r\n2", true}, {"0\r\n0", false}, {"", true}}) {
        WriteBytes(settings, content);
        const std::vector<GObject*> items = Items(files);
        EXPECT_EQ(items.size(), shown ? 1u : 0u) << "rcm.cfg holding \"" << content << "\"";
        for (GObject* item : items)
            g_object_unref(item);
    }
}

TEST_F(FM_SUITE, NoEntryUnlessEverySelectedItemIsALocalRegularFile) {
    // A link counts as not a regular file even when its target is one; the folder, the link and
    // the missing path each hide the entry for the whole selection.
    std::filesystem::create_symlink(files[0], dir.File("sel/link"));
    for (const std::string& other : {dir.File("sel/folder"), dir.File("sel/link"), dir.File("sel/gone")}) {
        Strings selection = files;
        selection.push_back(other);
        EXPECT_TRUE(Items(selection).empty()) << other;
    }
    // With no items nothing could be activated; a 2 s poll checks that no record appeared.
    EXPECT_FALSE(Received(20)) << "nothing was started";
}

} // namespace
