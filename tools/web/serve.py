#!/usr/bin/env python3
"""Serves the page's folder on the loopback address and prints where to open it.

usage: serve.py SITE_FOLDER [PORT]      (PORT 0 picks a free one; default 8080)
A plain static server: any static host serves the folder as well (see the README).
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly while it downloads only when it comes as application/wasm.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    port = int(argv[2]) if len(argv) > 2 else 8080
    handler = functools.partial(Handler, directory=argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print("Serving MIRELOCK at http://127.0.0.1:%d/  (Ctrl+C to stop)" % server.server_port,
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
