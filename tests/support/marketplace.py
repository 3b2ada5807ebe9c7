"""A fake skills marketplace, and a loopback HTTP server for the packages that it hands out."""

import io
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Marketplace:
    """The marketplace's side of an install or a usage report, as the test sets it up.

    The code under test makes a new client for each call, so what a client is told and what it
    was asked live on its class: `marketplace()` makes a class of its own for each test.
    """

    record: dict | Exception = {"id": 41, "latest_version": "2.0.0"}
    url: str | None = None
    install_error: Exception | None = None
    calls: list = []
    reports: list = []  # the batches of usages, in the order sent

    def get_by_identifier(self, user, skill, share_code=None):
        self.calls.append(("get_by_identifier", user, skill, share_code))
        if isinstance(self.record, Exception):
            raise self.record
        return self.record

    def get_download_url(self, skill_id, version, share_code=None):
        self.calls.append(("get_download_url", skill_id, version, share_code))
        return self.url

    def record_install(self, skill_id, payload):
        self.calls.append(("record_install", skill_id, payload))
        if self.install_error:
            raise self.install_error

    def batch_usage(self, usages):
        self.reports.append(usages)


def marketplace(**setup) -> type[Marketplace]:
    """A marketplace with calls of its own, set up with `setup`."""
    return type("Marketplace", (Marketplace,), {"calls": [], "reports": [], **setup})


def archive(files: dict[str, bytes]) -> bytes:
    """A skill package: a zip archive of these files."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as package:
        for name, content in files.items():
            package.writestr(name, content)
    return buffer.getvalue()


class Downloads:
    """A loopback HTTP server that answers each path with a status and a body."""

    def __init__(self):
        self.routes: dict[str, tuple[int, bytes, dict[str, str]]] = {}
        self.trickles: dict[str, float] = {}
        self.slow_heads: dict[str, float] = {}
        self.requests: list[str] = []
        downloads = self

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self):
                downloads.requests.append(self.path)
                if self.path in downloads.slow_heads:  # a head that never ends
                    head = b"HTTP/1.1 200 OK\r\nX-Padding: " + b"x" * 60_000
                    return self.send_slowly(head, downloads.slow_heads[self.path])
                status, body, headers = downloads.routes.get(self.path, (404, b"", {}))
                self.send_response(status)
                for name, value in headers.items():
                    self.send_header(name, value)
                pause = downloads.trickles.get(self.path)
                if pause is None:
                    self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if pause is None:
                    self.wfile.write(body)
                else:  # unannounced
                    self.send_slowly(body, pause)

            def send_slowly(self, data, pause):
                try:  # a byte at a time, until the client gives up
                    for byte in data:
                        self.wfile.write(bytes([byte]))
                        self.wfile.flush()
                        time.sleep(pause)
                except (BrokenPipeError, ConnectionResetError):
                    pass

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.base = f"http://127.0.0.1:{self.server.server_port}"
        self.thread = threading.Thread(target=self.server.serve_forever, args=(0.05,), daemon=True)
        self.thread.start()

    def serve(self, path: str, body: bytes, status: int = 200, **headers: str) -> str:
        self.routes[path] = (status, body, headers)
        return self.base + path

    def trickle(self, path: str, body: bytes, pause: float) -> str:
        """Sends the body without its length, one byte after each pause."""
        self.trickles[path] = pause
        return self.serve(path, body)

    def trickle_head(self, path: str, pause: float) -> str:
        """Sends a status line and headers that never end, one byte after each pause."""
        self.slow_heads[path] = pause
        return self.base + path

    def close(self):
        self.server.shutdown()
        self.server.server_close()
