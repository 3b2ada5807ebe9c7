import asyncio
import json
import math
import socket
import threading
import time

import anyio
import httpx
import pydantic
import pytest
from kelvra.mcp_client.tarnick import (
    RemoteMcpClient,
    RemoteMcpSessionTimeoutError,
    RemoteMcpToolError,
)
from mcp.server.fastmcp import Context, FastMCP
from mcp.server.streamable_http import EventMessage, EventStore
from mcp.shared.exceptions import McpError
from mcp.types import CONNECTION_CLOSED, CallToolResult, TextContent

from support.mcp_server import answering, serving

pytestmark = pytest.mark.anyio

hanging = threading.Event()


@pytest.fixture(scope="module")
def url():
    server = FastMCP(log_level="CRITICAL")

    @server.tool()
    def say(texts: list[str], fail: bool = False) -> CallToolResult:
        content = [TextContent(type="text", text=text) for text in texts]
        return CallToolResult(content=content, isError=fail)

    @server.tool()
    def whoami(context: Context) -> dict:
        return {"key": context.request_context.request.headers.get("X-MCP-API-Key")}

    @server.tool()
    async def hang() -> None:
        hanging.set()
        await asyncio.Event().wait()

    with serving(server) as address:
        yield address


def say(url, *texts, fail=False):
    client = RemoteMcpClient(url, max_response_bytes=10)
    return client.call_tool("say", {"texts": list(texts), "fail": fail})


@pytest.mark.parametrize(
    ("url_text", "options", "message"),
    [
        ("\u3000 ", {"max_response_bytes": 0}, "remote MCP url is required"),
        ("u", {"max_response_bytes": 0, "cleanup_timeout_seconds": 0}, "max_response_bytes must"),
        ("u", {"initialize_timeout_seconds": 0}, "timeout values must be greater than zero"),
        ("u", {"cleanup_timeout_seconds": -1}, "timeout values must be greater than zero"),
        ("u", {"initialize_timeout_seconds": math.nan}, "timeout values must be greater"),
        ("u", {"cleanup_timeout_seconds": -math.nan}, "timeout values must be greater"),
    ],
)
def test_unusable_settings_are_refused(url_text, options, message):
    with pytest.raises(ValueError, match=message):
        RemoteMcpClient(url_text, **options)


@pytest.mark.parametrize("size", [10.0, 10.5, "10", math.nan])
def test_a_size_limit_is_an_integer(size):
    with pytest.raises(TypeError, match="max_response_bytes"):
        RemoteMcpClient("u", max_response_bytes=size)
    assert RemoteMcpClient("u", max_response_bytes=2**70).max_response_bytes == 2**70


async def test_objects_and_arrays_are_decoded(url):
    assert await say(url, ' {"a": 1} ', "ignored") == {"a": 1}
    assert await say(url, '["销量"]') == {"success": True, "data": ["销量"]}


@pytest.mark.parametrize(
    ("texts", "message", "cause"),
    [
        ([], "must contain text content", None),
        ([" ", "{}"], "first content must be non-empty text", None),
        (['["销量"] '], "exceeds configured size limit", None),
        (["null"], "must decode to JSON object", None),
        (["{"], "must decode to JSON object", json.JSONDecodeError),
    ],
)
async def test_unusable_answers_are_value_errors(url, texts, message, cause):
    with pytest.raises(ValueError, match=message) as raised:
        await say(url, *texts)
    assert isinstance(raised.value.__cause__, cause or type(None))


@pytest.mark.parametrize(
    ("texts", "raw_text"), [(["    denied    "], "denied"), ([], None), (["far too long"], None)]
)
async def test_a_tool_error_is_never_a_result(url, texts, raw_text):
    with pytest.raises(RemoteMcpToolError) as raised:
        await say(url, *texts, fail=True)
    assert str(raised.value) == (raw_text or "remote MCP tool returned error result")
    assert raised.value.raw_text == raw_text and raised.value.result.isError


async def test_headers_go_only_to_an_http_client_of_its_own(url):
    headers = {"X-MCP-API-Key": "key"}
    client = RemoteMcpClient(f" {url} ", headers=headers)
    assert client.url == url and client.headers == headers and client.headers is not headers
    assert await client.call_tool("whoami", {}) == {"key": "key"}

    async with httpx.AsyncClient(follow_redirects=False) as lent:
        client = RemoteMcpClient(url, headers=headers, http_client=lent)
        assert await client.call_tool("whoami", {}) == {"key": None}
        assert lent.follow_redirects and not lent.is_closed


