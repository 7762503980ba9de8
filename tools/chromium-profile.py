#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes real Chromium profiles holding one marker per kind of trace, looks for the markers, or
checks that Chromium still opens a cleaned profile. Every address stays on 127.0.0.1; Chromium
runs headless, driven through its DevTools protocol over a pipe.

  chromium-profile.py make OUT.tar.xz   run chromium under a fresh HOME, leave traces in Default
                                        and "Profile 1", pack both with their cache folders
                                        (HOME-relative paths)
  chromium-profile.py markers HOME      print "MARKER<TAB>FILE" for every marker found in any file
                                        under HOME: raw, UTF-16, and in LevelDB tables' Snappy
                                        blocks
  chromium-profile.py check HOME        start chromium on each cleaned profile under HOME: fail on
                                        a corruption message, a visit left, lost bookmarks,
                                        password or preference, or a profile reset

Markers: VNXHIST (pages, titles, a download), VNXFORM (typed form values), VNXCOOKIE (a persistent
cookie), VNXSITE (localStorage, IndexedDB, Cache Storage), VNXCACHE (a cached page body). Pages
build them at run time, so a page's own source never holds a marker of another kind; the
bookmarked pages, the saved password's site and the kept preference hold none.
"""
import hashlib
import json
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import zlib

import local_site
from local_site import DOWNLOAD

PROFILES = ["Default", "Profile 1"]
MARKERS = ["VNXHIST", "VNXFORM", "VNXCOOKIE", "VNXSITE", "VNXCACHE"]
LANGUAGES = "eo,en-US,en"  # the changed preference: Esperanto first

PAGES = {
    "/hist.html": ("no-store", """<title>Visit</title><script>
document.title = "VNX" + "HIST page";
history.replaceState(null, "", "/" + "vnx" + "hist-" + "VNX" + "HIST.html");
</script>"""),
    "/bookmarked.html": ("no-store", "<title>Kept page</title><p>bookmarked and visited</p>"),
    "/cached.html": ("max-age=86400", "<title>Cache page</title><p>VNXCACHE body</p>"),
    "/site.html": ("no-store", """<title>Site data</title><script>
const m = (k) => "VNX" + k;
document.cookie = m("COOKIE") + "=kept-by-name; max-age=8640000; path=/";
localStorage.setItem("vnxkey", m("SITE") + "-local");
sessionStorage.setItem("vnxkey", m("SITE") + "-session");
const open = indexedDB.open("vnxdb", 1);
open.onupgradeneeded = () => open.result.createObjectStore("s");
open.onsuccess = () => {
  const tx = open.result.transaction("s", "readwrite");
  tx.objectStore("s").put(m("SITE") + "-idb", "k");
  tx.oncomplete = async () => {
    const c = await caches.open("store1");
    await c.put("/vnx-cachestorage", new Response(m("SITE") + "-cachestorage"));
    window.vnxDone = true;
  };
};
</script>"""),
    "/form.html": ("no-store", """<title>Form page</title>
