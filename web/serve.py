#!/usr/bin/env python3
"""Serves the web build's site on loopback, sending the gzip copy of a file when the browser accepts it.

usage: serve.py SITE_FOLDER PORT [PORT_FILE]   (port 0 takes a free one; PORT_FILE then tells which)
"""
import functools
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gz = path + ".gz"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(gz):
            return super().send_head()
        f = open(gz, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        # The original size, for the page's loading progress (the browser counts bytes after decoding).
        if os.path.isfile(path):
            self.send_header("X-Unpacked-Length", str(os.path.getsize(path)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=site)
    Handler.extensions_map.update(TYPES)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        if len(sys.argv) > 3:
            with open(sys.argv[3], "w") as f:
                f.write(str(server.server_address[1]))
        server.serve_forever()


if __name__ == "__main__":
    main()
