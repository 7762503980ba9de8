// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the "Vanexa it" modules that every file manager shares.
#include "VanexaMenu.h"

#include <string.h>
#include <unistd.h> // sysconf(_SC_ARG_MAX): GLib has no word for the kernel's argument limit

#ifndef VANEXA_PROGRAM_PATH
#define VANEXA_PROGRAM_PATH "/usr/bin/vanexa"
#endif

#define VANEXA_PATHS_KEY "vanexa-paths"

// Only this much of rcm.cfg or VanexaTracker is looked at: their first line is short.
enum { kLineLimit = 8192 };

// $<xdg_variable>/vanexa when the variable holds an absolute path (the XDG rules ignore a relative
// one), else ~/<fallback>/vanexa; NULL without a home folder. Read anew each time: a file manager
// runs for days, and the tests change the environment.
static char* user_folder(const char* xdg_variable, const char* fallback) {
    const char* xdg = g_getenv(xdg_variable);
    if (xdg != NULL && xdg[0] == '/')
        return g_build_filename(xdg, "vanexa", NULL);
    const char* home = g_getenv("HOME");
    if (home == NULL || home[0] == '\0')
        home = g_get_home_dir();
    if (home == NULL || home[0] == '\0')
        return NULL;
    return g_build_filename(home, fallback, "vanexa", NULL);
}

// The first line of the regular file at `path` (a line ends at LF or CR), never through a link and
// never from a FIFO, and its length (it may hold a NUL); NULL when there is no such file or it
// cannot be read.
static char* first_line(const char* path, gsize* line_length) {
    GFile* file = g_file_new_for_path(path);
    char* line = NULL;
    if (g_file_query_file_type(file, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, NULL) == G_FILE_TYPE_REGULAR) {
        GFileInputStream* stream = g_file_read(file, NULL, NULL);
        if (stream != NULL) {
            char buffer[kLineLimit];
            gsize length = 0;
            if (g_input_stream_read_all(G_INPUT_STREAM(stream), buffer, sizeof buffer, &length, NULL, NULL)) {
                gsize end = 0;
                while (end < length && buffer[end] != '\r' && buffer[end] != '\n')
                    ++end;
                line = g_malloc(end + 1);
                memcpy(line, buffer, end);
                line[end] = '\0';
                *line_length = end;
            }
            g_object_unref(stream);
        }
    }
    g_object_unref(file);
    return line;
}

gboolean vanexa_menu_enabled(void) {
    // The folder a right-click run reads its settings from: the one VanexaTracker names, else the
    // data folder (a fresh account has no tracker yet).
    char* folder = NULL;
    char* config = user_folder("XDG_CONFIG_HOME", ".config");
    if (config != NULL) {
        char* tracker = g_build_filename(config, "VanexaTracker", NULL);
        gsize length = 0;
        folder = first_line(tracker, &length);
        if (folder != NULL && strlen(folder) != length) { // a NUL cannot be part of a path
            g_free(folder);
            folder = NULL;
        }
        g_free(tracker);
        g_free(config);
    }
    if (folder == NULL || folder[0] == '\0') {
        g_free(folder);
        folder = user_folder("XDG_DATA_HOME", ".local/share");
    }
    if (folder == NULL)
        return TRUE;
    char* settings = g_build_filename(folder, "rcm.cfg", NULL);
    gsize length = 0;
    char* line = first_line(settings, &length);
    const gboolean enabled = line == NULL || length != 1 || line[0] != '0';
    g_free(line);
    g_free(settings);
    g_free(folder);
    return enabled;
}

GPtrArray* vanexa_menu_local_files(GList* locations) {
    if (locations == NULL)
        return NULL;
    GPtrArray* paths = g_ptr_array_new_with_free_func(g_free);
    for (GList* at = locations; at != NULL; at = at->next) {
        GFile* location = G_FILE(at->data);
        // g_file_get_path gives the name's own bytes whatever they are; a native file has one.
        char* path = g_file_is_native(location) ? g_file_get_path(location) : NULL;
        if (path == NULL ||
            g_file_query_file_type(location, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, NULL) != G_FILE_TYPE_REGULAR) {
            g_free(path);
            g_ptr_array_unref(paths);
            return NULL;
        }
        g_ptr_array_add(paths, path);
    }
    return paths;
}

GPtrArray* vanexa_menu_selection(GList* infos, GFile* (*location_of)(gpointer info)) {
    GList* locations = NULL;
    for (GList* at = infos; at != NULL; at = at->next)
        locations = g_list_prepend(locations, location_of(at->data));
    locations = g_list_reverse(locations);
    GPtrArray* paths = vanexa_menu_local_files(locations);
    g_list_free_full(locations, g_object_unref);
    return paths;
}

