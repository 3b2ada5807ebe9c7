"""Calling the tools of a remote MCP server: directly, and through an adapter of operations.

`RemoteMcpClient` opens a session over streamable HTTP, calls one tool and decodes its answer;
`CanopyAmbril` maps the Canopy operations onto such tools, for blocking callers. The remote server
here is a fake of our own with two Canopy tools, on loopback.

    .venv/bin/python examples/remote_mcp.py
"""

import asyncio
import sys
from pathlib import Path

from mcp.server.fastmcp import FastMCP

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))

from kelvra.canopy.ambril import CanopyAmbril  # noqa: E402
from kelvra.mcp_client.tarnick import RemoteMcpClient, RemoteMcpToolError  # noqa: E402

from support.mcp_server import serving  # noqa: E402


def fake_canopy() -> FastMCP:
    server = FastMCP(log_level="CRITICAL")

    @server.tool()
    def beta_canopy_scenarios() -> dict:
        return {"success": True, "data": ["product", "reviews"]}

    @server.tool()
    def beta_canopy_job_status(job_id: str) -> dict:
        if job_id != "job-1":
            raise ValueError(f"未知任务 {job_id}")
        return {"success": True, "data": {"job_id": job_id, "state": "完成"}}

    return server


async def direct(url: str) -> None:
    client = RemoteMcpClient(url, headers={"X-MCP-API-Key": "example-key"})
    print("scenarios:", (await client.call_tool("beta_canopy_scenarios", {}))["data"])
    try:
        await client.call_tool("beta_canopy_job_status", {"job_id": "job-9"})
    except RemoteMcpToolError as error:
        print("refused:", error)


def main() -> None:
    with serving(fake_canopy()) as url:
        asyncio.run(direct(url))
        print("status:", CanopyAmbril(url).job_status("job-1")["data"])


if __name__ == "__main__":
    main()
