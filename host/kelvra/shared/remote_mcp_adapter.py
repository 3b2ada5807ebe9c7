"""Blocking calls to the tools of a remote MCP server."""

from typing import Any

import anyio

from kelvra.mcp_client.tarnick import RemoteMcpClient
from kelvra.shared.exceptions import NotConfiguredError


class RemoteMcpAdapter:
    """Base of the adapters that map operations onto remote tools. Not for use inside a loop."""

    def __init__(self, url: str | None = None, *, headers: dict[str, str] | None = None) -> None:
        self._client = None if url is None else RemoteMcpClient(url, headers=headers)

    def call_tool(self, tool_name: str, arguments: dict[str, Any]) -> dict[str, Any]:
        if self._client is None:
            raise NotConfiguredError("未配置远端 MCP 服务地址")
        return anyio.run(self._client.call_tool, tool_name, arguments)
