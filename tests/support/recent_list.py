# SPDX-License-Identifier: GPL-3.0-or-later
# Writes (add PATH...) or reads (list) the recent-files list through GTK itself, as a GTK program
# would: run with XDG_DATA_HOME pointing at a test folder.
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, GLib
mode = sys.argv[1]
manager = Gtk.RecentManager.get_default()
if mode == "add":
    uris = [GLib.filename_to_uri(p) for p in sys.argv[2:]]
    for uri in uris:
        data = Gtk.RecentData()
        data.mime_type = "application/octet-stream"
        data.app_name = "vanexa-test"
        data.app_exec = "vanexa-test %u"
        manager.add_full(uri, data)
    list_path = os.path.join(GLib.get_user_data_dir(), "recently-used.xbel")
    loop = GLib.MainLoop()
    def written():
        try:
            text = open(list_path).read()
        except OSError:
            return True
        if all('href="%s"' % u in text for u in uris):
            loop.quit()
            return False
        return True
    GLib.timeout_add(100, written)
    GLib.timeout_add_seconds(20, loop.quit)
    loop.run()
else:
    for item in manager.get_items():
        print(GLib.filename_from_uri(item.get_uri())[0])
