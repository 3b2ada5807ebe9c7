"""Questions in English, and English mixed into Chinese, read as their Chinese forms: the words of
time, figures, breakdowns, ranks, countries and refusals go through the same readers, and none of
them is ever taken for the value of a filter. Each row plans on both accounts; a value that the
account cannot settle, or a refusal that no filter can apply, asks."""

import pytest

from support import accounts
from support.accounts import plan_today as plan
from support.accounts import today

RUN, ASK = "planned", "clarify_required"

# Field names by account: (sales amount, units, sellable stock).
FIELDS = {
    "example": ("sales_amount", "units", "sellable_qty"),
    "second": ("order_amount", "order_units", "sellable"),
}
AMOUNT, UNITS, SELLABLE = range(3)
LAST_MONTH = ("2026-11-01", "2026-11-30")
LAST_WEEK = ("2026-12-21", "2026-12-27")
YESTERDAY = ("2026-12-29", "2026-12-29")

# question, figure (index into FIELDS), dimension labels, window, filters other than the date,
# (descending, limit) of a rank or None
PLANNED = [
    # period words, before or after the figure
    ("sales yesterday", AMOUNT, [], YESTERDAY, [], None),
    ("what were the sales last month", AMOUNT, [], LAST_MONTH, [], None),
    # a possessive, and a period said to run so far
    ("last month's revenue", AMOUNT, [], LAST_MONTH, [], None),
    ("sales so far this month", AMOUNT, [], ("2026-12-01", "2026-12-30"), [], None),
    ("how many units did we sell yesterday", UNITS, [], YESTERDAY, [], None),
    ("revenue last quarter", AMOUNT, [], ("2026-07-01", "2026-09-30"), [], None),
    ("sales in November", AMOUNT, [], LAST_MONTH, [], None),
    ("Nov 2025 units", UNITS, [], ("2025-11-01", "2025-11-30"), [], None),
    ("sales since Dec 1 by country", AMOUNT, ["国家"], ("2026-12-01", "2026-12-30"), [], None),
    ("units from Dec 1 to Dec 15", UNITS, [], ("2026-12-01", "2026-12-15"), [], None),
    ("revenue on 3rd of December", AMOUNT, [], ("2026-12-03", "2026-12-03"), [], None),
    ("sales ytd", AMOUNT, [], ("2026-01-01", "2026-12-30"), [], None),
    ("sales between Nov 3 and 9", AMOUNT, [], ("2026-11-03", "2026-11-09"), [], None),
    ("sales in Q3 2026", AMOUNT, [], ("2026-07-01", "2026-09-30"), [], None),
    ("units in 2025", UNITS, [], ("2025-01-01", "2025-12-31"), [], None),
    ("sales on Black Friday", AMOUNT, [], ("2026-11-27", "2026-11-27"), [], None),
    ("sales of the past week", AMOUNT, [], ("2026-12-24", "2026-12-30"), [], None),
    # rows per day, and a daily average over them
    ("sales by day last week", AMOUNT, ["日期"], LAST_WEEK, [], None),
    ("daily units last week", UNITS, ["日期"], LAST_WEEK, [], None),
    ("average daily sales last month", AMOUNT, ["日期"], LAST_MONTH, [], None),
    # a breakdown word and the time after it: no value of the field
    ("sales by channel yesterday", AMOUNT, ["渠道"], YESTERDAY, [], None),
    ("sales per channel last month", AMOUNT, ["渠道"], LAST_MONTH, [], None),
    ("sales by country last month", AMOUNT, ["国家"], LAST_MONTH, [], None),
    ("show me sales by country last month", AMOUNT, ["国家"], LAST_MONTH, [], None),
    ("units by countries last week", UNITS, ["国家"], LAST_WEEK, [], None),
    ("sales for each department last month", AMOUNT, ["部门"], LAST_MONTH, [], None),
    ("sales by channel and country last month", AMOUNT, ["渠道", "国家"], LAST_MONTH, [], None),
    ("sales by ASINs & country last week", AMOUNT, ["ASIN", "国家"], LAST_WEEK, [], None),
    ("昨天的sales by channel", AMOUNT, ["渠道"], YESTERDAY, [], None),
    ("sales by channel 上个月", AMOUNT, ["渠道"], LAST_MONTH, [], None),
    ("上月per channel销量", UNITS, ["渠道"], LAST_MONTH, [], None),
    ("近7天 units per day", UNITS, ["日期"], ("2026-12-24", "2026-12-30"), [], None),
    # a value after its field word ends where the sentence goes on
    (
        "units for ASIN B0C1234567 last week",
        UNITS,
        ["ASIN"],
        LAST_WEEK,
        [("asin", "B0C1234567")],
        None,
    ),
    ("上月 B0C1234567 的 sales", AMOUNT, [], LAST_MONTH, [("asin", "B0C1234567")], None),
    # ranks
    ("top 5 ASINs by sales last month", AMOUNT, ["ASIN"], LAST_MONTH, [], (True, 5)),
    ("上月top 5 ASIN by sales", AMOUNT, ["ASIN"], LAST_MONTH, [], (True, 5)),
    ("which ASIN had the highest sales last month", AMOUNT, ["ASIN"], LAST_MONTH, [], (True, 1)),
    # the countries are listed: the bottom runs every row, since those with none are the last
    (
        "which country had the lowest units last month",
        UNITS,
        ["国家"],
        LAST_MONTH,
        [],
        (False, None),
    ),
    ("best-selling ASINs last month", UNITS, ["ASIN"], LAST_MONTH, [], (True, None)),
    ("lowest selling ASIN last month", UNITS, ["ASIN"], LAST_MONTH, [], (False, None)),
    ("which department sold the most last month", UNITS, ["部门"], LAST_MONTH, [], (True, 1)),
    ("fulfillable units by ASIN yesterday", SELLABLE, ["ASIN"], YESTERDAY, [], None),
    # now, for a stock level: its latest snapshot day
    ("current inventory by ASIN", SELLABLE, ["ASIN"], ("2026-12-01", "2026-12-30"), [], None),
    ("how much stock do we have now", SELLABLE, [], ("2026-12-01", "2026-12-30"), [], None),
    ("sellable units by sku now", SELLABLE, ["公司SKU"], ("2026-12-01", "2026-12-30"), [], None),
    # countries by their English names, as words of their own
    ("sales in the US last month", AMOUNT, [], LAST_MONTH, [("country_name", "美国")], None),
    ("sales for Japan last month", AMOUNT, [], LAST_MONTH, [("country_name", "日本")], None),
    ("Japanese sales last month", AMOUNT, [], LAST_MONTH, [("country_name", "日本")], None),
    ("上月Japan的销量", UNITS, [], LAST_MONTH, [("country_name", "日本")], None),
    ("sales in America last month", AMOUNT, [], LAST_MONTH, [("country_name", "美国")], None),
    ("sales in Japan please, last month", AMOUNT, [], LAST_MONTH, [("country_name", "日本")], None),
    (
        "daily sales for Japan last week",
        AMOUNT,
        ["日期"],
        LAST_WEEK,
        [("country_name", "日本")],
        None,
    ),
    (
        "sales in US vs Japan last month",
        AMOUNT,
        ["国家"],
        LAST_MONTH,
        [("country_name", ["美国", "日本"])],
        None,
    ),
]


