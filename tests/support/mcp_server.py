"""A real MCP server on loopback."""

import contextlib
import socket
import threading
from collections.abc import Iterator

import uvicorn
from mcp.server.fastmcp import FastMCP


@contextlib.contextmanager
def serving(server: FastMCP) -> Iterator[str]:
    """Serves over streamable HTTP in a thread, and yields the endpoint's URL."""
    config = uvicorn.Config(
        server.streamable_http_app(), log_level="critical", timeout_graceful_shutdown=1
    )
    http = uvicorn.Server(config)
    with socket.create_server(("127.0.0.1", 0)) as listener:
        url = f"http://127.0.0.1:{listener.getsockname()[1]}/mcp"
        thread = threading.Thread(target=http.run, args=([listener],))
        thread.start()
        try:
            yield url
        finally:
            http.should_exit = True
            thread.join()