<form method="post" action="/submitted.html">
<input type="text" name="vnxfield" id="f" autocomplete="on">
<input type="text" name="vnxcity" id="g" autocomplete="on">
<input type="submit" id="go" value="Send"></form>"""),
    "/submitted.html": ("no-store", "<title>Thanks</title><p>received</p>"),
    "/login.html": ("no-store", "<title>Sign in</title><p>sign in</p>"),
}
# Every page's icon: a 1x1 PNG, so Favicons maps the pages visited (and the bookmarked one) to it.
def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


ICON = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)) +
        png_chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00\xff")) + png_chunk(b"IEND", b""))


# The pages visited as "/vnxhist-..." are the history page under the name it gave itself.
Site = local_site.site(lambda path: PAGES.get(path, PAGES["/hist.html"] if path.startswith("/vnxhist-") else None),
                       prefix="<!doctype html><meta charset=utf-8><link rel=icon href=/icon.png>",
                       files={"/icon.png": ("image/png", ICON)})


class Chromium:
    """A headless Chromium on one profile, its DevTools protocol on fds 3 and 4 (NUL-ended JSON)."""

    def __init__(self, home, profile, log):
        self.home = home
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8")
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        args = [shutil.which("chromium") or "chromium", "--headless", "--remote-debugging-pipe",
                "--user-data-dir=" + os.path.join(home, ".config/chromium"),
                "--profile-directory=" + profile, "--password-store=basic", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-breakpad", "--metrics-recording-only", "--enable-logging=stderr",
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        def child_fds():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        # The other descriptors are closed after preexec_fn has run: 3 and 4 are kept.
        self.proc = subprocess.Popen(args, env=env, stdout=log, stderr=log, pass_fds=(3, 4),
                                     preexec_fn=child_fds, close_fds=True)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buf = b""
        self.next_id = 1
        self.events = []
        self.session = None

    def read(self):
        while b"\0" not in self.buf:
            data = os.read(self.from_child, 1 << 16)
            if not data:
                raise EOFError("chromium closed its DevTools pipe")
            self.buf += data
        msg, self.buf = self.buf.split(b"\0", 1)
        return json.loads(msg)

    def send(self, method, params=None, session=True):
        msg_id = self.next_id
        self.next_id += 1
        msg = {"id": msg_id, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_child, json.dumps(msg).encode() + b"\0")
        while True:
            reply = self.read()
            if reply.get("id") == msg_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def open_tab(self, url="about:blank"):
        target = self.send("Target.createTarget", {"url": url}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")
        return target

    def evaluate(self, expression, await_promise=True):
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": await_promise,
                                                "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url, settle=0.5):
        self.send("Page.navigate", {"url": url})
        self.wait_for(lambda: self.evaluate("document.readyState") == "complete")
        time.sleep(settle)

    def wait_for(self, condition, deadline=30):
        local_site.wait_until(condition, deadline, TimeoutError("condition not met in time"), RuntimeError)

    def type_into(self, selector, text):
        self.evaluate(f"document.querySelector({json.dumps(selector)}).focus()")
        for ch in text:
            self.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": ch})
            self.send("Input.dispatchKeyEvent", {"type": "keyUp"})

    def click(self, selector):
        box = self.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": box[0], "y": box[1], "button": "left",
                                                   "clickCount": 1})

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (EOFError, RuntimeError, OSError):
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.to_child)
        os.close(self.from_child)


def user_data(home):
    return os.path.join(home, ".config/chromium")


def bookmarks_json(base):
    def entry(ident, name, url):
        return {"date_added": "13300000000000000", "date_last_used": "0", "guid": f"00000000-0000-4000-8000-00000000000{ident}",
                "id": str(ident), "name": name, "type": "url", "url": url}
    folder = lambda ident, name, children: {"children": children, "date_added": "13300000000000000",
                                            "date_modified": "0", "guid": f"00000000-0000-4000-9000-00000000000{ident}",
                                            "id": str(ident), "name": name, "type": "folder"}
    return {"roots": {"bookmark_bar": folder(1, "Bookmarks bar", [entry(4, "Kept page", base + "/bookmarked.html"),
                                                                   entry(5, "Kept site", "https://example.org/")]),
                      "other": folder(2, "Other bookmarks", []), "synced": folder(3, "Mobile bookmarks", [])},
            "version": 1}


def encrypt_basic(plain):
    """A password as Chromium stores it with --password-store=basic: "v10", AES-128-CBC."""
    from cryptography.hazmat.primitives import padding
    from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
    key = hashlib.pbkdf2_hmac("sha1", b"peanuts", b"saltysalt", 1, 16)
    padder = padding.PKCS7(128).padder()
    data = padder.update(plain.encode()) + padder.finalize()
    encryptor = Cipher(algorithms.AES(key), modes.CBC(b" " * 16)).encryptor()
    return b"v10" + encryptor.update(data) + encryptor.finalize()


def add_password(profile_dir, base):
    """A saved login row, in the columns this Chromium's Login Data has."""
    db = sqlite3.connect(os.path.join(profile_dir, "Login Data"))
    columns = {row[1]: row for row in db.execute("PRAGMA table_info(logins)")}
    values = {"origin_url": base + "/login.html", "action_url": base + "/login.html", "username_element": "user",
              "username_value": "kept-user", "password_element": "pass", "password_value": encrypt_basic("kept-secret"),
              "signon_realm": base + "/", "date_created": 13300000000000000, "blacklisted_by_user": 0, "scheme": 0,
              "password_type": 0, "times_used": 1, "date_last_used": 13300000000000000,
              "date_password_modified": 13300000000000000}
    row = {}
    for name, info in columns.items():
        if name in values:
            row[name] = values[name]
        elif info[3] and info[4] is None and not info[5]:  # NOT NULL without default
            row[name] = b"" if "BLOB" in (info[2] or "").upper() else 0
    names = ", ".join(f'"{n}"' for n in row)
    db.execute(f"INSERT INTO logins ({names}) VALUES ({', '.join('?' * len(row))})", list(row.values()))
    db.commit()
    db.close()


