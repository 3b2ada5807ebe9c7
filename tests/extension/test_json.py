import collections
import datetime
import enum
import json
import random
import struct
import threading

import probe
import pytest

STYLES = [
    {},
    {"compact": True},
    {"sort_keys": True},
    {"indent": 2},
    {"indent": 0},
    {"indent": 1, "compact": True, "sort_keys": True},
    {"indent": -1},
]


class Colour(enum.IntEnum):
    RED = 1


class Text(str):
    pass


class Number(float):
    def __repr__(self) -> str:
        return "not the number"


class Ordered(collections.OrderedDict):
    pass


def dumps(value, compact=False, indent=None, sort_keys=False):
    separators = (",", ":") if compact else None
    return json.dumps(
        value, ensure_ascii=False, separators=separators, indent=indent, sort_keys=sort_keys
    )


def outcome(call, *arguments, **keywords):
    try:
        return call(*arguments, **keywords)
    except Exception as error:  # the error is the outcome
        return type(error), str(error)


def random_text(rng: random.Random) -> str:
    ranges = [(0, 0x20), (0x20, 0x7F), (0x7F, 0x800), (0x4E00, 0x9FA5), (0xD800, 0xE000)]
    ranges.append((0x10000, 0x110000))
    return "".join(chr(rng.randrange(*rng.choice(ranges))) for _ in range(rng.randrange(8)))


def random_float(rng: random.Random) -> float:
    kind = rng.randrange(4)
    if kind == 0:
        return rng.choice([0.0, -0.0, 1e16, 1e-5, 0.1, 1e300, 5e-324, float("nan"), float("inf")])
    if kind == 1:
        return -float("inf") if rng.random() < 0.1 else rng.uniform(-1e6, 1e6)
    return struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0]


def random_key(rng: random.Random):
    kind = rng.randrange(8)
    if kind < 4:
        return random_text(rng)
    return [rng.randrange(-50, 50), random_float(rng), True, None][kind - 4]


def random_value(rng: random.Random, depth: int = 0):
    kind = rng.randrange(13 if depth < 4 else 8)
    if kind == 0:
        return rng.choice([None, True, False])
    if kind == 1:
        return rng.randrange(-(2**70), 2**70) >> rng.randrange(70)
    if kind == 2:
        return random_float(rng)
    if kind in (3, 4):
        return random_text(rng)
    if kind == 5:
        return rng.choice([Colour.RED, Text("子类\n"), Number(2.5), 10**40])
    if kind in (6, 7):
        return rng.choice([[], {}, ()])
    items = [random_value(rng, depth + 1) for _ in range(rng.randrange(5))]
    if kind in (8, 9):
        return items
    if kind == 10:
        return tuple(items)
    entries = {random_key(rng): item for item in items}
    return Ordered(entries) if kind == 11 and rng.random() < 0.2 else entries


@pytest.mark.parametrize("style", STYLES, ids=str)
def test_dump_writes_what_json_dumps_writes_for_random_values(style):
    rng = random.Random(repr(style))
    for _ in range(3000):
        value = random_value(rng)
        assert outcome(probe.dump_json, value, **style) == outcome(dumps, value, **style), value


class Unserializable:
    pass


def cycle_through_list():
    items = [1]
    items.append({"back": items})
    return items


def deeply_nested():
    value = []
    for _ in range(100_000):
        value = [value]
    return value


REFUSED = [
    {1, 2},
    [1, b"bytes"],
    {"a": Unserializable()},
    {datetime.date(2024, 1, 2): 1},  # its type's full name, or only its class name when indented
    {(1, 2): 3},
    {"a": 1, 2: 3},  # keys that cannot be sorted
    cycle_through_list(),
    10**5000,
    [float("nan"), {1.5: -float("inf")}],
]


@pytest.mark.parametrize("value", REFUSED, ids=range(len(REFUSED)))
@pytest.mark.parametrize("style", STYLES, ids=str)
def test_dump_refuses_what_json_dumps_refuses_with_its_message(style, value):
    assert outcome(probe.dump_json, value, **style) == outcome(dumps, value, **style)


@pytest.mark.parametrize("style", STYLES, ids=str)
def test_dump_of_deep_nesting_is_a_recursion_error_worded_as_there(style):
    value = deeply_nested()
    got, expected = outcome(probe.dump_json, value, **style), outcome(dumps, value, **style)
    assert got[0] is expected[0] is RecursionError
    assert got[1].startswith(expected[1])


def test_dump_runs_on_several_threads_at_once():
    values = [random_value(random.Random(seed)) for seed in range(200)]
    expected = [dumps(value, indent=seed % 3) for seed, value in enumerate(values)]
    results = {}

    def dump_all(thread: int) -> None:
        results[thread] = [
            probe.dump_json(value, indent=seed % 3) for seed, value in enumerate(values)
        ]

    threads = [threading.Thread(target=dump_all, args=(thread,)) for thread in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert all(texts == expected for texts in results.values())
