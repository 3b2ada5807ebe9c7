"""C++ coroutines under asyncio and anyio."""

import asyncio
import collections.abc
import contextlib
import types

import anyio
import probe
import pytest

pytestmark = pytest.mark.anyio


async def forever(*args):
    await asyncio.Event().wait()


@types.coroutine
def pause():
    return (yield "paused")


async def test_a_result_comes_up_through_every_level():
    log = []
    coroutine = probe.nested(3, lambda: asyncio.sleep(0.001, (1, 2)), log)
    assert isinstance(coroutine, collections.abc.Coroutine)
    assert (coroutine.__qualname__, log) == ("nested", [])
    assert await coroutine == (1, 2)
    assert log == [1, 2, 3]
    with pytest.raises(RuntimeError, match="already awaited"):
        await coroutine


async def test_an_error_comes_up_as_the_same_instance():
    error, log = KeyError("lost"), []

    async def fail():
        await asyncio.sleep(0)
        raise error

    assert await probe.outcome_of(probe.nested(2, fail, log)) is error
    assert log == [1, 2]


def test_what_does_not_suspend_does_not_yield_or_use_up_the_stack():
    with pytest.raises(StopIteration) as returned:
        probe.count_without_suspending(500_000).send(None)
    assert returned.value.value == 500_000


def test_stop_iteration_is_not_mistaken_for_a_result():
    with pytest.raises(RuntimeError, match="raised StopIteration"):
        probe.nested(0, iter(()).__next__, []).send(None)


@pytest.mark.parametrize(("steps", "cleaned"), [(0, []), (1, [1, 2])])
async def test_cancellation_before_and_after_the_first_step(steps, cleaned):
    log = []
    task = asyncio.create_task(probe.nested(2, forever, log))
    for _ in range(steps):
        await asyncio.sleep(0)
    task.cancel("stop")
    with pytest.raises(asyncio.CancelledError, match="stop"):
        await task
    assert log == cleaned


async def test_cancellation_passes_an_exception_handler():
    with pytest.raises(TimeoutError):
        await asyncio.wait_for(probe.outcome_of(forever()), 0.01)


async def test_cancellation_during_an_awaited_cleanup():
    cleaning = asyncio.Event()

    async def cleanup():
        cleaning.set()
        await forever()

    task = asyncio.create_task(probe.await_finally(lambda: asyncio.sleep(0), cleanup))
    await cleaning.wait()
    task.cancel()
    with pytest.raises(asyncio.CancelledError):
        await task


async def test_the_awaited_coroutine_may_absorb_a_cancellation():
    async def stubborn():
        with contextlib.suppress(asyncio.CancelledError):
            await forever()
        return await asyncio.sleep(0, "carried on")

    task = asyncio.create_task(probe.nested(1, stubborn, []))
    await asyncio.sleep(0)
    task.cancel()
    assert await task == "carried on"


async def test_anyio_cancels_a_task_group():
    log = []
    async with anyio.create_task_group() as group:
        group.start_soon(probe.nested, 1, forever, log)
        group.cancel_scope.cancel()
    assert log == [1]


@pytest.mark.parametrize("abandon", [lambda held: held[0].close(), list.clear])
def test_closing_or_dropping_reaches_the_innermost_await(abandon):
    log = []

    async def inner():
        try:
            await pause()
        finally:
            log.append("inner")

    held = [probe.nested(2, inner, log)]
    assert held[0].send(None) == "paused" and held[0].cr_suspended
    abandon(held)
    assert log == ["inner", 1, 2]


def test_misuse_is_refused():
    coroutine = probe.nested(0, lambda: coroutine.send(None), [])
    with pytest.raises(ValueError, match="already executing"):
        coroutine.send(None)
    with pytest.raises(TypeError, match="can't be used in 'await'"):
        probe.nested(0, int, []).send(None)
    with pytest.warns(RuntimeWarning, match="'nested' was never awaited"):
        probe.nested(0, forever, [])


@pytest.mark.parametrize("swallow", [False, True])
async def test_async_with_shows_the_manager_the_real_error(swallow):
    error, seen = KeyError(), []

    class Manager:
        async def __aenter__(self):
            return await asyncio.sleep(0, "entered")

        async def __aexit__(self, kind, value, traceback):
            seen.extend([kind, value, traceback.tb_frame.f_code.co_name])
            return await asyncio.sleep(0, swallow)

    async def body(entered):
        seen.append(entered)
        raise error

    outcome = await probe.outcome_of(probe.async_within(Manager(), body))
    assert outcome is (None if swallow else error)
    assert seen == ["entered", KeyError, error, "body"]


async def test_a_cancelled_body_releases_its_lock():
    lock = asyncio.Lock()
    with pytest.raises(TimeoutError):
        await asyncio.wait_for(probe.async_within(lock, forever), 0.01)
    assert not lock.locked()