def set_languages(profile_dir):
    path = os.path.join(profile_dir, "Preferences")
    with open(path) as f:
        prefs = json.load(f)
    prefs.setdefault("intl", {})["accept_languages"] = LANGUAGES
    prefs["intl"]["selected_languages"] = LANGUAGES
    with open(path, "w") as f:
        json.dump(prefs, f)


def leave_traces(browser, base, downloads, profile):
    browser.open_tab()
    browser.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads}, session=False)
    browser.navigate(base + "/hist.html")
    browser.navigate(base + "/bookmarked.html")
    browser.navigate(base + "/cached.html")
    browser.navigate(base + "/cached.html")
    browser.navigate(base + "/site.html")
    browser.wait_for(lambda: browser.evaluate("window.vnxDone === true"))
    browser.navigate(base + "/form.html")
    browser.type_into("#f", "VNXFORM-" + profile.replace(" ", ""))
    browser.type_into("#g", "VNXFORMcity")
    browser.click("#go")
    browser.wait_for(lambda: browser.evaluate("document.title") == "Thanks")
    time.sleep(1)
    browser.navigate(base + "/bookmarked.html")
    browser.evaluate(f"(() => {{ const a = document.createElement('a'); a.href = {json.dumps(base + DOWNLOAD)};"
                     " document.body.append(a); a.click(); })()")
    target = os.path.join(downloads, "vnxhist-download.bin")
    browser.wait_for(lambda: os.path.exists(target))
    time.sleep(2)  # the history service writes the download's row


