import functools
import inspect
import json
import sys
import types
from typing import Any

import pytest
from kelvra.google_trends.ruvell import GoogleTrendsModuleNotReadyError, GoogleTrendsRuvell
from kelvra.google_trends.stavrel import (
    GoogleTrendsCollectionReconciler,
    GoogleTrendsCollectionSubmitter,
)
from mcp.server.fastmcp import FastMCP
from mcp.shared.memory import create_connected_server_and_client_session

from kelvra.google_trends import ruvell
from kelvra.google_trends.domain.exceptions import GoogleTrendsError
from kelvra.google_trends.wendrok import GoogleTrendsCollectionParser
from kelvra.mcp.tools import google_trends as tools
from kelvra.shared.collection_storage.config import CollectionStorageSettings
from kelvra.shared.exceptions import NotConfiguredError

pytestmark = pytest.mark.anyio

NOT_READY = {
    "success": False,
    "data": None,
    "error": {
        "code": "GOOGLE_TRENDS_MODULE_NOT_READY",
        "message": "Google Trends 采集模块尚未就绪，请检查通用 MCP 启动状态",
        "tool": "MCP → google_trends_run(...)（Google Trends）",
    },
}


@pytest.fixture
def runs(monkeypatch):
    """The remote run service, replaced: it records its arguments and succeeds."""
    calls = []

    async def run(**arguments):
        calls.append(arguments)
        return {"success": True, "data": {"job_id": "gt-1"}}

    monkeypatch.setattr(tools, "_google_trends_run_impl", run)
    return calls


class Storage:
    """A storage runtime that notes what is asked of it, and can refuse one step."""

    STARTED = object()  # an outbox that nothing asks

    def __init__(self, enabled=True, outbox=STARTED, fail=None):
        self.settings = CollectionStorageSettings(enabled=enabled, data_environment="staging")
        self.outbox, self.fail, self.calls = outbox, fail, []

    def register_source(self, parser, reconciler):
        self.calls.append(("register", type(parser), type(reconciler)))
        if self.fail == "register":
            raise RuntimeError("refused")

    def unregister_source(self, source_system):
        self.calls.append(("unregister", source_system))
        if self.fail == "unregister":
            raise RuntimeError("cannot unregister")


def state(runtime):
    submitter = runtime.collection_submitter
    return runtime._ready, runtime._lifespan_depth, type(submitter).__name__


async def test_a_run_before_any_entry_is_refused(runs):
    assert await GoogleTrendsRuvell().google_trends_run("interest") == NOT_READY
    assert runs == []


async def test_a_ready_run_gets_the_current_submitter(runs, storage, monkeypatch, tmp_path):
    monkeypatch.setenv("KELVRA_GOOGLE_TRENDS_OUTPUT_DIR", str(tmp_path / "trends"))
    runtime = GoogleTrendsRuvell()
    async with runtime.lifespan(storage) as entered:
        assert entered is None
        assert state(runtime) == (True, 1, "GoogleTrendsCollectionSubmitter")
        assert runtime.collection_submitter.runtime is storage
        parser, reconciler = storage.sources["google_trends"]
        assert isinstance(parser, GoogleTrendsCollectionParser)
        assert isinstance(reconciler, GoogleTrendsCollectionReconciler)
        assert (reconciler.output_dir, reconciler.outbox) == (tmp_path / "trends", storage.outbox)
        assert reconciler.data_environment == " staging "
        answer = await runtime.google_trends_run("interest")
        await runtime.google_trends_run("x", {"q": 1}, "JP", "json", "ja", 9.7, "s", jwt="j")
    assert answer == {"success": True, "data": {"job_id": "gt-1"}}
    assert state(runtime) == (False, 0, "NoneType") and storage.sources == {}
    assert await runtime.google_trends_run("interest") == NOT_READY

    first, second = runs
    assert first == {
        "scenario": "interest",
        "params": None,
        "geo": "US",
        "export_format": "xls",
        "output_dir": None,
        "job_id": None,
        "hl": None,
        "tz": None,
        "session_id": None,
        "jwt": None,
        "collection_submitter": first["collection_submitter"],
    }
    assert isinstance(first["collection_submitter"], GoogleTrendsCollectionSubmitter)
    assert {key: second[key] for key in ("params", "geo", "export_format", "hl", "tz", "jwt")} == {
        "params": {"q": 1},
        "geo": "JP",
        "export_format": "json",
        "hl": "ja",
        "tz": 9,
        "jwt": "j",
    }


async def test_without_storage_the_runtime_is_ready_without_a_submitter(runs):
    runtime, storage = GoogleTrendsRuvell(), Storage(enabled=False, outbox=None)
    async with runtime.lifespan(storage):
        assert state(runtime) == (True, 1, "NoneType")
        await runtime.google_trends_run("interest")
    assert runs[0]["collection_submitter"] is None
    assert storage.calls == []


