"""Rows by day and by a member (a channel, a country, an ASIN) hold a row only where that member
had a record on the day. The answer is told which members have no row on which days that the
result holds, so that none is read as 0 and no member is left out."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import EMAIL, account, today  # noqa: F401  today pins the business day

GAPS = "只在当天有记录时才有那一行"


def answer(question, tmp_path):
    qm = account("example", tmp_path, None)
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


@pytest.mark.parametrize(
    ("question", "key"),
    [
        ("上周各渠道每天的销量", "channel_name"),
        ("上周每天各渠道的销售额", "channel_name"),
        ("上周各渠道每天的可售库存", "channel_name"),
    ],
)
def test_a_member_without_rows_on_some_days_is_named_with_those_days(tmp_path, question, key):
    result = answer(question, tmp_path)
    gaps = lacking(result["result"]["data"]["result"]["data"], key)
    assert gaps, "the example account's two US channels sell on alternate days"
    note = result["result_disclosures"]["data_days_zh"]
    assert GAPS in note and "不得把没有行的日子报为 0" in note, note
    for member, days in gaps.items():
        assert f"“{member}”没有 {'、'.join(days)} 的行" in note, note


@pytest.mark.parametrize(
    "question",
    [
        "上周每天的销量",  # no member: one row a day
        "上周星禾-美国每天的销量",  # one member kept by the filter: its days are the data's note
        "上周各渠道的销量",  # not by day
        "上周各国家每天的销售额",  # every country has a row on every day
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
