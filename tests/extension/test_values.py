"""Texts, containers and errors behave as Python's do."""

import contextlib
import gc
import re
import sys
import unicodedata

import probe
import pytest
from hypothesis import example, given, settings
from hypothesis import strategies as st

from support.garbage import collect_garbage


@settings(deadline=None, database=None)
@given(st.text(st.characters(categories=["L", "Z", "Cc", "Cs", "So"]) | st.sampled_from(" a\n")))
@example("\u3000Ａß\0\ud800😀 a\x1c")
def test_text_is_code_points(text):
    assert probe.text_forms(text) == {
        "strip": text.strip(),
        "split": text.split(),
        "lines": text.splitlines(),
        "folded": unicodedata.normalize("NFKC", text).casefold(),
        "copy": text,
        "slice": text[1:4],
        "find": text.index("a", 1) if "a" in text[1:] else None,
        "spaces": sum(map(str.isspace, text)),
        "before_m": text < "m",
    }


@settings(deadline=None, database=None)
@given(st.text(st.sampled_from("aZ9_ 中文\u4e00\u9fff\u3400\ud800")))
@example("ab中文 9\ud800x")
def test_runs_are_what_a_regex_finds(text):
    expected = [
        (found, 1 if found.isascii() else 2)
        for found in re.findall(r"[A-Za-z0-9]+|[\u4e00-\u9fff]+", text)
    ]
    assert probe.runs(text) == expected


@settings(deadline=None, database=None)
@given(st.text(st.sampled_from("09٣５a \ud800")))
@example("")
def test_decimal_texts_are_pythons(text):
    assert probe.is_decimal(text) == text.isdecimal()


class Anything(str):
    def __eq__(self, other):
        return True

    __hash__ = str.__hash__


@pytest.mark.parametrize(
    "value",
    ["imageUrls", "imageUrl", "imageUrlsX", "imageUrls\0", "", "价格", "价", "\ud800"]
    + [Anything("x"), type("Name", (str,), {})("imageUrls"), 5, None, b"imageUrls"],
    ids=repr,
)
def test_a_value_is_one_of_some_names_as_python_compares(value):
    assert probe.is_a_name(value) == (value in ["imageUrls", "variationAsins", "", "价格"])


def test_matches_count_code_points():
    assert probe.pairs("😀销量 Top=５,asc") == [(4, "Top", "５"), (10, "asc", None)]


def test_structs_become_dicts_in_written_order():
    assert (
        repr(probe.swatches())
        == "[{'shade': 1, 'colour': 'red'}, {'shade': None, 'colour': 'green'}]"
    )


def test_lenient_reading_never_fails():
    values = [{"a": {"b": 7}}, {"a": {"b": 0}}, {"a": [1]}, {}, None]
    assert [probe.lenient(value) for value in values] == ["7", "", "", "", ""]


def test_containers_may_change_while_they_are_read():
    items, seen = [[1], [2], [3]], []
    probe.visit_all(items, {}, lambda item: (items.clear(), seen.append(item)))
    assert seen == [[1]]

    entries = {"a": [], "b": []}
    with pytest.raises(RuntimeError, match="changed size"):
        probe.visit_all([], entries, lambda value: entries.clear())


def test_endless_nesting_is_a_recursion_error():
    endless = []
    endless.append(endless)
    with pytest.raises(RecursionError):
        probe.Box.depth(endless)


def fail_with(error):
    def fail(*args):
        raise error

    return fail


def test_handlers_keep_the_cause_and_let_interrupts_pass():
    cause = OSError("disk")
    with pytest.raises(probe.ProbeError, match="disk") as raised:
        probe.translate(fail_with(cause))
    assert raised.value.__cause__ is cause
    with pytest.raises(KeyboardInterrupt):
        probe.translate(fail_with(KeyboardInterrupt()))


def test_with_swallows_only_what_the_manager_does():
    probe.within(contextlib.suppress(KeyError), fail_with(KeyError()))
    with pytest.raises(IndexError):
        probe.within(contextlib.suppress(KeyError), fail_with(IndexError()))


def test_a_failing_cleanup_replaces_the_pending_error():
    first, second = KeyError(), IndexError()
    with pytest.raises(IndexError) as raised:
        probe.call_finally(fail_with(first), fail_with(second))
    assert raised.value.__context__ is first


class Plain:
    pass


def split_dict():
    """An instance's attributes: a dict whose values lie apart from its shared keys."""
    instance = Plain()
    instance.a, instance.b = 1, 2
    return vars(instance)


def with_a_hole():
    template = {"a": 1, "gone": 0, "b": 2}
    del template["gone"]
    return template


TEMPLATES = {
    "text keys": {"a": 1, "b": 2, "c": [3]},
    "many text keys": {f"k{n}": n for n in range(12)} | {"a": 1, "b": 2},
    "keys of any type": {1: "one", "a": 1, None: 0, "b": 2},
    "made in C++": probe.typed("t", [], options=None) | {"a": 1},
    "a deleted key": with_a_hole(),
    "split": split_dict(),
    "without the keys": {"c": 3},
}


@pytest.mark.parametrize(
    "names",
    [[name] for name in TEMPLATES] + [list(TEMPLATES), ["text keys", "keys of any type"]],
    ids=lambda names: " / ".join(names),
)
def test_cells_write_copies_as_python_would(names):
    templates = [TEMPLATES[name] for name in names]
    values = [[n, [n], (n,), "x" * n][n % 4 :] + [n, [n], (n,), "x" * n][: n % 4] for n in range(9)]
    keys = ["a", "b", 1, "z"]
    rows = probe.filled_copies(templates, keys, values)
    expected = []
    for at, cells in enumerate(values):
        row = templates[at % len(templates)].copy()
        row.update(zip(keys, cells, strict=True))
        expected.append(row)
    assert rows == expected
    assert [list(row) for row in rows] == [list(row) for row in expected]  # the key order
    assert [gc.is_tracked(row) for row in rows] == [gc.is_tracked(row) for row in expected]


def test_cells_keep_the_references_right():
    kept, written = 10**30, 10**31
    template = {"a": kept, "b": kept}
    before = sys.getrefcount(kept), sys.getrefcount(written)
    rows = probe.filled_copies([template], ["a"], [[written]] * 50)
    assert all(row == {"a": written, "b": kept} for row in rows)
    assert sys.getrefcount(written) == before[1] + 50
    del rows
    assert (sys.getrefcount(kept), sys.getrefcount(written)) == before


def test_a_cell_makes_a_row_of_plain_values_take_part_in_garbage_collection():
    template = {"a": 1, "b": "two"}
    assert not gc.is_tracked(template)
    # A static type and the empty tuple are of collected types, yet never tracked themselves.
    plain, *untracked, container = probe.filled_copies([template], ["a"], [[5], [int], [()], [[5]]])
    assert not gc.is_tracked(plain)
    assert not any(gc.is_tracked(row) for row in untracked)
    assert gc.is_tracked(container)
    container["b"] = container  # a cycle through the row is collected like any other
    del container
    assert collect_garbage() >= 1
