"""A real MCP server on loopback."""

import contextlib
import socket
import threading
from collections.abc import Callable, Iterator

import uvicorn
from mcp.server.fastmcp import FastMCP


@contextlib.contextmanager
def serving(server: FastMCP, wrap: Callable | None = None) -> Iterator[str]:
    """Serves over streamable HTTP in a thread, and yields the endpoint's URL.

    `wrap` may put an ASGI middleware of the test's own around the server's app.
    """
    app = server.streamable_http_app()
    config = uvicorn.Config(
        wrap(app) if wrap else app, log_level="critical", timeout_graceful_shutdown=1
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
