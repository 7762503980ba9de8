#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes a real Firefox profile holding one marker per kind of trace, or checks that Firefox
still opens a cleaned one. Every address stays on 127.0.0.1.

  firefox-profile.py make OUT.tar.xz    run firefox-esr under a fresh HOME, leave traces, pack
                                        the profile and its cache folder (HOME-relative paths)
  firefox-profile.py check HOME         start firefox-esr on the profile under HOME, fail when
                                        it finds a damaged database, a visit left, or lost
                                        bookmarks/login

Markers: VNXHIST (pages, titles, a download), VNXFORM (a typed form value), VNXCOOKIE (a
persistent cookie), VNXSITE (localStorage, IndexedDB, CacheStorage), VNXCACHE (a cached page
body). Only the strings the browser keeps carry them: pages build them at run time, so a page's
own source never holds a marker of another kind.
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tarfile
import tempfile
import time

import local_site
from local_site import DOWNLOAD

PROFILE_NAME = "vnx.default"

PAGES = {
    "/vnxhist-page.html": ("no-store", "<title>VNXHIST page</title><p>history page</p>"),
    "/bookmarked.html": ("no-store", "<title>Kept page</title><p>bookmarked and visited</p>"),
    "/cached.html": ("max-age=86400", "<title>Cache page</title><p>VNXCACHE body</p>"),
    "/site.html": ("no-store", """<title>Site data</title><script>
const m = (k) => "VNX" + k;
document.cookie = "vnxck=" + m("COOKIE") + "; max-age=8640000; path=/";
localStorage.setItem("vnxkey", m("SITE") + "-local");
const open = indexedDB.open("vnxdb", 1);
open.onupgradeneeded = () => open.result.createObjectStore("s");
open.onsuccess = () => {
  const tx = open.result.transaction("s", "readwrite");
  tx.objectStore("s").put(m("SITE") + "-idb", "k");
  tx.oncomplete = async () => {
    const c = await caches.open("vnxcache");
    await c.put("/vnx-cachestorage", new Response(m("SITE") + "-cachestorage"));
    window.vnxDone = true;
  };
};
</script>"""),
    "/form.html": ("no-store", """<title>Form page</title>
<form method="post" action="/submitted.html"><input type="text" name="vnxfield" id="f">
<input type="submit" id="go" value="Send"></form>"""),
    "/submitted.html": ("no-store", "<title>Thanks</title><p>received</p>"),
    "/never-visited.html": ("no-store", "<title>Never</title>"),
}
Site = local_site.site(PAGES.get)


class Marionette:
    """Length-prefixed JSON over TCP: [0, id, command, params] -> [1, id, error, result]."""

    def __init__(self, port, deadline=60):
        end = time.time() + deadline
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=120)
                break
            except OSError:
                if time.time() > end:
                    raise
                time.sleep(0.3)
        self.buf = b""
        self.next_id = 1
        self.read()  # hello

    def read(self):
        while b":" not in self.buf:
            self.buf += self.recv()
        length, rest = self.buf.split(b":", 1)
        while len(rest) < int(length):
            rest += self.recv()
        self.buf = rest[int(length):]
        return json.loads(rest[: int(length)])

    def recv(self):
        data = self.sock.recv(65536)
        if not data:
            raise EOFError("marionette closed the connection")
        return data

    def send(self, command, params=None):
        msg_id = self.next_id
        self.next_id += 1
        data = json.dumps([0, msg_id, command, params or {}]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self.read()
            if reply[0] == 1 and reply[1] == msg_id:
                if reply[2]:
                    raise RuntimeError(f"{command}: {reply[2]}")
                return reply[3]

    def script(self, source, args=(), asynchronous=False):
        command = "WebDriver:ExecuteAsyncScript" if asynchronous else "WebDriver:ExecuteScript"
        return self.send(command, {"script": source, "args": list(args)})["value"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def user_js(marionette_port, download_dir):
    prefs = {
        "marionette.port": marionette_port,
        "network.proxy.type": 0,
        "app.update.auto": False,
        "app.update.enabled": False,
        "app.update.checkInstallTime": False,
        "app.normandy.enabled": False,
        "datareporting.healthreport.uploadEnabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.enabled": False,
        "toolkit.telemetry.unified": False,
        "toolkit.telemetry.server": "http://127.0.0.1:1/",
        "browser.safebrowsing.malware.enabled": False,
        "browser.safebrowsing.phishing.enabled": False,
        "browser.safebrowsing.downloads.enabled": False,
        "browser.safebrowsing.provider.mozilla.updateURL": "",
        "extensions.update.enabled": False,
        "extensions.getAddons.cache.enabled": False,
        "extensions.systemAddon.update.enabled": False,
        "services.settings.server": "http://127.0.0.1:1/",
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "network.dns.disablePrefetch": True,
        "network.prefetch-next": False,
        "network.http.speculative-parallel-limit": 0,
        "browser.newtabpage.enabled": False,
        "browser.startup.page": 0,
        "browser.startup.homepage": "about:blank",
        "browser.shell.checkDefaultBrowser": False,
        "browser.region.network.url": "",
        "browser.search.geoip.url": "",
        "geo.provider.network.url": "",
        "media.gmp-manager.url": "",
        "dom.push.connection.enabled": False,
        "browser.ping-centre.telemetry": False,
        "browser.contentblocking.report.monitor.enabled": False,
        "browser.topsites.contile.enabled": False,
        "browser.newtabpage.activity-stream.feeds.topsites": False,
        "browser.newtabpage.activity-stream.feeds.section.topstories": False,
        "browser.download.folderList": 2,
        "browser.download.dir": download_dir,
        "browser.download.useDownloadDir": True,
        "browser.download.always_ask_before_handling_new_types": False,
        "browser.sessionstore.interval": 1000,
        "signon.rememberSignons": True,
        "privacy.sanitize.sanitizeOnShutdown": False,
    }
    return "".join(f"user_pref({json.dumps(k)}, {json.dumps(v)});\n" for k, v in prefs.items())


def start_firefox(home, port, log):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), MOZ_CRASHREPORTER_DISABLE="1")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.Popen(["firefox-esr", "--headless", "--marionette", "-remote-allow-system-access", "--no-remote", "-P", PROFILE_NAME],
                            env=env, stdout=log, stderr=subprocess.STDOUT)


