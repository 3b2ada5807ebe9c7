"""A fraction right beside a figure (1/2的销量, 销量的一半, 销售额三分之一) is a share of it: the
figure runs and the answer gives its share. One written with a slash is told it was read as no
day; 1/2号, 1月2日 and a fraction of no figure (12/25的销量) stay days. Planned on the example
account, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

NO_DAY = "按比例理解，不是日期"


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    query = contract["execution_ref"]["query_template"]
    days = [f["value"] for f in query["filters"] if f["field"] == "biz_date"]
    told = "\n".join(contract["answer_contract"]["required_disclosures_zh"])
    return [m["field"] for m in query["metrics"]], (days[0], days[-1]), told


@pytest.mark.parametrize(
    ("question", "figure", "typed", "share", "slash"),
    [
        ("上周3／4的销量", "units", "3／4", "3/4", True),
        ("上个月1/2的销售额是多少", "sales_amount", "1/2", "1/2", True),
        ("上个月销量的1/3", "units", "1/3", "1/3", True),
        ("上周销售额三分之一是多少", "sales_amount", "三分之一", "1/3", False),
        ("上周销量的一半", "units", "一半", "1/2", False),
        ("上周一半的销售额", "sales_amount", "一半", "1/2", False),
        # after the figure's 的 a fraction is a share even beside days written with slashes
        ("12/20到12/26的销量的1/2", "units", "1/2", "1/2", True),
    ],
)
def test_a_fraction_beside_a_figure_runs_the_figure_and_asks_its_share(
    tmp_path, question, figure, typed, share, slash
):
    figures, _, told = planned(plan("example", question, tmp_path))
    assert figures == [figure]
    assert f"原文「{typed}」是" in told and f"它的 {share}" in told
    assert (NO_DAY in told) == slash


@pytest.mark.parametrize(
    ("question", "day"),
    [
        ("12/25的销量", "2026-12-25"),
        ("12/1号的销售额", "2026-12-01"),
        ("12月2日的销量", "2026-12-02"),
        ("12/3的数据，销量多少", "2026-12-03"),
    ],
)
def test_a_day_written_with_a_slash_stays_a_day(tmp_path, question, day):
    _, days, told = planned(plan("example", question, tmp_path))
    assert days == (day, day)
    assert NO_DAY not in told


def test_a_share_bound_is_no_share_to_take(tmp_path):
    # 一半以上 bounds the rows by a share, which the bound readers ask about
    contract = plan("example", "上个月销量一半以上的ASIN", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "一半以上" in "".join(contract["model_view"]["clarification_messages_zh"])


def test_a_slash_before_a_figure_beside_another_slashed_day_is_a_day(tmp_path):
    # two fractions set against each other are two days (here of no written year), not two shares
    contract = plan("example", "1/2的销量和1/3的销量比", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "没有写年份" in "".join(contract["model_view"]["clarification_messages_zh"])
    assert NO_DAY not in "\n".join(contract["answer_contract"].get("required_disclosures_zh", []))


@pytest.mark.parametrize(
    ("question", "first", "last"),
    [
        # a figure word the time reader keeps no share for: the slash is its day
        ("3/4的成交额", "2026-03-04", "2026-03-04"),
        # a year or the start of a range before the slash makes it a day
        ("2025年1/2的销量", "2025-01-02", "2025-01-02"),
        ("2026年1月2日至1/5的销量", "2026-01-02", "2026-01-05"),
        # as does a range after a share written after the figure
        ("销量的1/2至1/5", "2026-01-02", "2026-01-05"),
    ],
)
def test_a_slash_the_time_reader_takes_as_a_day_runs_that_day_untold(
    tmp_path, question, first, last
):
    _, days, told = planned(plan("example", question, tmp_path))
    assert days == (first, last)
    assert NO_DAY not in told


@pytest.mark.parametrize("question", ["去年1/2的销量", "截至1/2的可售库存"])
def test_a_slash_day_left_to_ask_about_is_never_told_it_was_a_share(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert NO_DAY not in "\n".join(contract["answer_contract"].get("required_disclosures_zh", []))


@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("1/2的销量", "「1/2」的读法：本次按“销量”的 1/2"),
        ("2/5的销售额", "「2/5」的读法：本次按“销售额”的 2/5"),
    ],
)
def test_the_ask_of_the_window_says_the_slash_was_read_as_a_share(tmp_path, question, reading):
    # with no other time the slash may well be a day: the user sees how it was read when asked
    contract = plan("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    asked = "".join(contract["model_view"]["clarification_messages_zh"])
    assert "默认近30天" in asked and reading in asked and "不是日期" in asked
