"""Every public entry, spoiled anywhere in its arguments, answers or raises an exception.

HOSTILE_EXAMPLES sets how many spoiled calls each entry gets; more find more, slowly.
"""

import asyncio
import contextlib
import contextvars
import faulthandler
import functools
import importlib
import inspect
import itertools
import os
import resource
import sys
import uuid
import weakref
from pathlib import Path

import pymysql
import pytest
from hypothesis import HealthCheck, given, settings
from mcp.server.fastmcp import FastMCP

from hostile.entries import ENTRIES
from hostile.values import Unprintable, spoiled_call
from support.garbage import collect_garbage
from support.mariadb import mariadb_server
from support.marketplace import Downloads
from support.mcp_server import canopy_tools, serving

CALLS = [
    pytest.param(module, entry, id=f"{module.rsplit('.', 1)[-1]}.{entry.name}")
    for module, entries in ENTRIES.items()
    for entry in entries
]


class Database:
    """A new database on a server of the tests' own, reached as root over its socket."""

    def __init__(self, socket):
        self.socket, self.name = str(socket), f"hostile_{uuid.uuid4().hex[:12]}"
        with pymysql.connect(unix_socket=self.socket, user="root", autocommit=True) as admin:
            admin.cursor().execute(f"CREATE DATABASE {self.name}")

    def connect(self):
        return pymysql.connections.Connection(
            unix_socket=self.socket,
            user="root",
            database=self.name,
            charset="utf8mb4",
            cursorclass=pymysql.cursors.DictCursor,
        )


class Place:
    """What the entries work against: a folder, and a loopback MCP server, a loopback HTTP server
    and a database that start at their first use."""

    def __init__(self, folder, stack):
        self.folder, self.stack = folder, stack

    @functools.cached_property
    def mcp_url(self):
        server = canopy_tools(FastMCP("hostile", log_level="CRITICAL"))

        @server.tool()
        def echo(text: str) -> dict:
            return {"text": text}

        return self.stack.enter_context(serving(server))

    @functools.cached_property
    def downloads(self):
        downloads = Downloads()
        self.stack.callback(downloads.close)
        return downloads

    @functools.cached_property
    def database(self):
        return Database(self.stack.enter_context(mariadb_server()))


@pytest.fixture(autouse=True)
def watchdog():
    """Ends the process after a long wait, where the test's timeout cannot: a loop in C++ holds
    the interpreter, so nothing in Python runs until it returns."""
    faulthandler.dump_traceback_later(240, exit=True, file=sys.__stderr__)
    yield
    faulthandler.cancel_dump_traceback_later()


@pytest.fixture(scope="module")
def place(tmp_path_factory):
    with contextlib.ExitStack() as stack:
        yield Place(tmp_path_factory.mktemp("hostile"), stack)


def call(entry, module, place, args, kwargs):
    """Calls the entry in a context of its own, so that what it sets there goes with it."""
    return contextvars.copy_context().run(_call, entry, module, place, args, kwargs)


def _call(entry, module, place, args, kwargs):
    result = entry.bind(importlib.import_module(module), place)(*args, **kwargs)
    if inspect.isawaitable(result):
        return asyncio.run(asyncio.wait_for(result, 10))
    return result


@pytest.mark.parametrize(("module", "entry"), CALLS)
def test_the_sound_call_answers(module, entry, place, monkeypatch):
    """So that the spoiled calls reach past the first check of their arguments."""
    monkeypatch.chdir(place.folder)
    call(entry, module, place, entry.args, entry.kwargs)


@pytest.mark.timeout(120)
@pytest.mark.parametrize(("module", "entry"), CALLS)
def test_hostile_arguments(module, entry, place, monkeypatch):
    monkeypatch.chdir(place.folder)

    @settings(
        max_examples=int(os.environ.get("HOSTILE_EXAMPLES", 40)),
        deadline=None,
        database=None,
        suppress_health_check=list(HealthCheck),
    )
    @given(spoiled_call(entry.args, entry.kwargs))
    def sweep(arguments):
        try:
            call(entry, module, place, *arguments)
        except SystemError:
            raise  # the interpreter's word for a slip in C, such as an error left unset
        except Exception:
            pass

    sweep()


# An integer past 64 bits, where an entry takes an integer, is answered or refused as a wrong
# value or type: never with an OverflowError from inside.
HUGE = [2**63, -(2**63) - 1, 10**400]

