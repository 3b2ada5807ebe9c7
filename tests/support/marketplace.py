"""A fake skills marketplace, and a loopback HTTP server for the packages that it hands out."""

import datetime
import io
import ipaddress
import ssl
import threading
import time
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID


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


def self_signed(directory: Path) -> tuple[Path, Path]:
    """A certificate for 127.0.0.1 that vouches for itself, and its key, as PEM files."""
    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.UTC)
    certificate = (
        x509.CertificateBuilder()
        .subject_name(name)
        .issuer_name(name)
        .public_key(key.public_key())
        .serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(hours=1))
        .not_valid_after(now + datetime.timedelta(hours=1))
        .add_extension(
            x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
            critical=False,
        )
        .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
        .sign(key, hashes.SHA256())
    )
    certificate_file, key_file = directory / "certificate.pem", directory / "key.pem"
    certificate_file.write_bytes(certificate.public_bytes(serialization.Encoding.PEM))
    key_file.write_bytes(
        key.private_bytes(
            serialization.Encoding.PEM,
            serialization.PrivateFormat.PKCS8,
            serialization.NoEncryption(),
        )
    )
    return certificate_file, key_file


class Downloads:
    """A loopback HTTP server that answers each path with a status and a body; over TLS when
    given a certificate and its key."""

    def __init__(self, certificate: tuple[Path, Path] | None = None):
        self.routes: dict[str, tuple[int, bytes, dict[str, str]]] = {}
        self.trickles: dict[str, float] = {}
        self.slow_heads: dict[str, float] = {}
        self.requests: list[str] = []
        self.hung_up: list[str] = []  # the paths whose client went while they were being sent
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
                except OSError:  # TLS errors included
                    downloads.hung_up.append(self.path)

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        scheme = "http"
        if certificate:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(*certificate)
            self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
            scheme = "https"
        self.base = f"{scheme}://127.0.0.1:{self.server.server_port}"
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
