import math
import time

import pytest
from kelvra.canopy.ambril import CanopyAmbril
from mcp.server.fastmcp import FastMCP
from mcp.shared.exceptions import McpError

from kelvra.shared.exceptions import NotConfiguredError
from support.mcp_server import answering, canopy_tools, serving


class Recording(CanopyAmbril):
    def call_tool(self, tool_name, arguments):
        return {tool_name: list(arguments.items())}


def test_each_operation_names_its_tool_and_arguments():
    adapter = Recording()
    request = dict(scenario="s", domain="US", params={"a": 1}, job_id=None, export_format="xlsx")
    assert adapter.run(timeout_seconds=30.9, **request) == {
        "beta_canopy_run": [*request.items(), ("timeout_seconds", 30)]
    }
    assert adapter.scenarios() == {"beta_canopy_scenarios": []}
    assert adapter.job_status("j") == {"beta_canopy_job_status": [("job_id", "j")]}
    assert adapter.export(job_id="j") == {"beta_canopy_export": [("job_id", "j")]}
    for timeout in (math.nan, math.inf):
        with pytest.raises((ValueError, OverflowError)):
            adapter.run(timeout_seconds=timeout, **request)


def test_an_answer_is_a_dict_or_none():
    adapter = CanopyAmbril()
    adapter.call_tool = lambda *call: None
    assert adapter.scenarios() is None
    adapter.call_tool = lambda *call: []
    with pytest.raises(TypeError, match="^Expected dict, got list$"):
        adapter.scenarios()


def test_it_reaches_a_server_only_when_given_one():
    with serving(canopy_tools(FastMCP(log_level="CRITICAL"))) as url:
        assert CanopyAmbril(url).job_status("j") == {"job_id": "j", "state": "完成"}
    with pytest.raises(NotConfiguredError):
        CanopyAmbril().job_status("j")


def test_a_server_that_drops_the_answer_fails_the_operation_at_once():
    async def drop(request, send):
        headers = [(b"content-type", b"text/event-stream")]
        await send({"type": "http.response.start", "status": 200, "headers": headers})
        await send({"type": "http.response.body", "body": b": ping\n\n", "more_body": True})
        raise ConnectionResetError("dropped")

    with serving(canopy_tools(FastMCP(log_level="CRITICAL")), answering("tools/call", drop)) as url:
        started = time.monotonic()
        with pytest.raises(McpError, match="closed the stream without answering"):
            CanopyAmbril(url).job_status("j")
        assert time.monotonic() - started < 1