def profile_dir(home):
    return os.path.join(home, ".config/mozilla/firefox", PROFILE_NAME)


def quit_firefox(client, proc):
    try:
        client.send("Marionette:Quit", {"flags": ["eAttemptQuit"]})
    except (EOFError, OSError, RuntimeError):
        pass
    try:
        proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


CHROME_SETUP = """
const [url1, url2, origin, done] = arguments;
const { PlacesUtils } = ChromeUtils.importESModule("resource://gre/modules/PlacesUtils.sys.mjs");
(async () => {
  await PlacesUtils.bookmarks.insert({ parentGuid: PlacesUtils.bookmarks.toolbarGuid, url: url1, title: "Kept page" });
  await PlacesUtils.bookmarks.insert({ parentGuid: PlacesUtils.bookmarks.toolbarGuid, url: url2, title: "Never visited" });
  await PlacesUtils.keywords.insert({ keyword: "vnxkw", url: url2 });
  const login = Cc["@mozilla.org/login-manager/loginInfo;1"].createInstance(Ci.nsILoginInfo);
  login.init(origin, origin, null, "vnxuser", "vnxpass", "u", "p");
  await Services.logins.addLoginAsync(login);
  done("ok");
})().catch(e => done("error: " + e));
"""

CHROME_CHECK = """
const [url1, url2, origin, done] = arguments;
const { PlacesUtils } = ChromeUtils.importESModule("resource://gre/modules/PlacesUtils.sys.mjs");
(async () => {
  const b1 = await PlacesUtils.bookmarks.fetch({ url: url1 });
  const b2 = await PlacesUtils.bookmarks.fetch({ url: url2 });
  const kw = await PlacesUtils.keywords.fetch("vnxkw");
  const logins = await Services.logins.searchLoginsAsync({ origin });
  const db = await PlacesUtils.promiseDBConnection();
  const visits = (await db.execute("SELECT count(*) AS n FROM moz_historyvisits"))[0].getResultByName("n");
  const integrity = (await db.execute("PRAGMA integrity_check"))[0].getResultByIndex(0);
  done(JSON.stringify({ b1: !!b1, b2: !!b2, keyword: kw ? kw.url.href : null,
                        logins: logins.length, visits, integrity }));
})().catch(e => done("error: " + e));
"""


def wait_for(client, condition, seconds=20):
    local_site.wait_until(lambda: client.script(f"return !!({condition});"), seconds,
                          RuntimeError(f"timed out waiting for {condition}"))


