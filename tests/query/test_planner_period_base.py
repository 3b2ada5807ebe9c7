"""Two periods of one window by day set against each other (a whole week beside the week so far)
tell which of them is the base of the change and which way it is read: from the earlier to the
later, in whichever order they are written, and in the written order where one is asked to be more
than the other."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

DIRECTION = "两个时段的比较方向："


def direction(contract):
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    notes = contract["answer_contract"]["required_disclosures_zh"]
    return [note[note.index(DIRECTION) :] for note in notes if DIRECTION in note]


LATER_AGAINST_EARLIER = "说的是「本周」相对「上周」的变化：以「本周」减「上周」"
BASE = "「上周」（2026-12-21 至 2026-12-27）为基期"


@pytest.mark.parametrize(
    ("question", "how"),
    [
        ("日本站上周和本周销售额比一下", "原文没有说以哪一期为基期"),
        ("上周与本周的销量对比", "原文没有说以哪一期为基期"),
        ("上周和本周销量涨了还是跌了", "原文没有说以哪一期为基期"),
        # the earlier set against the later: the change still runs forward, the question of which
        # was more is answered as written
        ("拿上周跟本周比比销量", "问的是「上周」比「本周」多还是少时，照原文的先后作答"),
        ("上周对比本周的销售额", "问的是「上周」比「本周」多还是少时，照原文的先后作答"),
    ],
)
def test_the_base_of_two_periods_by_day_is_told(tmp_path, question, how):
    (note,) = direction(plan_today("example", question, tmp_path))
    assert how in note and BASE in note and LATER_AGAINST_EARLIER in note, note


@pytest.mark.parametrize(
    "question",
    [
        "上周和本周每天的销量",  # rows by day, nothing set against anything
        "上周和本周哪周销量高",  # the periods ranked by their totals
    ],
)
def test_no_base_where_the_periods_are_not_set_against_each_other(tmp_path, question):
    assert direction(plan_today("example", question, tmp_path)) == []


def test_stock_levels_of_two_periods_keep_the_base_and_are_never_per_day(tmp_path):
    (note,) = direction(plan_today("example", "上周和本周可售库存对比", tmp_path))
    assert BASE in note and LATER_AGAINST_EARLIER in note and "日均" not in note, note


@pytest.mark.parametrize(
    "question", ["上月底和现在的可售库存对比 按ASIN", "现在和上月底的可售库存比"]
)
def test_the_earlier_period_is_read_off_the_days_not_the_order_the_periods_come_in(
    tmp_path, question
):
    # The latest snapshot is the period read first and the month's end the one it is set against;
    # the month's end is still the earlier, and the base.
    (note,) = direction(plan_today("example", question, tmp_path))
    assert "以较早的「上月底」（2026-11-30 至 2026-11-30）为基期" in note, note
    assert "说的是「现在（最新快照日）」相对「上月底」的变化" in note, note
