// SPDX-License-Identifier: GPL-3.0-or-later
// What the file managers' "Vanexa it" modules share: whether the entry is switched on, the
// selection as exact local paths, and the start of vanexa with them in batches the kernel accepts.
#pragma once

#include <gio/gio.h>

G_BEGIN_DECLS

#define VANEXA_MENU_NAME "Vanexa::VanexaIt"
#define VANEXA_MENU_LABEL "Vanexa it"
#define VANEXA_MENU_TIP "Shred the selected files with Vanexa"
#define VANEXA_MENU_ICON "io.github.vanexa.Vanexa"

// Whether the user has the entry switched on: line 1 of rcm.cfg is not exactly "0". rcm.cfg is
// looked for in the folder VanexaTracker names, else in the data folder, as a right-click run
// does. Read anew on every call, so "Disable" hides the entry at once. A missing or unreadable
// file counts as on, the program's default (the run then reports what is wrong).
gboolean vanexa_menu_enabled(void);

// The local paths of `locations` (GFile*), byte for byte, when every one is a regular file on a
// local file system (a link is not followed). NULL for an empty list or when any one is something
// else. The caller owns the array (g_ptr_array_unref).
GPtrArray* vanexa_menu_local_files(GList* locations);

// The same for a file manager's list of file infos, each turned into its GFile (transfer full) by
// `location_of`.
GPtrArray* vanexa_menu_selection(GList* infos, GFile* (*location_of)(gpointer info));

// How many bytes one start of vanexa may give its arguments (strings and their pointers): half of
// what the kernel accepts for arguments and environment together, less this process's environment,
// which the started program inherits.
gsize vanexa_menu_argument_budget(void);

// The argument vectors that start `program` for `paths`: each is `program`, then "-vnxa" and one
// path, and so on, the paths in their order; every path is in exactly one vector, and the strings
// and pointers of a vector take at most `budget` bytes unless one path alone is more. An array of
// GStrv owned by the caller (g_ptr_array_unref); empty when `paths` is.
GPtrArray* vanexa_menu_batches(const char* program, const GPtrArray* paths, gsize budget);

// The vanexa program the entry starts: its installed path. VANEXA_MENU_PROGRAM, when it holds an
// absolute path, names another one (the checks start a build tree's program this way).
const char* vanexa_menu_program(void);

// Starts `program` once per batch of `paths` (see vanexa_menu_batches), without a shell and without
// waiting for it. FALSE with `error` set when a start fails; the batches before it run then.
gboolean vanexa_menu_spawn(const char* program, const GPtrArray* paths, gsize budget, GError** error);

// Makes `item` (a file manager's menu item, whose "activate" signal takes no argument of its own)
// start vanexa for `paths` when picked; the item takes `paths` over.
void vanexa_menu_attach(GObject* item, GPtrArray* paths);

G_END_DECLS
