"""A stock level over a few days named one by one (最近三天, 前天到今天) is each day's snapshot, a
row a day, never added up; the latest snapshot stays the answer of 最近, 现在, a longer window, a
period named as such, a total asked, and a rank."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

EACH_DAY = "库存是每日快照，不能逐日相加。本次按日期逐日返回 {} 至 {} 每天的库存水平"


def planned(contract):
    assert contract["status"] == "planned", contract["model_view"].get("clarification_messages_zh")
    template = contract["execution_ref"]["query_template"]
    notes = contract["answer_contract"]["required_disclosures_zh"]
    return [row["field"] for row in template["dimensions"]], notes


@pytest.mark.parametrize(
    ("question", "dims", "first", "last"),
    [
        ("最近三天的可售库存", ["biz_date"], "2026-12-28", "2026-12-30"),
        ("近两天在途库存还有多少", ["biz_date"], "2026-12-29", "2026-12-30"),
        ("前天到今天各国家的库存", ["biz_date", "country_name"], "2026-12-28", "2026-12-30"),
        ("12月25日到27日可售库存", ["biz_date"], "2026-12-25", "2026-12-27"),
        ("这三天的在途库存", ["biz_date"], "2026-12-28", "2026-12-30"),
        ("最近这三天的可售库存", ["biz_date"], "2026-12-28", "2026-12-30"),
    ],
)
def test_a_few_named_days_give_each_days_level(tmp_path, question, dims, first, last):
    rows, notes = planned(plan_today("example", question, tmp_path))
    assert rows == dims
    assert any(EACH_DAY.format(first, last) in note for note in notes), notes
    assert not any("最后一个有快照的日期的库存水平" in note for note in notes), notes


@pytest.mark.parametrize(
    ("question", "dims"),
    [
        ("最近的可售库存", []),
        ("现在在途库存多少", []),
        ("近30天可售库存", []),
        ("这周的可售库存", []),
        ("最近3天各国家可售库存合计", ["country_name"]),
        ("近3天可售库存最低的ASIN", ["asin"]),
    ],
)
def test_the_latest_level_stays_where_no_few_days_are_named(tmp_path, question, dims):
    rows, notes = planned(plan_today("example", question, tmp_path))
    assert rows == dims
    assert not any("每天的库存水平，作答时须逐日列出" in note for note in notes), notes
