"""An English field word written bare after a rank, with the figures between, names the rows that
the rank orders: 「lowest inbound channel rn」 is the channels by inbound stock, lowest first."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

ASK = "clarify_required"


def template(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return contract["execution_ref"]["query_template"]


@pytest.mark.parametrize(
    ("question", "figure", "field", "desc", "limit"),
    [
        ("lowest inbound channel rn", "inbound_qty", "channel_name", False, None),
        ("lowest reserved country now", "reserved_qty", "country_name", False, None),
        ("highest sales channel last month", "sales_amount", "channel_name", True, None),
        ("worst revenue dept this month", "sales_amount", "dept_name", False, None),
        ("highest units sku last week", "units", "qm_sku", True, None),
        ("top 3 inbound asin now", "inbound_qty", "asin", True, 3),
        ("bottom 2 units department last week", "units", "dept_name", False, None),  # listed
        ("best-selling country last month", "units", "country_name", True, None),
    ],
)
def test_the_field_after_a_rank_is_the_breakdown(tmp_path, question, figure, field, desc, limit):
    query = template(plan_today("example", question, tmp_path))
    assert [item["field"] for item in query["dimensions"]] == [field]
    assert query["orderBy"][0] == {"field": figure, "desc": desc}
    assert query.get("limit") == limit


@pytest.mark.parametrize(
    "question",
    [
        # no such field on the account
        "lowest inbound warehouse rn",
        # a word between the rank and the field that no reader takes
        "lowest headlamp channel rn",
    ],
)
def test_what_the_rank_does_not_settle_still_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] == ASK
