"""A real MCP server on loopback."""

import contextlib
import json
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


def answering(method: str, answer: Callable) -> Callable:
    """A `wrap` for `serving` that hands each POST of a JSON-RPC request of this method to
    `answer(request, send)`, with the request decoded; everything else reaches the server."""

    def wrap(app):
        async def intercepting(scope, receive, send):
            if scope["type"] != "http":
                return await app(scope, receive, send)
            received = [await receive()]
            while received[-1].get("more_body"):
                received.append(await receive())
            body = b"".join(message.get("body", b"") for message in received)
            request = json.loads(body) if body.startswith(b"{") else {}
            if request.get("method") == method:
                return await answer(request, send)

            async def replay():
                return received.pop(0) if received else await receive()

            await app(scope, replay, send)

        return intercepting

    return wrap


def canopy_tools(server: FastMCP) -> FastMCP:
    """Gives the server the four Canopy tools, each answering with what it was asked."""

    @server.tool()
    def beta_canopy_scenarios() -> dict:
        return {"scenarios": [{"scenario": "s", "domains": ["US"]}]}

    @server.tool()
    def beta_canopy_run(
        scenario: str,
        domain: str,
        params: dict,
        job_id: str | None,
        export_format: str,
        timeout_seconds: int,
    ) -> dict:
        return {"scenario": scenario, "domain": domain, "params": params, "job_id": job_id or "j1"}

    @server.tool()
    def beta_canopy_job_status(job_id: str) -> dict:
        return {"job_id": job_id, "state": "完成"}

    @server.tool()
    def beta_canopy_export(job_id: str) -> dict:
        return {"job_id": job_id, "path": f"/exports/{job_id}.xlsx"}

    return server
