"""A stock level that names no day, or asks for it as it stands (最新, 当前, rn), is read on the
latest snapshot day, and the answer says so: the level is that of the window's last day with a
snapshot, so asking the user to confirm 30 days would ask what has no bearing on it. A figure
added up over days, a level averaged or split by day, and a time the parser could not read still
ask."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, account, read, today
from support.accounts import plan_today as plan

RUN, ASK = "planned", "clarify_required"
# Field names by account: (sellable, inbound, reserved); the second holds sellable stock only.
FIELDS = {"example": ("sellable_qty", "inbound_qty", "reserved_qty"), "second": ("sellable",)}
SELLABLE, INBOUND, RESERVED = range(3)
LATEST = ("2026-12-01", str(TODAY))  # the window whose last day with a snapshot is read
DISCLOSED = "库存按最新快照日的水平查询"

# question, figures (indices into FIELDS), dimension labels
BOTH_ACCOUNTS = [
    # no time at all
    ("可售库存", [SELLABLE], []),
    ("各ASIN的可售库存", [SELLABLE], ["ASIN"]),
    ("可售库存最少的两个ASIN", [SELLABLE], ["ASIN"]),
    ("库存还剩多少 分ASIN", [SELLABLE], ["ASIN"]),
    # words that ask for the level as it stands
    ("最新的可售库存 按ASIN", [SELLABLE], ["ASIN"]),
    ("当前可售库存是多少", [SELLABLE], []),
    ("目前各ASIN还有多少货", [SELLABLE], ["ASIN"]),
    ("sellable stock by asin rn", [SELLABLE], ["ASIN"]),
    ("latest fulfillable units", [SELLABLE], []),
]
EXAMPLE_ONLY = [
    ("各国家的预留库存", [RESERVED], ["国家"]),
    ("在途库存最多的渠道", [INBOUND], ["渠道"]),
    ("每个部门可售和预留分别多少", [SELLABLE, RESERVED], ["部门"]),
    ("可用多少 在途多少", [SELLABLE, INBOUND], []),  # 可用 as of 可用库存, kept beside 在途
    ("可用和预留 按SKU", [SELLABLE, RESERVED], ["公司SKU"]),
    ("九部的在途 最新", [INBOUND], []),
    ("加拿大站的库存还有多少", [SELLABLE], []),
    ("current inbound stock per country", [INBOUND], ["国家"]),
]


def assert_latest_level(contract, fields, dimensions):
    assert read(contract) == (RUN, fields, dimensions, LATEST)
    scope = contract["execution_ref"]["time_scope"]
    assert (scope["is_default"], scope["resolution_source"]) == (False, "latest_snapshot")
    assert any(DISCLOSED in text for text in contract["answer_contract"]["required_disclosures_zh"])
    assert "time_scope_confirmation" not in contract["model_view"]["clarification_reason_codes"]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(("question", "figures", "dimensions"), BOTH_ACCOUNTS)
def test_a_stock_level_with_no_day_reads_the_latest_snapshot_day(
    tmp_path, name, question, figures, dimensions
):
    fields = [FIELDS[name][figure] for figure in figures]
    assert_latest_level(plan(name, question, tmp_path), fields, dimensions)


@pytest.mark.parametrize(("question", "figures", "dimensions"), EXAMPLE_ONLY)
def test_every_stock_level_of_the_example_account_reads_the_latest_day(
    tmp_path, question, figures, dimensions
):
    fields = [FIELDS["example"][figure] for figure in figures]
    assert_latest_level(plan("example", question, tmp_path), fields, dimensions)


def test_the_level_answered_is_the_latest_day_that_has_a_snapshot(tmp_path):
    # The example account's snapshots run up to yesterday: today's end has not come yet, so the
    # latest level is yesterday's, and the answer says why it is not today's.
    qm = account("example", tmp_path, TODAY)

    def answer(question):
        result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
        assert result["status"] == RUN, question
        rows = result["result"]["data"]["result"]["data"]
        return result, {row["country_name"]: row["inbound_qty"] for row in rows}

    latest, levels = answer("各国家的在途库存")
    assert levels == answer("昨天各国家的在途库存")[1] != answer("前天各国家的在途库存")[1]
    assert None not in levels.values()
    text = next(t for t in latest["answer_contract"]["required_disclosures_zh"] if DISCLOSED in t)
    assert f"{TODAY} 当天的日终快照尚未生成时" in text and "不是这段时间的累计" in text


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # a figure added up over days needs its days
        ("最新的销量", "time_scope_confirmation"),
        ("各ASIN的销售额 rn", "time_scope_confirmation"),
        ("现在的销售额", "current_time_scope"),
        # a level averaged, or one row a day, is read over days the user has to name
        ("平均可售库存", "time_scope_confirmation"),
        ("每天的可售库存", "time_scope_confirmation"),
        # a time named but not read whole is the user's to say
        ("周五的可售库存", "time_scope_confirmation"),
    ],
)
def test_what_needs_its_days_still_asks_for_them(tmp_path, name, question, reason):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    assert reason in contract["model_view"]["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]


__all__ = ["today"]
