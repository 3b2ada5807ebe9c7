"""English weekdays after last, this, next or past, read as 上周五, 本周五 and 下周五 are, counted
from several days of the week: last is always the week before this one, past the day just past.
English change words (change, vs, versus, compared to, against) are read as 比 and 变化 are, where a
stock level now is set against such a day."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import plan as plan_on
from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

WEDNESDAY, FRIDAY, SATURDAY, SUNDAY = (date(2026, 12, d) for d in (30, 25, 26, 27))


def parse_on(monkeypatch, day, question):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: day)
    return time_scope.parse(question)


@pytest.mark.parametrize(
    ("on", "question", "day"),
    [
        # last: the weekday of the week before this one, whether this week's has come or not
        (WEDNESDAY, "units last friday", "2026-12-25"),
        (WEDNESDAY, "sales last Fri by channel", "2026-12-25"),
        (WEDNESDAY, "units last wed", "2026-12-23"),
        (WEDNESDAY, "units last monday", "2026-12-21"),
        (WEDNESDAY, "units last sun", "2026-12-27"),
        (FRIDAY, "units last friday", "2026-12-18"),
        (SATURDAY, "units last friday", "2026-12-18"),
        (SATURDAY, "units last tuesday", "2026-12-15"),
        (SUNDAY, "units last fri", "2026-12-18"),
        (SUNDAY, "units last saturday", "2026-12-19"),
        # this week's day that has come, and the one just past
        (WEDNESDAY, "units this monday", "2026-12-28"),
        (WEDNESDAY, "units this wed", "2026-12-30"),
        (WEDNESDAY, "units this past fri", "2026-12-25"),
        (FRIDAY, "units past friday", "2026-12-18"),
        (SATURDAY, "units this past friday", "2026-12-25"),
        (SUNDAY, "units past tue", "2026-12-22"),
    ],
)
def test_an_english_weekday_is_one_day(monkeypatch, on, question, day):
    scope = parse_on(monkeypatch, on, question)
    assert (scope["start"], scope["end"]) == (day, day)
    assert not scope["is_default"]


# The plan's time line says which day it read: 上周五 and its date, or the day just past.
@pytest.mark.parametrize(
    ("on", "question", "line"),
    [
        (SATURDAY, "units last friday by channel", "上周五：2026-12-18 ~ 2026-12-18"),
        (WEDNESDAY, "revenue last monday", "上周一：2026-12-21 ~ 2026-12-21"),
        (SUNDAY, "units last sat by sku", "上周六：2026-12-19 ~ 2026-12-19"),
        (SATURDAY, "units this past friday by channel", "刚过去的周五：2026-12-25 ~ 2026-12-25"),
        (WEDNESDAY, "revenue past monday", "刚过去的周一：2026-12-28 ~ 2026-12-28"),
    ],
)
def test_the_plan_names_the_weekday_it_read_with_its_date(
    monkeypatch, tmp_path, on, question, line
):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: on)
    contract = plan_on("example", question, tmp_path, on)
    assert contract["status"] == "planned", contract["model_view"].get("pending_confirmations_zh")
    assert contract["model_view"]["time_scope_zh"].startswith(line)


@pytest.mark.parametrize(
    ("on", "question", "why"),
    [
        # days still to come
        (WEDNESDAY, "units next friday", "2027-01-08"),
        (WEDNESDAY, "units this sat", "2027-01-02"),
    ],
)
def test_an_english_weekday_still_to_come_asks_naming_its_date(monkeypatch, on, question, why):
    scope = parse_on(monkeypatch, on, question)
    assert scope["is_default"] and scope["resolution_source"] == time_scope.UNREAD_SOURCE
    assert why in scope["label_zh"]


@pytest.mark.parametrize("question", ["lastfriday units", "units friday night sale"])
def test_a_weekday_without_last_this_or_next_is_no_day(monkeypatch, question):
    assert parse_on(monkeypatch, WEDNESDAY, question)["is_default"]


FRI, MON = "上周五（2026-12-25）", "上周一（2026-12-21）"


@pytest.mark.parametrize(
    ("question", "figure", "dimensions", "day"),
    [
        ("inventory change vs last friday by sku", "sellable_qty", ["biz_date", "qm_sku"], FRI),
        ("sellable versus last fri", "sellable_qty", ["biz_date"], FRI),
        (
            "inbound compared to last friday by country",
            "inbound_qty",
            ["biz_date", "country_name"],
            FRI,
        ),
        ("fba stock against last friday", "sellable_qty", ["biz_date"], FRI),
        ("inbound qty difference vs last friday", "inbound_qty", ["biz_date"], FRI),
        # a weekday already past this week is still last week's
        ("inventory change vs last monday", "sellable_qty", ["biz_date"], MON),
    ],
)
def test_a_level_now_against_an_english_weekday_reads_both_days(
    tmp_path, question, figure, dimensions, day
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("pending_confirmations_zh")
    template = contract["execution_ref"]["query_template"]
    assert [m["field"] for m in template["metrics"]] == [figure]
    assert [d["field"] for d in template["dimensions"]] == dimensions
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any(f"对比的是{day}当天" in text for text in told)


@pytest.mark.parametrize(
    "question",
    [
        "sales vs last friday",  # a flow has no level now
        "inventory change vs next friday",
    ],
)
def test_what_no_weekday_settles_still_asks(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == "clarify_required"