// What one argument costs the kernel: its bytes, the terminating NUL and its pointer.
static gsize argument_cost(const char* argument) {
    return strlen(argument) + 1 + sizeof(char*);
}

gsize vanexa_menu_argument_budget(void) {
    // Linux takes a quarter of the stack limit (2 MiB by default) for arguments and environment
    // together, and at least 128 KiB. Half of it leaves room for what the kernel adds itself.
    long limit = sysconf(_SC_ARG_MAX);
    if (limit < 128 * 1024)
        limit = 128 * 1024;
    if (limit > 8 * 1024 * 1024)
        limit = 8 * 1024 * 1024;
    gsize environment = sizeof(char*); // the terminating NULL
    char** variables = g_get_environ();
    for (char** at = variables; *at != NULL; ++at)
        environment += argument_cost(*at);
    g_strfreev(variables);
    const gsize half = (gsize)limit / 2;
    // A floor for an environment so large that nothing would be left: a start may then fail, and
    // says so, rather than never being tried.
    return environment + 16 * 1024 < half ? half - environment : 16 * 1024;
}

GPtrArray* vanexa_menu_batches(const char* program, const GPtrArray* paths, gsize budget) {
    GPtrArray* batches = g_ptr_array_new_with_free_func((GDestroyNotify)g_strfreev);
    const gsize fixed = argument_cost(program) + sizeof(char*); // the program and the closing NULL
    GPtrArray* current = NULL;
    gsize used = 0;
    for (guint i = 0; i < paths->len; ++i) {
        const char* path = g_ptr_array_index(paths, i);
        const gsize cost = argument_cost("-vnxa") + argument_cost(path);
        if (current != NULL && used + cost > budget) {
            g_ptr_array_add(current, NULL);
            g_ptr_array_add(batches, g_ptr_array_free(current, FALSE));
            current = NULL;
        }
        if (current == NULL) {
            current = g_ptr_array_new();
            g_ptr_array_add(current, g_strdup(program));
            used = fixed;
        }
        g_ptr_array_add(current, g_strdup("-vnxa"));
        g_ptr_array_add(current, g_strdup(path));
        used += cost;
    }
    if (current != NULL) {
        g_ptr_array_add(current, NULL);
        g_ptr_array_add(batches, g_ptr_array_free(current, FALSE));
    }
    return batches;
}

const char* vanexa_menu_program(void) {
    const char* program = g_getenv("VANEXA_MENU_PROGRAM");
    return program != NULL && program[0] == '/' ? program : VANEXA_PROGRAM_PATH;
}

gboolean vanexa_menu_spawn(const char* program, const GPtrArray* paths, gsize budget, GError** error) {
    GPtrArray* batches = vanexa_menu_batches(program, paths, budget);
    gboolean started = TRUE;
    for (guint i = 0; i < batches->len && started; ++i) {
        // No shell, no search path: the words reach vanexa as they are. GLib reaps the child.
        started = g_spawn_async(NULL, g_ptr_array_index(batches, i), NULL, G_SPAWN_DEFAULT, NULL, NULL, NULL, error);
    }
    g_ptr_array_unref(batches);
    return started;
}

// The file manager shows nothing of what a module prints: a failed start is told on the desktop
// too, through the file manager's own application where it has one.
static void tell_failure(const GError* error) {
    g_warning("Vanexa it: %s", error->message);
    GApplication* application = g_application_get_default();
    if (application == NULL)
        return;
    GNotification* notification = g_notification_new(VANEXA_MENU_LABEL);
    char* body = g_strdup_printf("Vanexa could not be started: %s", error->message);
    g_notification_set_body(notification, body);
    g_application_send_notification(application, "vanexa-it-failed", notification);
    g_free(body);
    g_object_unref(notification);
}

static void on_activate(GObject* item, gpointer data) {
    (void)data;
    const GPtrArray* paths = g_object_get_data(item, VANEXA_PATHS_KEY);
    if (paths == NULL)
        return;
    GError* error = NULL;
    if (!vanexa_menu_spawn(vanexa_menu_program(), paths, vanexa_menu_argument_budget(), &error)) {
        tell_failure(error);
        g_error_free(error);
    }
}

void vanexa_menu_attach(GObject* item, GPtrArray* paths) {
    g_object_set_data_full(item, VANEXA_PATHS_KEY, paths, (GDestroyNotify)g_ptr_array_unref);
    g_signal_connect(item, "activate", G_CALLBACK(on_activate), NULL);
}
