"""A stock level now against a day the question names: the plan runs by day from that day to
today, keeps every breakdown, and says which two days to read and that the change is asked."""

from datetime import date, timedelta

import pytest

from kelvra.query.services.planner import entry, time_scope
from support import read_plans
from support.sample_account import sample

EMAIL = "against@example.com"
TODAY = time_scope.clock._today()
YESTERDAY = TODAY - timedelta(days=1)
LAST_MONTH_END = TODAY.replace(day=1) - timedelta(days=1)
LAST_MONDAY = TODAY - timedelta(days=TODAY.weekday() + 7)
LAST_FRIDAY = LAST_MONDAY + timedelta(days=4)  # 上周五: the Friday of last week
LAST_SUNDAY = LAST_MONDAY + timedelta(days=6)  # 上周末: its level is the weekend's last day
LAST_MONTH_START = LAST_MONTH_END.replace(day=1)  # 上月初: its level is the month's first day
NOW_START = TODAY - timedelta(days=time_scope.DEFAULT_DAYS - 1)


@pytest.fixture
def plan(tmp_path):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    return lambda question: entry.run_plan(
        question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )


def window(contract):
    days = read_plans.window(contract["execution_ref"]["query_template"])
    return tuple(date.fromisoformat(day) for day in days)


@pytest.mark.parametrize(
    ("question", "figure", "day", "dimensions"),
    [
        ("在途的货比上个月底多了还是少了", "inbound_qty", LAST_MONTH_END, []),
        ("在途库存和上月底相比有啥变化", "inbound_qty", LAST_MONTH_END, []),
        ("现在比上个月底多了多少 在途库存", "inbound_qty", LAST_MONTH_END, []),
        ("可售库存比上周五少了多少 按渠道", "sellable_qty", LAST_FRIDAY, ["channel_name"]),
        ("目前可售库存跟上周五比 按国家", "sellable_qty", LAST_FRIDAY, ["country_name"]),
        ("各ASIN的可售库存和上周一相比", "sellable_qty", LAST_MONDAY, ["asin"]),
        ("可售库存 vs yesterday", "sellable_qty", YESTERDAY, []),
        ("可售库存 比上周末 变化", "sellable_qty", LAST_SUNDAY, []),
        ("各渠道可售库存较上周末差多少", "sellable_qty", LAST_SUNDAY, ["channel_name"]),
        ("在途库存和上周末比有啥变化", "inbound_qty", LAST_SUNDAY, []),
        ("可售库存 比上个周末 变化", "sellable_qty", LAST_SUNDAY, []),
        ("在途库存比上月初多了还是少了", "inbound_qty", LAST_MONTH_START, []),
        ("可售库存 较上个月初 变动 按国家", "sellable_qty", LAST_MONTH_START, ["country_name"]),
    ],
)
def test_a_level_now_against_a_day_reads_both_days_by_day(plan, question, figure, day, dimensions):
    contract = plan(question)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    template = contract["execution_ref"]["query_template"]
    assert [m["field"] for m in template["metrics"]] == [figure]
    assert [d["field"] for d in template["dimensions"]] == ["biz_date", *dimensions]
    assert template.get("dataComparison") is None
    assert window(contract) == (min(day, NOW_START), TODAY)
    told = contract["answer_contract"]["required_disclosures_zh"]
    against = [text for text in told if text.startswith("当前库存取最新快照日的水平")]
    assert len(against) == 1
    assert f"（{day.isoformat()}）当天" in against[0]
    assert "增减方向" in against[0]
    assert not any(text.startswith("原文未指定具体日期") for text in told)


@pytest.mark.parametrize(
    "question",
    [
        "销售额比上周末多了多少",  # a flow has no level now, and the weekend is two days
        "现在比上个月底多了多少 销售额",
        "可售库存和下周五比",  # a day still to come
    ],
)
def test_what_is_no_level_against_a_past_day_still_asks(plan, question):
    assert plan(question)["status"] != "planned"


def test_a_level_on_a_day_named_alone_is_that_day(plan):
    contract = plan("上周五的可售库存 按渠道")
    assert contract["status"] == "planned"
    assert window(contract) == (LAST_FRIDAY, LAST_FRIDAY)


@pytest.mark.parametrize(
    "question",
    ["B0D3456789 和 B0C2345678 昨天哪个卖得多", "QM10023和QM10024 昨天的可售库存哪个多"],
)
def test_members_joined_before_a_day_are_compared_on_that_day(plan, question):
    # A code is blanked before the time is read: the 和 that joins two codes is no 和上周五.
    contract = plan(question)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    assert window(contract) == (YESTERDAY, YESTERDAY)
