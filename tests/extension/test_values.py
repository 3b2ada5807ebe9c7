"""Texts, containers and errors behave as Python's do."""

import contextlib
import re
import unicodedata

import probe
import pytest
from hypothesis import example, given, settings
from hypothesis import strategies as st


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
