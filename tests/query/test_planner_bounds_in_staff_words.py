"""Bounds as staff say them, and counts past a bound. 上万, 上千, 过百 and 破十万 stand for a
number, which the answer is told; 到, 够 and 满 a number hold it. A count of the rows past a
bound, asked before the figure (有几个SKU销量超过80), counts the rows by the field; a number of
days set against the days past a bound (的天数有没有20天) is compared with their count. On the
example account and the second one, today pinned to 2026-12-30."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import ACCOUNTS, asks, dimensions, planned, said, told

ROWS = "用户要求的是满足条件的行（"
COUNTED = "问个数时数这些行"


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "figure", "rows", "reading"),
    [
        ("上周销量上千的国家", 0, "country", "“销量”上千，按不少于1000理解，含该数值本身）"),
        ("近30天销售额上万的渠道", 1, "channel", "“销售额”上万，按不少于10000理解，含该数值本身）"),
        (
            "上个月销售额过十万的国家",
            1,
            "country",
            "“销售额”过十万，按超过100000理解，不含该数值本身）",
        ),
        ("上周销量过百的ASIN", 0, "asin", "“销量”过百，按超过100理解，不含该数值本身）"),
        (
            "上个月销售额破百万的渠道",
            1,
            "channel",
            "“销售额”破百万，按超过1000000理解，不含该数值本身）",
        ),
        # a unit after the magnitude says which figure it bounds
        ("上个月上万块的ASIN", 1, "asin", "“销售额”上万块，按不少于10000理解，含该数值本身）"),
        ("上周卖了上百件的ASIN", 0, "asin", "卖了上百件，按不少于100理解，含该数值本身）"),
        # a number reached is held
        ("上周销量到60的国家", 0, "country", "“销量”到60，含该数值本身）"),
        ("近30天销售额达到5000的渠道", 1, "channel", "“销售额”达到5000，含该数值本身）"),
    ],
)
def test_a_bound_in_staff_words_keeps_the_rows_past_the_number_it_stands_for(
    tmp_path, name, question, figure, rows, reading
):
    units, sales, _, _ = ACCOUNTS[name]
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert len(template["dimensions"]) == 1 and rows in dimensions(template)[0]
    assert [item["field"] for item in template["metrics"]] == [(units, sales)[figure]]
    assert template["orderBy"][0]["desc"] is True
    text = told(contract)
    assert ROWS in text and reading in text, text


@pytest.mark.parametrize(
    ("question", "rows", "reading", "desc"),
    [
        ("上周有几个SKU销量超过80", "qm_sku", "“销量”超过80，不含该数值本身）", True),
        ("近30天多少个国家销售额上万", "country_name", "“销售额”上万，按不少于10000理解", True),
        ("上个月有多少个渠道销量不到50", "channel_name", "“销量”不到50，不含该数值本身）", False),
        ("上周有几个ASIN可售库存低于20", "asin", "“可售库存”低于20，不含该数值本身）", False),
    ],
)
def test_a_count_asked_before_the_bounded_figure_counts_the_rows_past_the_bound(
    tmp_path, question, rows, reading, desc
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [rows]
    assert template["orderBy"][0]["desc"] is desc
    text = told(contract)
    assert ROWS in text and reading in text and COUNTED in text, text


@pytest.mark.parametrize(
    ("question", "rows", "label"),
    [
        ("上周有几个SKU，销量超过80的是哪些", "qm_sku", "公司SKU"),
        ("上个月多少个国家？销售额上万的有哪些", "country_name", "国家"),
        ("上月有几个ASIN，可售库存低于20的是哪几个", "asin", "ASIN"),
    ],
)
def test_a_count_in_a_clause_of_its_own_is_not_taken_for_the_rows_past_the_bound(
    tmp_path, question, rows, label
):
    # the count of them all is asked beside the rows past the bound: every row answers it
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == [rows]
    text = told(contract)
    assert ROWS in text and COUNTED not in text, text
    assert f"问的是全部“{label}”的个数，须以结果的全部行数作答" in text, text


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上月有几个国家，各渠道销量超过100的有哪些", ["country_name", "channel_name"]),
        ("上月有几个SKU，销量超过100的国家有哪些", ["qm_sku", "country_name"]),
    ],
)
def test_a_count_beside_rows_by_two_fields_counts_the_members_not_the_rows(
    tmp_path, question, rows
):
    # a member of either field stands on several rows, so the rows are no count of them
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract)) == rows
    text = told(contract)
    assert "须数结果全部行中所问字段各不相同的取值作答" in text, text
    assert "须以结果的全部行数作答" not in text, text


@pytest.mark.parametrize(
    ("question", "figure", "number", "written"),
    [
        ("这个月销量超过60的天数有没有12天", "units", "达到12天", "有没有12天"),
        ("上个月销售额过万的日子够不够8天", "sales_amount", "达到8天", "够不够8天"),
        ("上个月可售库存低于30的天数有没有五天", "sellable_qty", "达到五天", "有没有五天"),
        ("这个月销量低于90的日子有没有一半", "units", "达到一半", "有没有一半"),
    ],
)
def test_a_number_of_days_is_set_against_the_days_past_the_bound(
    tmp_path, question, figure, number, written
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date"]
    assert [item["field"] for item in template["metrics"]] == [figure]
    text = told(contract)
    assert f"满足条件的天数是否{number}（原文「{written}」），含该数值本身" in text, text
    # the count of the days is asked, not whether one day meets the bound
    assert "只要有一天满足即答" not in text, text


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # a figure the account lacks, however the bound or the count is put
        ("上个月有几个ASIN广告花费上万", "「广告花费」"),
        ("上个月毛利上万的SKU", "「毛利」"),
        ("这个月退款超过10单的天数有没有5天", "退款"),
        # a count bounded is a figure the account lacks
        ("上个月SKU数上千的国家", "销售额、销量"),
    ],
)
def test_what_rows_cannot_answer_is_still_asked(tmp_path, question, reason):
    assert reason in asks(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上个月九部销量到没到3万", "到没到3万，含该数值本身）"),
        ("上个月九部销售额上万了吗", "上万，按不少于10000理解，含该数值本身）"),
        ("上个月九部销售额有没有过万", "有没有过万，按超过10000理解，不含该数值本身）"),
    ],
)
def test_a_total_asked_whether_it_reaches_a_number_stays_one_row(tmp_path, question, written):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"] == []
    assert "用户问的是整体数值是否满足条件" in told(contract) and written in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # 上 of a period, of 线上 and 马上; 到 of a range, or fallen to
        "上个月线上万件的订单有哪些ASIN",
        "上个月九部销量从100到200的ASIN",
        "上个月九部销量降到100的ASIN",
    ],
)
def test_words_that_only_look_like_a_bound_in_staff_words_read_no_number(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    text = told(contract) + asks(contract)
    assert "按不少于" not in text and "按超过1" not in text, text


SOLD_BARE = "后的数字没有写单位，按销量（卖出的件数）理解"


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上周卖超过40的国家", ["country_name"]),
        ("上个月有几个渠道卖了超过100", ["channel_name"]),
        ("这个月有没有8天卖超过30", ["biz_date"]),
        ("近30天卖到100的SKU", ["qm_sku"]),
    ],
)
def test_a_bare_number_after_the_verb_of_selling_bounds_the_units_sold(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == rows
    assert [item["field"] for item in template["metrics"]] == ["units"]
    assert SOLD_BARE in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a magnitude is more often money, and a span of days is no figure
        "上个月卖超过1万的ASIN",
        "上个月卖超过50天的ASIN",
    ],
)
def test_a_number_after_the_verb_of_selling_with_a_magnitude_or_a_span_still_asks(
    tmp_path, question
):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required" and SOLD_BARE not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月销售额差点上万的渠道",
        "上个月销量差一点就破千的国家",
        "上个月销售额快上万的ASIN",
        "上个月销量差不多上千的SKU",
        "上个月销量快到100的ASIN",
        "上个月销售额接近上万的SKU",
    ],
)
def test_nearly_a_bound_in_staff_words_keeps_the_rows_under_it(tmp_path, question):
    # 差点上万 has not reached it: no row may be kept as past it
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert "原文没有写明多近才算接近：按未超过该数值" in text and "理解，含该数值本身" not in text


@pytest.mark.parametrize("question", ["上个月九部销量差点破千了吗", "上个月九部销售额快要上万了吗"])
def test_a_total_nearly_at_a_bound_in_staff_words_is_told_how_far_off(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["dimensions"] == []
    text = told(contract)
    assert "离条件中的数值还有多近" in text and "是否满足条件" not in text, text


@pytest.mark.parametrize(
    ("question", "reading", "desc"),
    [
        ("上个月销售额没上万的渠道", "“销售额”没上万，按低于10000理解，不含该数值本身）", False),
        ("上周销量不上千的SKU", "“销量”不上千，按低于1000理解，不含该数值本身）", False),
        (
            "上个月销售额还没破十万的国家",
            "“销售额”还没破十万，按至多100000理解，等于该数值也算满足）",
            False,
        ),
        ("上周销量没有过百的渠道", "“销量”没有过百，按至多100理解", False),
        # words of the days or of having before the magnitude leave its number as it is
        ("上个月日均销量上百的SKU", "“销量”日均上百，按不少于100理解，含该数值本身）", True),
        ("上个月销量有上千的ASIN吗", "“销量”有上千，按不少于1000理解，含该数值本身）", True),
        # the 没 of 有没 asks whether, and turns nothing
        ("上个月销量有没上千的ASIN", "“销量”有没上千，按不少于1000理解，含该数值本身）", True),
    ],
)
def test_a_magnitude_in_staff_words_is_told_by_its_number_whatever_stands_before_it(
    tmp_path, question, reading, desc
):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["orderBy"][0]["desc"] is desc
    assert reading in told(contract), told(contract)


@pytest.mark.parametrize("question", ["上个月销量不过千的渠道", "上个月销售额不破万的国家"])
def test_not_past_in_staff_words_is_asked_and_never_kept_as_past(tmp_path, question):
    # 不过 may be but as well: the rows past the number would be the wrong ones
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required" and "按超过" not in said(contract)


@pytest.mark.parametrize(
    ("question", "readings"),
    [
        (
            "上个月销售额上万且销量过百的ASIN",
            ["“销售额”上万，按不少于10000理解", "且“销量”过百，按超过100理解"],
        ),
        ("上个月销售额过两万或销量上千的渠道", ["或“销量”上千，按不少于1000理解"]),
        ("上个月销售额超过一万且销量超过100的ASIN", ["“销售额”超过一万，不含该数值本身，且"]),
    ],
)
def test_a_number_in_words_joined_to_another_bound_keeps_both(tmp_path, question, readings):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["metrics"]] == ["sales_amount", "units"]
    text = told(contract)
    assert all(reading in text for reading in readings), text


@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("上个月销售额在80块到200块的ASIN", "在80块到200块"),
        ("上个月销售额30刀到90刀的SKU", "30刀到90刀"),
    ],
)
def test_a_range_in_money_holds_both_ends(tmp_path, question, written):
    text = told(plan_today("example", question, tmp_path))
    assert f"“销售额”{written}，含两端的数值）" in text, text


@pytest.mark.parametrize(
    ("question", "rows"),
    [("上周有几个国家卖到了50", ["country_name"]), ("上个月有多少SKU卖到80", ["qm_sku"])],
)
def test_a_count_of_what_sold_up_to_a_bare_number_counts_the_rows_that_reach_it(
    tmp_path, question, rows
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == rows
    assert [item["field"] for item in template["metrics"]] == ["units"]
    text = told(contract)
    assert SOLD_BARE in text and COUNTED in text and "，含该数值本身）" in text, text


def test_selling_up_to_a_day_is_no_bound(tmp_path):
    contract = plan_today("example", "上个月从1号卖到15号的ASIN", tmp_path)
    assert contract["status"] == "clarify_required" and SOLD_BARE not in said(contract)


@pytest.mark.parametrize(
    ("question", "counted"),
    [
        # the rows are pairs of country and SKU, whose count is no count of countries
        ("上个月有几个国家的SKU销量超过50", False),
        # per country, the SKUs past the bound are counted among that country's pairs
        ("上个月每个国家有几个SKU销量超过50", True),
    ],
)
def test_a_count_over_the_rows_of_another_field_counts_them_only_per_member(
    tmp_path, question, counted
):
    contract = plan_today("example", question, tmp_path)
    if counted:
        assert dimensions(planned(contract)) == ["country_name", "qm_sku"]
    assert contract["status"] == ("planned" if counted else "clarify_required")
    assert (COUNTED in told(contract)) is counted


@pytest.mark.parametrize(
    "question", ["上个月超过100的天数有没有20天", "上周过百的天数", "这个月过万的日子有几天"]
)
def test_days_past_a_bound_on_no_figure_ask_which_figure(tmp_path, question):
    text = asks(plan_today("example", question, tmp_path))
    assert "请写明要查其中哪一个" in text and "「天数」" not in text, text