def read(contract):
    template = contract["execution_ref"].get("query_template") or {}
    order = template.get("orderBy")
    return (
        *accounts.read(contract),
        [(f["field"], f["value"]) for f in template.get("filters", []) if f["field"] != "biz_date"],
        (order[0]["desc"], template["limit"]) if order else None,
    )


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(("question", "figure", "dimensions", "window", "filters", "rank"), PLANNED)
def test_an_english_question_plans_as_its_chinese_form(
    tmp_path, name, question, figure, dimensions, window, filters, rank
):
    fields = [FIELDS[name][figure]]
    expected = (RUN, fields, dimensions, window, filters, rank)
    assert read(plan(name, question, tmp_path)) == expected


# A field that only the second account holds: it breaks down there, and the example account asks
# for a dataset that holds it rather than run one total.
@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("sales by platform last month", ["平台"]),
        ("units per platforms yesterday", ["平台"]),
        ("sales for each platform and country last week", ["平台", "国家"]),
        ("sales by brand last month", ["品牌"]),
    ],
)
def test_an_english_breakdown_of_a_field_one_account_lacks(tmp_path, question, rows):
    assert read(plan("second", question, tmp_path))[2] == rows
    example = plan("example", question, tmp_path)
    assert example["status"] == ASK
    assert "dataset_constraints" in example["model_view"]["clarification_reason_codes"]


# An English word of a country or a time that goes on into another word of a name is part of the
# name: the plan neither filters to the country nor breaks down by the time, and Now Foods is no
# snapshot. The name, which no field holds, is asked about rather than run over every product.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    "question",
    [
        "上月Japan Style系列销量",
        "上月American Tourister的销售额",
        "上月Europe Plus系列的销量",
        "上月Trend Setter品牌的销量",
        "昨天Now Foods品牌的销售额",
        "上月Daily Fresh系列的销量",
        "上月Weekly Planner的销量",
    ],
)
def test_an_english_name_means_no_country_or_time(tmp_path, name, question):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]


# A refused country leaves the other countries that each account may see; where the account sees
# no such country there is nothing to leave out, and no filter.
@pytest.mark.parametrize(
    ("question", "left"),
    [
        ("sales last month excluding Canada", {"example": ["美国", "日本"], "second": None}),
        (
            "sales excluding Japan last month",
            {"example": ["美国", "加拿大"], "second": ["美国", "德国"]},
        ),
    ],
)
@pytest.mark.parametrize("name", ["example", "second"])
def test_an_english_exclusion_leaves_the_other_countries(tmp_path, name, question, left):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("clarification_messages_zh")
    expected = [] if left[name] is None else [("country_name", left[name])]
    assert read(contract)[4] == expected


