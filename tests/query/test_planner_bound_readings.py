"""How a bound is read where its words leave it open, told beside it (在100到300之间 holds both
ends, 没过100 is at most 100), and a bound on each row's mean per day (上月日均销量超过20的ASIN),
read off each row's total with the divisor told. On the example account and on a second one."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

ACCOUNTS = ["example", "second"]
DATE_FIELDS = {"biz_date", "order_date", "stat_date"}


def notes(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    return contract["execution_ref"]["query_template"]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "reading"),
    [
        ("上周销量在100到300之间的渠道", "含两端的数值"),
        ("11月销售额1000-5000的渠道", "含两端的数值"),
        ("本月哪些渠道销量没过100", "按至多理解"),
        ("上个月销售额没有超过5000的渠道", "按至多理解"),
        ("上周销量没低于50的渠道", "按至少理解"),
        ("本月销量500件以下的渠道", "，含该数值本身"),
        # 不低于 keeps its own number, which is told
        ("上个月销售额不低于3万的渠道", "，含该数值本身"),
        # 超过 leaves it out, which is told too; 有没有 asks and negates nothing
        ("上周销量超过300的渠道", "不含该数值本身"),
        ("有没有渠道上周销量超过300", "不含该数值本身"),
        ("上周销量有没有超过300", "不含该数值本身"),
        # an edge in neither way: a value
        ("上周销量为0的渠道", None),
    ],
)
def test_a_bound_tells_how_its_open_edge_is_read(tmp_path, name, question, reading):
    planned(contract := plan_today(name, question, tmp_path))
    told = [text for text in notes(contract) if "满足条件的行（" in text or "满足条件（" in text]
    assert len(told) == 1, notes(contract)
    readings = ("含两端的数值", "按至多理解", "按至少理解", "，含该数值本身", "不含该数值本身")
    assert [word for word in readings if word in told[0]] == ([reading] if reading else [])


@pytest.mark.parametrize(
    ("question", "reading", "desc"),
    [
        # negated, an English bound holds its number and keeps the rows on the other side
        ("channels with sales no more than 5000 last month", "，含该数值本身", False),
        ("ASINs with units not over 100 last month", "，含该数值本身", False),
        ("ASINs with units no fewer than 100 last month", "，含该数值本身", True),
        ("channels with units not below 20 last month", "，含该数值本身", True),
        # plain, it leaves the number out
        ("ASINs with units more than 100 last month", "不含该数值本身", True),
        ("channels with sales under 5000 last month", "不含该数值本身", False),
    ],
)
def test_an_english_bound_tells_its_edge_and_keeps_its_side(tmp_path, question, reading, desc):
    template = planned(contract := plan_today("example", question, tmp_path))
    assert template["orderBy"][0]["desc"] is desc
    (told,) = [text for text in notes(contract) if "满足条件的行（" in text]
    readings = ("，含该数值本身", "不含该数值本身")
    assert [word for word in readings if word in told] == [reading], told


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "days", "desc"),
    [
        ("上月日均销量超过20的渠道", 30, True),
        ("10月日均销售额低于5000的渠道", 31, False),
        ("上周各渠道日均销量不到10", 7, False),
    ],
)
def test_a_bound_on_a_mean_per_day_reads_each_rows_total(tmp_path, name, question, days, desc):
    template = planned(contract := plan_today(name, question, tmp_path))
    # one row a channel, never one a day: the total over the window gives the mean
    fields = [dimension["field"] for dimension in template["dimensions"]]
    assert fields == ["channel_name"]
    assert template["limit"] is None and template["orderBy"][0]["desc"] is desc
    told = [text for text in notes(contract) if "日均值的条件" in text]
    assert len(told) == 1 and f"合计除以 {days} 天" in told[0], notes(contract)
    assert any("日均" in text and "满足条件的行" in text for text in notes(contract))


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # today's rows are not complete yet, so the total would not give the mean
        ("本月日均销量超过20的渠道", "grain"),
        # no rows named: the one total is no row to hold the bound to
        ("上月日均销量超过20", "metric_condition_unsupported"),
        # the mean asked of rows bounded by their total: never read as a bound on the mean
        ("上月销量超过600的渠道 日均多少", "metric_condition_unsupported"),
        # a mean of some days of the window (weekdays, each weekend) is no total's share: bounded
        # or ranked, it is asked about, never divided by every day of the month
        ("上月工作日日均销量超过20的渠道", "grain"),
        ("上个月每个周末日均销量超过20的渠道", "grain"),
        ("上月周末日均销量最高的渠道", "grain"),
        ("最近四个周末日均销量前3的渠道", "grain"),
    ],
)
def test_a_bound_on_a_mean_that_no_total_gives_still_asks(tmp_path, question, reason):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert reason in contract["model_view"]["clarification_reason_codes"]


def test_a_bound_on_a_mean_over_two_periods_gives_each_its_own_days(tmp_path):
    contract = plan_today("example", "11月和10月日均销量都超过20的渠道", tmp_path)
    template = planned(contract)
    assert [dimension["field"] for dimension in template["dimensions"]] == ["channel_name"]
    (told,) = [text for text in notes(contract) if "日均值的条件" in text]
    assert (
        "合计除以 30 天" in told and "2026-10-01 至 2026-10-31 的日均须以其合计除以 31 天" in told
    )


@pytest.mark.parametrize(
    "question", ["上周销量在100到300之外的渠道", "上个月销售额1000-5000以外的渠道"]
)
def test_a_range_asked_from_outside_is_never_read_as_the_range(tmp_path, question):
    # the rows between the ends would answer the opposite of what is asked
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert not any("含两端的数值" in text for text in notes(contract))