async def test_a_refused_connection_arrives_in_an_exception_group():
    with socket.socket() as closed:
        closed.bind(("127.0.0.1", 0))
        with pytest.raises(ExceptionGroup) as raised:
            await say(f"http://127.0.0.1:{closed.getsockname()[1]}/mcp")
    assert raised.group_contains(httpx.ConnectError)


async def never_answer(request, send):
    await asyncio.Event().wait()


@pytest.fixture(params=["silent socket", "SDK server"])
def unready_url(request):
    if request.param == "SDK server":
        with serving(
            FastMCP(log_level="CRITICAL"), answering("initialize", never_answer)
        ) as address:
            yield address
    else:
        with socket.create_server(("127.0.0.1", 0)) as silent:
            yield f"http://127.0.0.1:{silent.getsockname()[1]}/mcp"


async def test_a_server_that_never_answers_times_out(unready_url):
    client = RemoteMcpClient(unready_url, initialize_timeout_seconds=0.1)
    with pytest.raises(RemoteMcpSessionTimeoutError, match="initialization timed out") as raised:
        await client.call_tool("say", {})
    assert isinstance(raised.value.__cause__, TimeoutError)


async def test_a_hanging_cleanup_is_cut_off_without_an_error(url):
    async def stall_goodbye(request):
        if request.method == "DELETE":
            await asyncio.Event().wait()

    async with httpx.AsyncClient(event_hooks={"request": [stall_goodbye]}) as lent:
        client = RemoteMcpClient(url, http_client=lent, cleanup_timeout_seconds=0.1)
        assert await client.call_tool("say", {"texts": ["{}"]}) == {}


async def test_a_cancelled_call_closes_its_session_first(url):
    methods = []

    async def note(request):
        methods.append(request.method)

    async with httpx.AsyncClient(event_hooks={"request": [note]}) as lent:
        before = asyncio.all_tasks()
        task = asyncio.create_task(RemoteMcpClient(url, http_client=lent).call_tool("hang", {}))
        assert await asyncio.to_thread(hanging.wait, 60)
        task.cancel()
        with pytest.raises(asyncio.CancelledError):
            await task
        assert "DELETE" in methods
        assert asyncio.all_tasks() <= before


async def test_a_cancelled_call_outlasts_the_callers_time_out_by_a_moment_only(url):
    # Neither the call nor the goodbye is answered, so closing would take all the time it may.
    cleanup = 60
    seen = []

    async def stall_goodbye(request):
        seen.append(request.method)
        if request.method == "DELETE":
            await asyncio.Event().wait()

    async with httpx.AsyncClient(event_hooks={"request": [stall_goodbye]}) as lent:
        client = RemoteMcpClient(url, http_client=lent, cleanup_timeout_seconds=cleanup)
        started = time.monotonic()
        with pytest.raises(TimeoutError):
            await asyncio.wait_for(client.call_tool("hang", {}), 0.2)
        seen.append("ended")
        assert time.monotonic() - started < cleanup / 4
    assert seen[-2:] == ["DELETE", "ended"]


def breaking(mode):
    """Answers the tool call itself, the way a broken server or a dropped connection would."""

    async def answer(request, send):
        kind, fault = mode.split("-")
        if kind == "status":
            await send({"type": "http.response.start", "status": 202, "headers": []})
            return await send({"type": "http.response.body", "body": b""})
        content_type = b"text/event-stream" if kind == "sse" else b"application/json"
        headers = [(b"content-type", content_type)]
        await send({"type": "http.response.start", "status": 200, "headers": headers})
        other = {"jsonrpc": "2.0", "id": request["id"] + 7, "result": {"content": []}}
        message = {
            "drop": '{"jsonrpc": "2.0", "id"',
            "end": None,
            "otherid": json.dumps(other),
            "unparsable": "{nope",
        }[fault]
        if kind == "sse":
            event = "" if message is None else f"event: message\ndata: {message}"
            message = ": ping\n\n" + event + ("" if fault == "drop" else "\n\n")
        if fault == "drop":
            await send({"type": "http.response.body", "body": message.encode(), "more_body": True})
            raise ConnectionResetError("dropped")  # the server aborts the connection
        await send({"type": "http.response.body", "body": (message or "").encode()})

    return answering("tools/call", answer)


