# SPDX-License-Identifier: GPL-3.0-or-later
"""The local test site of the browser-profile tools (firefox-profile.py, chromium-profile.py):
pages served on 127.0.0.1 only, a download, and the wait for a page to reach a state while a
browser drives it."""
import http.server
import threading
import time

DOWNLOAD = "/vnxhist-download.bin"


def site(page_for, prefix="<!doctype html><meta charset=utf-8>", files=None):
    """A request handler: DOWNLOAD as an attachment, each of `files` ({path: (content type, bytes)})
    as it is, and the page `page_for(path)` gives as (Cache-Control, HTML after `prefix`); 404 for
    a path it gives None for. A POST's body is read and dropped."""
    files = files or {}

    class Site(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def reply(self):
            path = self.path.split("?")[0]
            page = None if path == DOWNLOAD or path in files else page_for(path)
            if path == DOWNLOAD:
                body = b"download body\n"
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Disposition", 'attachment; filename="vnxhist-download.bin"')
                self.send_header("Cache-Control", "no-store")
            elif path in files:
                kind, body = files[path]
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Cache-Control", "no-store")
            elif page is not None:
                cache, text = page
                body = (prefix + text).encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Cache-Control", cache)
            else:
                body = b""
                self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            self.reply()

        def do_POST(self):
            self.rfile.read(int(self.headers.get("Content-Length", "0")))
            self.reply()

    return Site


def serve(handler):
    """Serves `handler` on a free port of 127.0.0.1 from a daemon thread; returns the server (to
    shut down) and its base URL."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def wait_until(condition, seconds, failure, passing=()):
    """Asks `condition()` every 0.2 s until it is true; raises `failure` once `seconds` have passed.
    An exception of the kinds in `passing` (a page between documents) counts as not yet."""
    end = time.time() + seconds
    while time.time() < end:
        try:
            if condition():
                return
        except passing:
            pass
        time.sleep(0.2)
    raise failure
