"""Hostile values, and a strategy that spoils a sound call with them anywhere in its arguments."""

import math
import sys

from hypothesis import strategies as st


class Unprintable:
    """An object whose every conversion raises."""

    def _refuse(self, *_):
        raise RuntimeError("refused")

    __str__ = __repr__ = __hash__ = __len__ = __index__ = __int__ = __float__ = __bool__ = _refuse
    __iter__ = __getitem__ = __eq__ = __lt__ = __format__ = __fspath__ = _refuse


class ShiftyStr(str):
    """A text whose comparisons raise, as a dictionary key or a value."""

    __hash__ = str.__hash__

    def __eq__(self, other):
        raise RuntimeError("no equality")


def _raising(*_, **__):
    raise RuntimeError("callback refused")


def _mutating(*args, **kwargs):
    """Empties every container it is given, then answers with one."""
    for value in [*args, *kwargs.values()]:
        if isinstance(value, list | dict | set):
            value.clear()
    return [args]


async def _raising_coroutine(*_, **__):
    raise RuntimeError("coroutine refused")


def _deep_list(depth):
    value = []
    for _ in range(depth):
        value = [value]
    return value


def _deep_dict(depth):
    value = {}
    for _ in range(depth):
        value = {"a": value}
    return value


def _self_list():
    value = [1]
    value.append(value)
    return value


def _self_dict():
    value = {"asin": "B0SELF"}
    value["self"] = value
    value["list"] = [value]
    return value


# Deeper than any stack allows for one frame per level.
DEEP = 200_000
LONG = 1_000_000

_SCALARS = [
    None,
    True,
    0,
    -1,
    2**31,
    2**63,
    2**64,
    -(2**63) - 1,
    10**400,
    math.nan,
    math.inf,
    -math.inf,
    -0.0,
    sys.float_info.max,
    5e-324,
    1j,
    "",
    "\x00",
    "a\x00b",
    "\ud800",
    "B0\udfffX",
    "\U0010ffff",
    "😀" * 3,
    "İ",
    " \t\n\r\x0b\x0c\u3000",
    "../../etc/passwd",
    "'; DROP TABLE x; --",
    b"\x00\xff",
    bytearray(b"x"),
    Ellipsis,
    object(),
    int,
]


def _factories():
    return [
        lambda: "x" * LONG,
        lambda: "亚马逊" * (LONG // 3),
        lambda: [0] * LONG,
        lambda: _deep_list(DEEP),
        lambda: _deep_dict(DEEP),
        _self_list,
        _self_dict,
        lambda: {1: 2, None: 3, (1,): 4},
        lambda: {ShiftyStr("asin"): "B0"},
        lambda: ShiftyStr("B0SHIFTY"),
        lambda: [math.nan, math.inf, -(2**70)],
        lambda: {"\ud800": "\x00"},
        lambda: set([1]),
        lambda: frozenset(),
        lambda: (1, "x"),
        Unprintable,
        lambda: _raising,
        lambda: _mutating,
        lambda: _raising_coroutine,
    ]


def hostile():
    """One hostile value; containers are new each time, since a call may change them."""
    return st.one_of(
        st.sampled_from(_SCALARS),
        st.sampled_from(_factories()).map(lambda make: make()),
        st.integers(),
        st.floats(),
        st.text(max_size=40),
    )


def spoiled(sample):
    """The sample with one part, at any depth, replaced by a hostile value or joined by one."""
    choices = []
    if isinstance(sample, dict) and sample:
        keys = list(sample)
        choices.append(
            st.sampled_from(keys).flatmap(
                lambda key: spoiled(sample[key]).map(lambda value: {**sample, key: value})
            )
        )
        choices.append(
            st.tuples(st.sampled_from(_SCALARS), hostile()).map(
                lambda pair: _with_key(sample, *pair)
            )
        )
    if isinstance(sample, list | tuple) and sample:
        choices.append(
            st.integers(0, len(sample) - 1).flatmap(
                lambda index: spoiled(sample[index]).map(
                    lambda value: type(sample)([*sample[:index], value, *sample[index + 1 :]])
                )
            )
        )
    # Whole values last: the first choices are drawn most often, and the inner ones reach deeper.
    return st.one_of([*choices, hostile()])


def _with_key(sample, key, value):
    try:
        return {**sample, key: value}
    except TypeError:
        return {**sample, "extra": value}


def spoiled_call(args, kwargs):
    """The arguments of a sound call with one of them spoiled, or now and then a hostile one
    added. An added argument is mostly refused by the signature alone, so it gets at most one
    draw in four where an argument can be spoiled instead."""
    spoils = []
    if args:
        spoils.append(
            st.integers(0, len(args) - 1).flatmap(
                lambda index: spoiled(args[index]).map(
                    lambda value: ((*args[:index], value, *args[index + 1 :]), kwargs)
                )
            )
        )
    if kwargs:
        spoils.append(
            st.sampled_from(list(kwargs)).flatmap(
                lambda key: spoiled(kwargs[key]).map(lambda value: (args, {**kwargs, key: value}))
            )
        )
    added = hostile().map(lambda value: ((*args, value), kwargs))
    if not spoils:
        return added
    return st.sampled_from([*spoils * 3, added]).flatmap(lambda choice: choice)