def make(out):
    work = tempfile.mkdtemp(prefix="vnx-ff-")
    home = os.path.join(work, "home")
    root = os.path.join(home, ".config/mozilla/firefox")
    profile = profile_dir(home)
    downloads = os.path.join(work, "downloads")
    os.makedirs(profile)
    os.makedirs(downloads)
    with open(os.path.join(root, "profiles.ini"), "w") as ini:
        ini.write(f"[General]\nStartWithLastProfile=1\nVersion=2\n\n"
                  f"[Profile0]\nName={PROFILE_NAME}\nIsRelative=1\nPath={PROFILE_NAME}\nDefault=1\n")
    port = free_port()
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(user_js(port, downloads))
    site_file = os.path.join(work, "vnxhist-file.html")
    with open(site_file, "w") as f:
        f.write("<!doctype html><meta charset=utf-8><title>VNXHIST file page</title><p>local file</p>")

    server, base = local_site.serve(Site)
    log = open(os.path.join(work, "firefox.log"), "w")
    proc = start_firefox(home, port, log)
    client = Marionette(port)
    try:
        client.send("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
        client.send("WebDriver:Navigate", {"url": "file://" + site_file})
        for page in ("/vnxhist-page.html", "/bookmarked.html", "/cached.html", "/site.html"):
            client.send("WebDriver:Navigate", {"url": base + page})
        wait_for(client, "window.vnxDone")
        client.send("WebDriver:Navigate", {"url": base + "/form.html"})
        field = client.send("WebDriver:FindElement", {"using": "css selector", "value": "#f"})["value"]
        element = list(field.values())[0]
        client.send("WebDriver:ElementSendKeys", {"id": element, "text": "VNXFORM typed"})
        go = list(client.send("WebDriver:FindElement", {"using": "css selector", "value": "#go"})["value"].values())[0]
        client.send("WebDriver:ElementClick", {"id": go})
        wait_for(client, "location.pathname == '/submitted.html' && document.readyState == 'complete'")
        client.script(f"location.href = {json.dumps(base + DOWNLOAD)};")
        end = time.time() + 20
        while not os.path.exists(os.path.join(downloads, "vnxhist-download.bin")) and time.time() < end:
            time.sleep(0.3)
        client.send("Marionette:SetContext", {"value": "chrome"})
        result = client.script(CHROME_SETUP, [base + "/bookmarked.html", base + "/never-visited.html", base],
                               asynchronous=True)
        if result != "ok":
            raise RuntimeError(result)
        client.send("Marionette:SetContext", {"value": "content"})
        time.sleep(3)  # let session restore write its file
    finally:
        quit_firefox(client, proc)
        server.shutdown()
    if not os.path.exists(os.path.join(downloads, "vnxhist-download.bin")):
        raise RuntimeError("the download did not happen")
    strip(home)
    with open(os.path.join(home, "site-base"), "w") as f:
        f.write(base + "\n")
    with tarfile.open(out, "w:xz") as tar:
        tar.add(home, arcname="home")
    shutil.rmtree(work)


# What a profile holds besides traces and kept data: start-up caches, crash and telemetry
# folders, safe-browsing lists, add-on state. Removing them keeps the fixture small; Firefox
# rebuilds each of them.
STRIP = [
    ".cache/mozilla/firefox/{p}/startupCache", ".cache/mozilla/firefox/{p}/safebrowsing",
    ".config/mozilla/firefox/{p}/crashes", ".config/mozilla/firefox/{p}/datareporting",
    ".config/mozilla/firefox/{p}/minidumps", ".config/mozilla/firefox/{p}/saved-telemetry-pings",
    ".config/mozilla/firefox/{p}/security_state", ".config/mozilla/firefox/{p}/gmp-gmpopenh264",
    ".config/mozilla/firefox/{p}/gmp-widevinecdm", ".config/mozilla/firefox/{p}/settings",
    ".config/mozilla/firefox/{p}/features", ".config/mozilla/firefox/{p}/extensions",
    ".config/mozilla/firefox/{p}/extension-store", ".config/mozilla/firefox/{p}/extension-store-menus",
    ".config/mozilla/firefox/Crash Reports", ".config/mozilla/firefox/Pending Pings",
]


def strip(home):
    for rel in STRIP:
        path = os.path.join(home, rel.format(p=PROFILE_NAME))
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)


def check(home):
    base = open(os.path.join(home, "site-base")).read().strip()
    profile = profile_dir(home)
    port = free_port()
    with open(os.path.join(profile, "user.js"), "a") as f:
        f.write(f'user_pref("marionette.port", {port});\n')
    with tempfile.TemporaryFile("w+") as log:
        proc = start_firefox(home, port, log)
        client = Marionette(port)
        try:
            client.send("WebDriver:NewSession", {"capabilities": {}})
            client.send("Marionette:SetContext", {"value": "chrome"})
            result = client.script(CHROME_CHECK, [base + "/bookmarked.html", base + "/never-visited.html", base],
                                   asynchronous=True)
        finally:
            quit_firefox(client, proc)
        log.seek(0)
        output = log.read()
    print(result)
    corrupt = [name for name in os.listdir(profile) if "corrupt" in name.lower()]
    state = json.loads(result) if result.startswith("{") else {}
    problems = []
    if not state:
        problems.append(result)
    if "corrupt" in output.lower() or "malformed" in output.lower():
        problems.append("Firefox reported a damaged database:\n" + output)
    if corrupt:
        problems.append(f"Firefox set damaged files aside: {corrupt}")
    if state and not (state["b1"] and state["b2"] and state["keyword"] and state["logins"] == 1):
        problems.append("bookmarks, keyword or login lost")
    if state and state["visits"] != 0:
        problems.append(f"{state['visits']} visits left in the history")
    if state and state["integrity"] != "ok":
        problems.append("integrity check: " + state["integrity"])
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(os.path.abspath(sys.argv[2]))
    elif len(sys.argv) == 3 and sys.argv[1] == "check":
        sys.exit(check(os.path.abspath(sys.argv[2])))
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
