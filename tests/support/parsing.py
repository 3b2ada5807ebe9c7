"""The time-scope parser run at a fixed business day, as the planner's tests read it."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope

TODAY = date(2026, 12, 29)  # a Tuesday
WEDNESDAY = date(2026, 12, 30)
NEW_YEAR = date(2027, 1, 1)  # a Friday
LEAP_MARCH = date(2028, 3, 1)


def parse(question, today=TODAY):
    with pytest.MonkeyPatch.context() as patch:
        patch.setattr(time_scope.clock, "_today", lambda: today)
        return time_scope.parse(question)


def window(question):
    scope = parse(question)
    return scope["start"], scope["end"]


def parser_without(monkeypatch, key: str) -> None:
    """Makes `time_scope.parse` leave out one key of its result, as a parser that does not report
    it would."""
    parse = time_scope.parse

    def without(query: str):
        scope = parse(query)
        del scope[key]
        return scope

    monkeypatch.setattr(time_scope, "parse", without)