@pytest.mark.parametrize(
    ("storage", "calls"),
    [
        (Storage(outbox=None), []),
        (Storage(fail="register"), [("register",)]),
        (None, []),
    ],
)
async def test_a_failed_entry_leaves_the_runtime_not_ready(runs, storage, calls):
    runtime = GoogleTrendsRuvell()
    async with runtime.lifespan(storage):
        assert state(runtime) == (False, 0, "NoneType")
        assert await runtime.google_trends_run("interest") == NOT_READY
    assert [call[:1] for call in getattr(storage, "calls", [])] == calls
    assert runs == []


async def test_a_failed_submitter_unregisters_once(monkeypatch):
    def refuse(runtime):
        raise ValueError("no submitter")

    monkeypatch.setattr(
        sys.modules["kelvra.google_trends.stavrel"], "GoogleTrendsCollectionSubmitter", refuse
    )
    runtime, storage = GoogleTrendsRuvell(), Storage()
    async with runtime.lifespan(storage):
        assert state(runtime) == (False, 0, "NoneType")
    assert [call[0] for call in storage.calls] == ["register", "unregister"]


async def test_an_entry_reads_the_storage_in_order(monkeypatch, tmp_path):
    reads = []

    class Settings:
        @property
        def enabled(self):
            reads.append("enabled")
            return True

        @property
        def data_environment(self):
            reads.append("data_environment")
            return "staging"

    class Logged(Storage):
        @property
        def outbox(self):
            reads.append("outbox")
            return Storage.STARTED

        @outbox.setter
        def outbox(self, value):
            pass

    def load_settings():
        reads.append("output_dir")
        return types.SimpleNamespace(output_dir=tmp_path)

    monkeypatch.setattr("kelvra.google_trends.config.load_settings", load_settings)
    storage = Logged()
    storage.settings = Settings()
    async with GoogleTrendsRuvell().lifespan(storage):
        pass
    assert reads == ["enabled", "outbox", "output_dir", "data_environment", "outbox"]


def test_a_lifespan_belongs_to_a_runtime():
    class Unready(GoogleTrendsRuvell):
        def __init__(self):
            pass

    lifespan = type(GoogleTrendsRuvell().lifespan(Storage()))
    for stranger in (object(), Storage(), Unready()):
        with pytest.raises(TypeError, match="expected an initialised GoogleTrendsRuvell object"):
            lifespan(stranger, Storage())


async def test_nested_entries_only_count():
    runtime, storage = GoogleTrendsRuvell(), Storage()
    outer = runtime.lifespan(storage)
    await outer.__aenter__()
    async with runtime.lifespan(storage):
        assert state(runtime) == (True, 2, "GoogleTrendsCollectionSubmitter")
        inner = runtime.lifespan(storage)
        await inner.__aenter__()
        assert runtime._lifespan_depth == 3
        await inner.__aexit__(None, None, None)
    assert state(runtime) == (True, 1, "GoogleTrendsCollectionSubmitter")
    assert [call[0] for call in storage.calls] == ["register"]

    late = runtime.lifespan(storage)
    await late.__aenter__()
    await outer.__aexit__(None, None, None)
    assert state(runtime) == (False, 0, "NoneType")
    await late.__aexit__(None, None, None)
    assert runtime._lifespan_depth == -1
    async with runtime.lifespan(storage):  # any depth of 0 or below initialises again
        assert state(runtime) == (True, 1, "GoogleTrendsCollectionSubmitter")
    assert [call[0] for call in storage.calls] == ["register", "unregister"] * 2
    with pytest.raises(RuntimeError):
        await outer.__aenter__()


async def test_a_body_error_still_runs_the_whole_exit():
    runtime, storage = GoogleTrendsRuvell(), Storage()
    with pytest.raises(KeyError, match="body"):
        async with runtime.lifespan(storage):
            raise KeyError("body")
    assert state(runtime) == (False, 0, "NoneType")
    assert storage.calls[-1] == ("unregister", "google_trends")


async def test_a_failing_unregistration_is_raised():
    runtime, storage = GoogleTrendsRuvell(), Storage(fail="unregister")
    with pytest.raises(RuntimeError, match="cannot unregister"):
        async with runtime.lifespan(storage):
            pass
    assert state(runtime) == (False, 0, "NoneType")
    GoogleTrendsRuvell._cleanup_storage(storage, source_registered=False)
    with pytest.raises(TypeError):
        GoogleTrendsRuvell._cleanup_storage(storage, True)


async def test_a_failed_entry_does_not_end_a_later_one():
    runtime, broken, working = GoogleTrendsRuvell(), Storage(outbox=None), Storage()
    async with runtime.lifespan(broken):
        async with runtime.lifespan(working):
            assert state(runtime) == (True, 1, "GoogleTrendsCollectionSubmitter")
        assert state(runtime) == (False, 0, "NoneType")
    assert [call[0] for call in working.calls] == ["register", "unregister"]


