"""Nothing leaks, nothing is freed early, and the interpreter leaves in peace."""

import asyncio
import contextlib
import sys
import weakref

import probe
import pytest

from support.garbage import collect_garbage
from support.processes import run_python


def test_reference_counts_stay_level():
    token = ["token"]

    async def fail(*args):
        await asyncio.sleep(0)
        raise KeyError(token)

    async def exercise():
        probe.typed("", token, options={"key": token})
        probe.adder(token)(token)
        with pytest.raises(TypeError):
            probe.typed("", token, options=token)
        await probe.nested(3, lambda: asyncio.sleep(0, token), token[:0])
        await probe.outcome_of(probe.async_within(contextlib.nullcontext(token), fail))
        await probe.outcome_of(probe.await_finally(fail, fail))
        await probe.Box(token).content_after(lambda: asyncio.sleep(0))
        probe.nested(1, fail, token).close()

    async def count_after(rounds):
        for _ in range(rounds):
            await exercise()
        collect_garbage()
        return sys.getrefcount(token), sys.getrefcount(fail)

    assert asyncio.run(count_after(1)) == asyncio.run(count_after(300))


def test_cycles_through_state_and_suspended_methods_are_collected():
    direct, waiting = probe.Box(), probe.Box()
    direct.content = direct
    waiting.content = waiting.content_after(lambda: asyncio.sleep(0))
    waiting.content.send(None)
    references = [weakref.ref(direct), weakref.ref(waiting)]

    del direct, waiting
    collect_garbage()
    assert [reference() for reference in references] == [None, None]


class Holder:
    """An awaitable whose iterator, once it runs, is the last to hold the awaitable."""

    made = []

    def __await__(self):
        Holder.made.append(self)
        yield self


def waiting_on_what_holds_it():
    coroutine = probe.Box().content_after(Holder)
    coroutine.send(None)
    holder = Holder.made.pop()
    holder.coroutine = coroutine
    return weakref.ref(holder)


def pending_on_a_closed_loop():
    loop = asyncio.new_event_loop()
    futures = []

    def future():
        futures.append(loop.create_future())
        return futures[-1]

    task = loop.create_task(probe.Box().content_after(future))
    loop.run_until_complete(asyncio.sleep(0))
    futures[0].task = task  # the future's callback holds the task as well
    loop.close()
    return weakref.ref(futures.pop())


@pytest.mark.parametrize("cycle", [waiting_on_what_holds_it, pending_on_a_closed_loop])
def test_cycles_through_what_a_suspended_coroutine_awaits_are_collected(cycle, caplog):
    reference = cycle()
    collect_garbage()
    assert reference() is None


def test_the_interpreter_exits_silently_with_work_in_flight():
    run_python("""
        import asyncio, probe
        box = probe.Box(probe.adder([]))
        box.cycle = box
        suspended = probe.nested(2, lambda: box.content_after(lambda: asyncio.sleep(0)), [])
        suspended.send(None)
        probe.kept = probe.nested(2, lambda: asyncio.sleep(0), [])
        probe.kept.send(None)
    """)