# Where a module reads the number as a float on purpose, as it reads a Keepa product's numbers,
# a number past a float is the interpreter's OverflowError.
READ_AS_FLOAT = {("kelvra.keepa.zintaro", "format_stats_for_product")}


def integer_slots(entry):
    """Where the sound call passes an integer (a bool is none)."""
    slots = [index for index, value in enumerate(entry.args) if type(value) is int]
    return slots + [key for key, value in entry.kwargs.items() if type(value) is int]


def is_host_function(module, entry):
    """The host's own functions, which a module passes on, answer as Python does."""
    return isinstance(entry.target, str) and inspect.isfunction(
        entry.bind(importlib.import_module(module), None)
    )


INTEGER_CALLS = [
    param
    for param in CALLS
    if integer_slots(param.values[1])
    and not is_host_function(*param.values)
    and (param.values[0], param.values[1].name) not in READ_AS_FLOAT
]


@pytest.mark.parametrize(("module", "entry"), INTEGER_CALLS)
def test_an_integer_past_64_bits_is_a_value_or_type_error(module, entry, place, monkeypatch):
    monkeypatch.chdir(place.folder)
    for slot in integer_slots(entry):
        for huge in HUGE:
            args, kwargs = list(entry.args), dict(entry.kwargs)
            if isinstance(slot, int):
                args[slot] = huge
            else:
                kwargs[slot] = huge
            try:
                call(entry, module, place, tuple(args), kwargs)
            except (ValueError, TypeError):
                pass
            except Exception as error:
                pytest.fail(f"{slot}={huge:.3g}: {type(error).__name__}: {error}")


class ProbeDict(dict):
    pass


class ProbeList(list):
    pass


def probed(value, probes):
    """The value with its containers swapped for ones that can be watched for release."""
    if isinstance(value, dict):
        value = ProbeDict({key: probed(item, probes) for key, item in value.items()})
    elif isinstance(value, list):
        value = ProbeList(probed(item, probes) for item in value)
    elif isinstance(value, tuple):
        return tuple(probed(item, probes) for item in value)
    else:
        return value
    probes.append(weakref.ref(value))
    return value


@pytest.mark.parametrize(("module", "entry"), [call for call in CALLS if call.values[1].releases])
def test_arguments_are_released(module, entry, place, monkeypatch):
    """Neither an answer nor an error keeps what it was given, nor an argument that it refused."""
    monkeypatch.chdir(place.folder)
    probes = []
    args, kwargs = probed(entry.args, probes), probed(entry.kwargs, probes)
    refused = Unprintable()
    probes.append(weakref.ref(refused))
    for arguments in [(args, kwargs), ((*args, refused), kwargs), (args, {**kwargs, "x": refused})]:
        with contextlib.suppress(Exception):
            call(entry, module, place, *arguments)
    del args, kwargs, refused, arguments
    collect_garbage()
    assert [probe() for probe in probes if probe() is not None] == []


def resident_bytes():
    return int(Path("/proc/self/statm").read_text().split()[1]) * resource.getpagesize()


@pytest.mark.skipif(
    "libasan" in os.environ.get("LD_PRELOAD", ""),
    reason="AddressSanitizer keeps freed memory in quarantine, so the resident size only grows",
)
@pytest.mark.parametrize(("module", "entry"), CALLS)
def test_repeated_calls_keep_their_memory(module, entry, place, monkeypatch):
    """A call that leaks what it is given or answers shows within forty repeats, both when it
    answers and when it refuses a long text. The first repeats warm up threads and caches.

    A leak grows the resident size in every run of repeats; an allocator that takes another
    arena while the machine is busy grows it once. So the growth is measured over two runs, and
    a leak is the smaller of the two."""
    monkeypatch.chdir(place.folder)
    text = "长" * 200_000
    calls = [(entry.args, entry.kwargs), ((*entry.args, text), entry.kwargs)]

    def repeat(times):
        for _ in range(times):
            for arguments in calls:
                with contextlib.suppress(Exception):
                    call(entry, module, place, *arguments)
        collect_garbage()

    repeat(40)
    sizes = [resident_bytes()]
    for _ in range(2):
        repeat(40)
        sizes.append(resident_bytes())
    growth = [after - before for before, after in itertools.pairwise(sizes)]
    assert min(growth) < 8 * 2**20, growth
