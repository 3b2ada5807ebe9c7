"""A marketplace skill installed and linked into an agent's tools, and its use reported.

The marketplace is a remote service, reached through `kelvra.skills.marketplace.client`. This
example connects a marketplace of its own in that place: it knows one skill and serves the skill's
zip package over loopback HTTP. The home directory is a temporary one, so nothing of yours changes.

    .venv/bin/python examples/skills_marketplace.py
"""

import io
import os
import tempfile
import threading
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path


def package() -> bytes:
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        archive.writestr("SKILL.md", "# 选品助手\n按类目找出值得做的产品。\n")
        archive.writestr("scripts/run.py", "print('选品')\n")
    return buffer.getvalue()


class PackageServer(ThreadingHTTPServer):
    def __init__(self) -> None:
        body = package()

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self) -> None:
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args: object) -> None:
                pass

        super().__init__(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server_port}/skills/41.zip"


class Marketplace:
    """Our own marketplace: the four calls that `MarketplaceClient` stands for."""

    url = ""
    events: list[str] = []

    def get_by_identifier(self, username, skill_name, share_code=None):
        return {"id": 41, "latest_version": "1.2.0"}

    def get_download_url(self, skill_id, version, share_code=None):
        return self.url

    def record_install(self, skill_id, payload):
        self.events.append(f"installed {skill_id} version {payload['version']}")

    def batch_usage(self, usages):
        self.events += [f"used {usage['identifier']}" for usage in usages]


def main(home: Path) -> None:
    os.environ["HOME"] = str(home)  # before the modules read where the home directory is
    from kelvra.skills.marketplace import client

    client.MarketplaceClient = Marketplace
    from kelvra.skills.marketplace import kestrin, lorrow

    server = PackageServer()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    Marketplace.url = server.url
    try:
        result = kestrin.install_remote_skill("alice@选品助手", skills_dir=str(home / "agent"))
    finally:
        server.shutdown()
        server.server_close()
    data = result["data"]
    print(f"{result['command']}: version {data['version']}")
    print("central store:", sorted(p.name for p in Path(data["central_dir"]).iterdir()))
    for install in data["installs"]:
        linked = Path(install["path"])
        print(
            f"{install['mode']} {linked.relative_to(home)} -> {linked.resolve().relative_to(home)}"
        )

    lorrow.get_reporter().record("alice@选品助手")
    print("\n".join(Marketplace.events))


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as folder:
        main(Path(folder))