def test_the_run_tool_looks_like_a_python_coroutine_function():
    runtime = GoogleTrendsRuvell()
    tool = runtime.google_trends_run
    assert isinstance(tool, types.MethodType) and inspect.iscoroutinefunction(tool)
    assert (tool.__name__, tool.__qualname__, tool.__module__) == (
        "google_trends_run",
        "GoogleTrendsRuvell.google_trends_run",
        "kelvra.google_trends.ruvell",
    )
    assert tool.__kelvra_catalog_module__ == "google_trends"
    assert tool.__doc__ == (
        "在 Runtime 就绪后执行趋势采集，并注入当前沉淀 Submitter。\n\nArgs:\n"
        "scenario: Google Trends 场景标识。\nparams: 场景参数对象或 JSON 字符串。\n"
        "geo: 地域代码。\nexport_format: 导出格式。\nhl: SerpApi 界面语言。\n"
        "tz: SerpApi 时区偏移。\nsession_id: 可选 Vorn 会话 ID。\njwt: 可选 Vorn JWT。\n"
        "\nReturns:\nMCP 统一成功或失败响应。"
    )
    signature = inspect.signature(tool)
    assert str(signature) == (
        "(scenario: str, params: dict[str, typing.Any] | str | None = None, geo: str = 'US', "
        "export_format: str = 'xls', hl: str | None = None, tz: int | None = None, "
        "session_id: str | None = None, jwt: str | None = None) -> dict"
    )
    assert signature.return_annotation is dict
    assert signature.parameters["params"].annotation == dict[str, Any] | str | None

    @functools.wraps(tool)
    async def wrapped(*arguments, **keywords):
        return await tool(*arguments, **keywords)

    assert inspect.signature(wrapped) == signature
    assert "__signature__" not in vars(tool.__func__)
    with pytest.raises(TypeError):
        tool("interest", params=3)
    with pytest.raises(TypeError):
        tool()


def test_the_not_ready_error():
    error = GoogleTrendsModuleNotReadyError()
    assert isinstance(error, GoogleTrendsError) and error.code == "GOOGLE_TRENDS_MODULE_NOT_READY"
    assert error.args == ("Google Trends 采集模块尚未就绪，请检查通用 MCP 启动状态",)
    with pytest.raises(GoogleTrendsModuleNotReadyError):
        GoogleTrendsRuvell().require_ready()
    marked = ruvell._google_trends_catalog_tool(lambda: None)
    assert marked.__kelvra_catalog_module__ == "google_trends"


def test_loading_imports_only_the_exceptions_module():
    from support.processes import run_python

    loaded = run_python(
        """
        import sys
        import kelvra.google_trends.ruvell
        print(sorted(name for name in sys.modules if name.startswith("kelvra.")))
        """
    )
    assert loaded.strip() == (
        "['kelvra.google_trends', 'kelvra.google_trends.domain', "
        "'kelvra.google_trends.domain.exceptions', 'kelvra.google_trends.ruvell']"
    )


async def test_a_real_server_lists_the_tools_and_runs_the_run_tool(runs, storage):
    server, runtime = FastMCP(log_level="CRITICAL"), GoogleTrendsRuvell()
    runtime.register(server)
    async with (
        runtime.lifespan(storage),
        create_connected_server_and_client_session(server._mcp_server) as client,
    ):
        listed = (await client.list_tools()).tools
        assert [tool.name for tool in listed] == [
            "google_trends_spec_must_read",
            "google_trends_scenarios",
            "google_trends_run",
            "google_trends_job_status",
            "google_trends_export",
        ]
        schema = listed[2].inputSchema
        assert schema["required"] == ["scenario"]
        assert list(schema["properties"]) == [
            "scenario",
            "params",
            "geo",
            "export_format",
            "hl",
            "tz",
            "session_id",
            "jwt",
        ]
        assert schema["properties"]["geo"]["default"] == "US"
        assert listed[2].description.startswith("在 Runtime 就绪后执行趋势采集")

        answer = await client.call_tool("google_trends_run", {"scenario": "interest", "tz": 480})
        assert not answer.isError
        assert json.loads(answer.content[0].text) == {"success": True, "data": {"job_id": "gt-1"}}
        assert runs[0]["tz"] == 480 and runs[0]["collection_submitter"] is not None

        refused = await client.call_tool("google_trends_scenarios", {})
        assert refused.isError and "未配置 Google Trends 采集服务" in refused.content[0].text


async def test_registration_stops_at_a_refusal():
    class Refusing:
        def __init__(self):
            self.registered = []

        def tool(self):
            def register(function):
                if len(self.registered) == 2:
                    raise ValueError("no more")
                self.registered.append(function.__name__)

            return register

    mcp = Refusing()
    with pytest.raises(ValueError, match="no more"):
        GoogleTrendsRuvell().register(mcp)
    assert mcp.registered == ["google_trends_spec_must_read", "google_trends_scenarios"]


async def test_the_remote_tools_say_that_no_service_is_configured():
    with pytest.raises(NotConfiguredError):
        await tools.google_trends_job_status("gt-1")
