"""The remote MCP client under a caller's time-out, against the time-out itself.

A server busy with one event of 256 MB answers neither the call nor, for a while, the goodbye: a
call cancelled by its caller's time-out must still end a moment after it.
"""

import asyncio
import subprocess
import sys
import textwrap
import time

from kelvra.mcp_client.tarnick import RemoteMcpClient
from measure import Report

EVENT_BYTES = 256 << 20
TIME_OUT = 1.0
RUNS = 3

SERVER = """
    import socket, sys, uvicorn
    from mcp.server.fastmcp import FastMCP

    server = FastMCP(log_level="CRITICAL")

    @server.tool()
    def huge() -> str:
        return "x" * int(sys.argv[1])

    listener = socket.create_server(("127.0.0.1", 0))
    print(f"http://127.0.0.1:{listener.getsockname()[1]}/mcp", flush=True)
    uvicorn.Server(uvicorn.Config(server.streamable_http_app(), log_level="critical")).run(
        [listener]
    )
"""


async def cancelled_call(url):
    client = RemoteMcpClient(url)
    started = time.perf_counter()
    try:
        await asyncio.wait_for(client.call_tool("huge", {}), TIME_OUT)
    except TimeoutError:
        return time.perf_counter() - started
    raise AssertionError("the call ended before its time-out")


def one_run():
    """On a server of its own, which stays busy long after the call is given up."""
    command = [sys.executable, "-c", textwrap.dedent(SERVER), str(EVENT_BYTES)]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    try:
        return asyncio.run(cancelled_call(server.stdout.readline().strip()))
    finally:
        server.kill()
        server.wait()


def main():
    with Report("The remote MCP client") as report:
        elapsed = min(one_run() for _ in range(RUNS))
        label = f"a call given up after {TIME_OUT:g} s on an event of {EVENT_BYTES >> 20} MB"
        report.ratio(label, elapsed, TIME_OUT, at_most=1.25)


if __name__ == "__main__":
    main()