def make(out):
    work = tempfile.mkdtemp(prefix="vnx-chromium-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    server, base = local_site.serve(Site)
    log = open(os.path.join(work, "chromium.log"), "w")
    try:
        for profile in PROFILES:
            profile_dir = os.path.join(user_data(home), profile)
            os.makedirs(profile_dir, exist_ok=True)
            with open(os.path.join(profile_dir, "Bookmarks"), "w") as f:
                json.dump(bookmarks_json(base), f, indent=3)
            downloads = os.path.join(home, "Downloads")
            os.makedirs(downloads, exist_ok=True)
            browser = Chromium(home, profile, log)
            leave_traces(browser, base, downloads, profile)
            browser.close()
            add_password(profile_dir, base)
            set_languages(profile_dir)
        shutil.rmtree(os.path.join(home, "Downloads"))
    finally:
        server.shutdown()
        log.close()
    with tarfile.open(out, "w:xz") as tar:
        tar.add(home, arcname="home")
    found = markers(home)
    print(f"made {out}; markers: " + ", ".join(f"{m} in {sum(1 for k, _ in found if k == m)} files" for m in MARKERS))
    shutil.rmtree(work)


# --- looking for markers -------------------------------------------------------------------


def snappy_decompress(data):
    """Snappy's raw format: a varint length, then literals and back-references."""
    length, shift, pos = 0, 0, 0
    while True:
        byte = data[pos]
        pos += 1
        length |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            break
    out = bytearray()
    while pos < len(data):
        tag = data[pos]
        pos += 1
        kind = tag & 3
        if kind == 0:
            size = tag >> 2
            if size >= 60:
                extra = size - 59
                size = int.from_bytes(data[pos:pos + extra], "little")
                pos += extra
            size += 1
            out += data[pos:pos + size]
            pos += size
            continue
        if kind == 1:
            size = ((tag >> 2) & 7) + 4
            offset = ((tag >> 5) << 8) | data[pos]
            pos += 1
        elif kind == 2:
            size = (tag >> 2) + 1
            offset = int.from_bytes(data[pos:pos + 2], "little")
            pos += 2
        else:
            size = (tag >> 2) + 1
            offset = int.from_bytes(data[pos:pos + 4], "little")
            pos += 4
        if offset == 0 or offset > len(out):
            raise ValueError("bad snappy offset")
        for _ in range(size):
            out.append(out[-offset])
    if len(out) != length:
        raise ValueError("bad snappy length")
    return bytes(out)


def varint(data, pos):
    value, shift = 0, 0
    while True:
        byte = data[pos]
        pos += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, pos


def leveldb_blocks(data):
    """Every block of a LevelDB table file, decompressed: found through its index block."""
    if len(data) < 48 or data[-8:] != struct.pack("<Q", 0xDB4775248B80FB57):
        return []
    footer = data[-48:]
    _, pos = varint(footer, 0)
    _, pos = varint(footer, pos)
    index_offset, pos = varint(footer, pos)
    index_size, pos = varint(footer, pos)

    def block(offset, size):
        raw = data[offset:offset + size]
        return snappy_decompress(raw) if data[offset + size] == 1 else raw

    blocks = []
    index = block(index_offset, index_size)
    restarts = struct.unpack("<I", index[-4:])[0]
    end = len(index) - 4 - 4 * restarts
    pos, key = 0, b""
    while pos < end:
        shared, pos = varint(index, pos)
        unshared, pos = varint(index, pos)
        value_len, pos = varint(index, pos)
        key = key[:shared] + index[pos:pos + unshared]
        pos += unshared
        value = index[pos:pos + value_len]
        pos += value_len
        offset, vpos = varint(value, 0)
        size, _ = varint(value, vpos)
        blocks.append(block(offset, size))
    return blocks


def holds(data, marker):
    text = marker.encode()
    return text in data or marker.encode("utf-16-le") in data or marker.lower().encode() in data


def markers(home):
    found = []
    for folder, _, files in os.walk(home):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            with open(path, "rb") as f:
                data = f.read()
            views = [data]
            if name.endswith(".ldb") or name.endswith(".sst"):
                try:
                    views += leveldb_blocks(data)
                except (ValueError, IndexError, struct.error):
                    views.append(b"")
            for marker in MARKERS:
                if any(holds(view, marker) for view in views):
                    found.append((marker, os.path.relpath(path, home)))
    return found


# --- checking a cleaned profile ------------------------------------------------------------


BAD_LOG = ("corrupt", "Corrupt", "SQLITE_CORRUPT", "database disk image is malformed", "Failed to open",
           "reset", "Reset", "recovery", "Recovery")


def check(home):
    problems = []
    log_path = os.path.join(home, "..", "chromium-check.log")
    for profile in PROFILES:
        profile_dir = os.path.join(user_data(home), profile)
        with open(os.path.join(profile_dir, "Bookmarks")) as f:
            before = json.load(f)
        with open(log_path, "w") as log:
            browser = Chromium(home, profile, log)
            try:
                browser.open_tab("chrome://bookmarks/")
                browser.wait_for(lambda: browser.evaluate("typeof chrome.bookmarks") == "object")
                tree = browser.evaluate("chrome.bookmarks.getTree()")
                languages = browser.evaluate("navigator.languages")
            finally:
                browser.close()
        with open(log_path) as f:
            lines = [line.rstrip() for line in f if any(word in line for word in BAD_LOG)]
        problems += [f"{profile}: chromium said: {line}" for line in lines]

        urls = []

        def walk(node):
            if node.get("url"):
                urls.append(node["url"])
            for child in node.get("children", []):
                walk(child)
        for node in tree:
            walk(node)
        wanted = sorted(n["url"] for n in before["roots"]["bookmark_bar"]["children"])
        if sorted(urls) != wanted:
            problems.append(f"{profile}: bookmarks {sorted(urls)}, expected {wanted}")
        if not languages or languages[0] != "eo":
            problems.append(f"{profile}: languages {languages}: the changed preference is gone (profile reset?)")

        history = sqlite3.connect(f"file:{os.path.join(profile_dir, 'History')}?mode=ro", uri=True)
        visits = history.execute("SELECT COUNT(*) FROM visits").fetchone()[0]
        pages = history.execute("SELECT COUNT(*) FROM urls").fetchone()[0]
        downloads = history.execute("SELECT COUNT(*) FROM downloads").fetchone()[0]
        history.close()
        if visits or pages or downloads:
            problems.append(f"{profile}: history left: {visits} visits, {pages} pages, {downloads} downloads")
        logins = sqlite3.connect(f"file:{os.path.join(profile_dir, 'Login Data')}?mode=ro", uri=True)
        users = [row[0] for row in logins.execute("SELECT username_value FROM logins")]
        logins.close()
        if users != ["kept-user"]:
            problems.append(f"{profile}: saved logins {users}, expected the one kept")
        with open(os.path.join(profile_dir, "Preferences")) as f:
            prefs = json.load(f)
        if prefs.get("intl", {}).get("accept_languages") != LANGUAGES:
            problems.append(f"{profile}: the changed preference was lost")
        print(f"  {profile}: opened; bookmarks {len(urls)}, languages {languages[:1] if languages else None}, "
              f"visits {visits}, logins {len(users)}")
    for problem in problems:
        print("FAIL: " + problem)
    return 1 if problems else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(os.path.abspath(sys.argv[2]))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "markers":
        for marker, path in markers(sys.argv[2]):
            print(f"{marker}\t{path}")
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "check":
        return check(os.path.abspath(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