# question, the message each account asks with (None: it plans, since the account sees no such
# country)
ASKED = [
    # a region of English words is a region, not the country inside its name
    (
        "North America sales last month",
        {
            "example": "国家“North America”没有唯一完整等值的授权成员，当前账号可见的近似成员："
            "“美国”、“加拿大”；请指定当前账号可见的准确国家名称。",
            "second": "国家“North America”没有唯一完整等值的授权成员，当前账号可见的近似成员："
            "“美国”；请指定当前账号可见的准确国家名称。",
        },
    ),
    (
        "sales in Europe last month",
        {
            "example": "国家“Europe”没有唯一完整等值的授权成员，当前账号可见的国家共 3 个："
            "“美国”、“加拿大”、“日本”；“Europe”不在当前账号有权查看的国家中：可能是账号无权查看，"
            "也可能没有这个国家，二者无从区分；请指定当前账号可见的准确国家名称。",
            "second": "国家“Europe”没有唯一完整等值的授权成员，当前账号可见的近似成员：“德国”；"
            "请指定当前账号可见的准确国家名称。",
        },
    ),
]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(("question", "messages"), ASKED)
def test_an_english_question_asks_what_it_cannot_apply(tmp_path, name, question, messages):
    contract = plan(name, question, tmp_path)
    view = contract["model_view"]
    if messages[name] is None:
        assert contract["status"] == RUN
        assert read(contract)[4] == []
    else:
        assert contract["status"] == ASK
        assert messages[name] in view["clarification_messages_zh"]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "compared"),
    [
        ("sales last month yoy", ("2025-11-01", "2025-11-30")),
        ("sales last month year over year", ("2025-11-01", "2025-11-30")),
        ("sales last month MoM", ("2026-10-01", "2026-10-31")),
        ("上月销售额MOM", ("2026-10-01", "2026-10-31")),
        ("units this week week over week", ("2026-12-21", "2026-12-23")),
        ("sales this week vs last week", ("2026-12-21", "2026-12-23")),
    ],
)
def test_an_english_comparison_compares_with_its_period(tmp_path, name, question, compared):
    contract = plan(name, question, tmp_path)
    window = contract["execution_ref"]["time_scope"]
    assert contract["status"] == RUN
    assert (window["comparison_start"], window["comparison_end"]) == compared


# Mom and wow are names as often as comparisons: a question that names a series by them compares
# with nothing, and asks about the series, which no field holds, rather than run over every product.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    "question",
    ["上月mom系列的销售额", "上月MOM系列的销量", "本周WoW款的销量", "Mom Jeans sales yesterday"],
)
def test_mom_as_a_name_compares_with_nothing(tmp_path, name, question):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]
    assert "对比期" not in contract["model_view"]["time_scope_zh"]


# A word of meaning that no reader takes is quoted back rather than run past: the period that
# 「compared to」 compares with, which the time reader cannot read, asks for the time; a share with
# no rows to share among asks for them.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "reason"),
    [
        ("sales last month compared to the holiday season", "time_scope_confirmation"),
        ("which channel had more sales last month", "unread_passage"),
        ("percentage of sales last month", "grain"),
    ],
)
def test_an_english_word_of_meaning_that_nothing_reads_asks(tmp_path, name, question, reason):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == ASK
    assert reason in contract["model_view"]["clarification_reason_codes"]


# Words that only join or ask mean nothing, and a word of meaning that a reader took is read: the
# per of a breakdown, the ytd of a window.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    "question",
    [
        "what is the revenue per ASIN last month",
        "how many units did we sell yesterday",
        "show me sales ytd",
    ],
)
def test_an_english_question_read_whole_runs(tmp_path, name, question):
    assert plan(name, question, tmp_path)["status"] == RUN


# A share before its figure, as English writes it, or after it, as Chinese does: the rows come back
# and the share is disclosed as a share of their total.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("percentage of sales by country last month", "国家"),
        ("share of the revenue by channel last month", "渠道"),
        ("sales share by country last month", "国家"),
    ],
)
def test_an_english_share_returns_its_rows_and_says_so(tmp_path, name, question, rows):
    contract = plan(name, question, tmp_path)
    assert read(contract)[:3] == (RUN, [FIELDS[name][AMOUNT]], [rows])
    disclosures = contract["answer_contract"]["required_disclosures_zh"]
    assert any(text.startswith("用户要求的是占比") for text in disclosures)


# A figure named in English that no dataset of the account holds is named back, with the figures
# that it has, as its Chinese name is.
@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize("question", ["orders last month", "number of orders by ASIN yesterday"])
def test_an_english_figure_that_no_dataset_holds_is_named_in_the_ask(tmp_path, name, question):
    view = plan(name, question, tmp_path)["model_view"]
    assert "dataset_constraints" in view["clarification_reason_codes"]
    assert "订单数" in view["unknown_requested_fields"]
    assert any("「订单数」" in text for text in view["pending_confirmations_zh"])


__all__ = ["today"]
