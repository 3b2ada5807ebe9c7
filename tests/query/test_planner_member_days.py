"""Rows by day and by a member (a channel, a country, an ASIN) hold a row only where that member
had a record on the day. The answer is told which members have no row on which days that the
result holds, and what such a day is: a day it sold nothing, counted as 0 where summed or judged,
or, for a stock level, a day without its snapshot, which is no level of 0."""

import sqlite3

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, TODAY, account, today  # noqa: F401  today pins the business day

GAPS = "只在当天有"


def answer(question, tmp_path, qm=None):
    qm = qm or account("example", tmp_path, None)
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert result["status"] == "planned", result["model_view"].get("clarification_messages_zh")
    return result


def lacking(rows, key):
    """Each member's days without a row, among the days that the rows hold."""
    held = {row["biz_date"][:10] for row in rows}
    members = {}
    for row in rows:
        members.setdefault(row[key], set()).add(row["biz_date"][:10])
    return {member: sorted(held - days) for member, days in members.items() if held - days}


SOLD_NOTHING = ("当天没有卖出", "按 0 计")
NO_SNAPSHOT = ("没有快照", "不得把没有行的日子报为 0")


@pytest.mark.parametrize(
    ("question", "key", "said", "unsaid"),
    [
        ("上周各渠道每天的销量", "channel_name", SOLD_NOTHING, NO_SNAPSHOT),
        ("上周每天各渠道的销售额", "channel_name", SOLD_NOTHING, NO_SNAPSHOT),
        # summed into weeks by the answer: a day without a row adds nothing, as told
        ("近两周各渠道每周的销量", "channel_name", SOLD_NOTHING, NO_SNAPSHOT),
        ("上周各渠道每天的可售库存", "channel_name", NO_SNAPSHOT, SOLD_NOTHING),
    ],
)
def test_a_member_without_rows_on_some_days_is_named_with_those_days(
    tmp_path, question, key, said, unsaid
):
    result = answer(question, tmp_path)
    rows = result["result"]["data"]["result"]["data"]
    gaps = lacking([row for row in rows if row["biz_date"][:10] < str(TODAY)], key)
    assert gaps, "the example account's two US channels sell on alternate days"
    note = result["result_disclosures"]["data_days_zh"]
    assert GAPS in note, note
    assert all(words in note for words in said) and not any(words in note for words in unsaid)
    for member, days in gaps.items():
        assert f"“{member}”没有 {'、'.join(days)} 的行" in note, note


def test_the_plan_and_the_rows_count_a_day_a_member_sold_nothing_on_alike(tmp_path):
    # the condition counts such a day as 0; the note of the rows may not say otherwise
    result = answer("上周各渠道每天的销量都超过10吗", tmp_path)
    assert any("按 0 判断" in told for told in result["answer_contract"]["required_disclosures_zh"])
    note = result["result_disclosures"]["data_days_zh"]
    assert "按 0 计" in note and "不得把没有行的日子报为 0" not in note, note


@pytest.mark.parametrize(
    "question",
    [
        "上周每天的销量",  # no member: one row a day
        "上周星禾-美国每天的销量",  # one member kept by the filter: its days are the data's note
        "上周各渠道的销量",  # not by day
        "上周各国家每天的销售额",  # every country has a row on every day
        # two periods side by side: a row on a day of this one may hold only the other's figure
        "上周各渠道每天的销量和前一周比",
    ],
)
def test_rows_with_no_member_to_lack_a_day_say_nothing_of_it(tmp_path, question):
    contract = entry.run_flow(
        question,
        user_email=EMAIL,
        base_dir=tmp_path,
        query_manager=account("example", tmp_path, None),
    )
    note = contract.get("result_disclosures", {}).get("data_days_zh") or ""
    assert GAPS not in note, note


def test_a_member_without_a_row_today_is_not_said_to_have_sold_nothing(tmp_path):
    # today's rows are written through the day: one channel's row already in says nothing of
    # the others', which may come yet
    qm = account("example", tmp_path, TODAY)
    with sqlite3.connect(qm.path) as connection:
        connection.execute(
            "INSERT INTO shop_sales VALUES (?, 'B0C1234567', '九部', '星禾-加拿大', '加拿大',"
            " 'QM10023', 100.0, 3)",
            (str(TODAY),),
        )
    result = answer("近7天各渠道每天的销量", tmp_path, qm)
    rows = result["result"]["data"]["result"]["data"]
    assert {row["channel_name"] for row in rows if row["biz_date"][:10] == str(TODAY)} == {
        "星禾-加拿大"
    }
    note = result["result_disclosures"]["data_days_zh"]
    assert GAPS in note and str(TODAY) not in note.split("结果按日期和渠道")[1], note