BROKEN = {
    "sse-drop": McpError,
    "sse-end": McpError,
    "sse-otherid": McpError,
    "sse-unparsable": pydantic.ValidationError,
    "json-drop": httpx.RemoteProtocolError,
    "json-end": pydantic.ValidationError,
    "json-otherid": McpError,
    "json-unparsable": pydantic.ValidationError,
    "status-accepted": McpError,
}


@pytest.mark.parametrize("lent", [False, True], ids=["own client", "lent client"])
@pytest.mark.parametrize("mode", BROKEN)
async def test_a_broken_answer_ends_the_call_at_once(mode, lent):
    with serving(FastMCP(log_level="CRITICAL"), breaking(mode)) as address:
        async with httpx.AsyncClient() as http_client:
            client = RemoteMcpClient(address, http_client=http_client if lent else None)
            started = time.monotonic()
            with pytest.raises(BROKEN[mode]) as raised:
                await asyncio.wait_for(client.call_tool("say", {}), 10)
            assert time.monotonic() - started < 1
            assert http_client.event_hooks == {"request": [], "response": []}
    if BROKEN[mode] is McpError:
        assert raised.value.error.code == CONNECTION_CLOSED
        assert str(raised.value) == "remote MCP server closed the stream without answering"


async def test_an_unreadable_event_before_the_answer_does_not_end_the_call():
    async def answer(request, send):
        result = {"content": [{"type": "text", "text": '{"ok": 1}'}]}
        good = json.dumps({"jsonrpc": "2.0", "id": request["id"], "result": result})
        body = f"event: message\ndata: {{nope\n\nevent: message\ndata: {good}\n\n"
        headers = [(b"content-type", b"text/event-stream")]
        await send({"type": "http.response.start", "status": 200, "headers": headers})
        await send({"type": "http.response.body", "body": body.encode()})

    with serving(FastMCP(log_level="CRITICAL"), answering("tools/call", answer)) as address:
        answer = await asyncio.wait_for(RemoteMcpClient(address).call_tool("say", {}), 10)
    assert answer == {"ok": 1}


async def test_only_the_callers_time_out_bounds_a_silent_server(url):
    started = time.monotonic()
    with pytest.raises(TimeoutError):
        await asyncio.wait_for(RemoteMcpClient(url).call_tool("hang", {}), 0.5)
    assert time.monotonic() - started < 3


class Remembered(EventStore):
    """Keeps every event, so that a client may resume a stream that the server closed."""

    def __init__(self):
        self.events = []

    async def store_event(self, stream_id, message):
        self.events.append((stream_id, message))
        return str(len(self.events))

    async def replay_events_after(self, last_event_id, send_callback):
        stream_id = self.events[int(last_event_id) - 1][0]
        for number, (stream, message) in enumerate(self.events, start=1):
            if number > int(last_event_id) and stream == stream_id and message is not None:
                await send_callback(EventMessage(message, str(number)))
        return stream_id


async def test_a_stream_that_the_server_closes_for_resumption_is_resumed():
    server = FastMCP(log_level="CRITICAL", event_store=Remembered(), retry_interval=50)

    @server.tool()
    async def pause(context: Context) -> dict:
        await context.close_sse_stream()
        await anyio.sleep(0.2)
        return {"resumed": True}

    resumptions = []

    async def note(request):
        if "last-event-id" in request.headers:
            resumptions.append(request.method)

    with serving(server) as address:
        async with httpx.AsyncClient(event_hooks={"request": [note]}) as lent:
            client = RemoteMcpClient(address, http_client=lent)
            answer = await asyncio.wait_for(client.call_tool("pause", {}), 10)
    assert answer == {"resumed": True} and resumptions == ["GET"]


async def test_concurrent_calls_on_a_lent_client_are_watched_apart(url):
    async with httpx.AsyncClient() as lent:
        client = RemoteMcpClient(url, http_client=lent)
        texts = [f'{{"n": {n}}}' for n in range(5)]
        answers = await asyncio.gather(*(client.call_tool("say", {"texts": [t]}) for t in texts))
        assert answers == [{"n": n} for n in range(5)]
        assert lent.event_hooks["request"] == []
