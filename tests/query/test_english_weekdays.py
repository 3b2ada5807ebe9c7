"""English weekdays after last, this, next or past, read as 上周五, 本周五 and 下周五 are, counted
from several days of the week; and English change words (change, vs, versus, compared to, against)
read as 比 and 变化 are, where a stock level now is set against such a day."""

from datetime import date

import pytest

from kelvra.query.services.planner import time_scope
from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

WEDNESDAY, FRIDAY, SATURDAY, SUNDAY = (date(2026, 12, d) for d in (30, 25, 26, 27))


def parse_on(monkeypatch, day, question):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: day)
    return time_scope.parse(question)


@pytest.mark.parametrize(
    ("on", "question", "day"),
    [
        # the weekday named is today or still to come this week: last week's
        (WEDNESDAY, "units last friday", "2026-12-25"),
        (WEDNESDAY, "sales last Fri by channel", "2026-12-25"),
        (WEDNESDAY, "units last wed", "2026-12-23"),
        (FRIDAY, "units last friday", "2026-12-18"),
        # on a weekend, the Friday or Saturday just past
        (SATURDAY, "units last friday", "2026-12-25"),
        (SUNDAY, "units last fri", "2026-12-25"),
        (SUNDAY, "units last saturday", "2026-12-26"),
        # this week's day that has come, and the one just past
        (WEDNESDAY, "units this monday", "2026-12-28"),
        (WEDNESDAY, "units this wed", "2026-12-30"),
        (WEDNESDAY, "units this past fri", "2026-12-25"),
        (FRIDAY, "units past friday", "2026-12-18"),
    ],
)
def test_an_english_weekday_is_one_day(monkeypatch, on, question, day):
    scope = parse_on(monkeypatch, on, question)
    assert (scope["start"], scope["end"]) == (day, day)
    assert not scope["is_default"]


@pytest.mark.parametrize(
    ("on", "question", "why"),
    [
        # a weekday already past this week: that day, or the one a week before
        (WEDNESDAY, "units last monday", "2026-12-28"),
        (SATURDAY, "units last tuesday", "2026-12-15"),
        # days still to come
        (WEDNESDAY, "units next friday", "2027-01-08"),
        (WEDNESDAY, "units this sat", "2027-01-02"),
    ],
)
def test_an_english_weekday_that_is_open_or_to_come_asks_naming_the_dates(
    monkeypatch, on, question, why
):
    scope = parse_on(monkeypatch, on, question)
    assert scope["is_default"] and scope["resolution_source"] == time_scope.UNREAD_SOURCE
    assert why in scope["label_zh"]


@pytest.mark.parametrize("question", ["lastfriday units", "units friday night sale"])
def test_a_weekday_without_last_this_or_next_is_no_day(monkeypatch, question):
    assert parse_on(monkeypatch, WEDNESDAY, question)["is_default"]


@pytest.mark.parametrize(
    ("question", "figure", "dimensions"),
    [
        ("inventory change vs last friday by sku", "sellable_qty", ["biz_date", "qm_sku"]),
        ("sellable versus last fri", "sellable_qty", ["biz_date"]),
        ("inbound compared to last friday by country", "inbound_qty", ["biz_date", "country_name"]),
        ("fba stock against last friday", "sellable_qty", ["biz_date"]),
        ("inbound qty difference vs last friday", "inbound_qty", ["biz_date"]),
    ],
)
def test_a_level_now_against_an_english_weekday_reads_both_days(
    tmp_path, question, figure, dimensions
):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"].get("pending_confirmations_zh")
    template = contract["execution_ref"]["query_template"]
    assert [m["field"] for m in template["metrics"]] == [figure]
    assert [d["field"] for d in template["dimensions"]] == dimensions
    told = contract["answer_contract"]["required_disclosures_zh"]
    assert any("对比的是上周五（2026-12-25）当天" in text for text in told)


@pytest.mark.parametrize(
    "question",
    [
        "sales vs last friday",  # a flow has no level now
        "inventory change vs last monday",  # this Monday or the one before
        "inventory change vs next friday",
    ],
)
def test_what_no_weekday_settles_still_asks(tmp_path, question):
    assert plan("example", question, tmp_path)["status"] == "clarify_required"
