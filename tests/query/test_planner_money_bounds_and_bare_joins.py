"""Bounds whose unit is not their figure's, and two bounds with no word joining them: money on a
stock level asks, as no stock row holds money; money right after the units sold is read on the
amount sold and says so; two bounds of a row with only a comma between are both held, as told."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told

STOCK_IN_MONEY = "原文按金额给库存设了界限（「{}」）"
BOTH = "同时满足这些条件的行"
UNJOINED = "与前一个条件之间没有「且」或「或」，按两个条件须同时满足判断"


@pytest.mark.parametrize(
    ("question", "money"),
    [
        # money in words or in staff's words
        ("可售库存低于三百元的ASIN", "低于三百元"),
        ("在途库存过万元的SKU", "过万元"),
        ("可售库存上千块的ASIN", "上千块"),
        ("预留库存好几万元的SKU", "好几万元"),
        ("可售库存超过20且低于八百块的ASIN", "低于八百块"),
        ("可售库存高于50且低于800元的ASIN", "低于800元"),
        ("在途库存大于20而且不到1000块的SKU", "不到1000块"),
        ("可售库存大于30、低于600美元的ASIN", "低于600美元"),
        ("预留库存超过5，低于300元的ASIN", "低于300元"),
        ("可售库存在100到400块之间的ASIN", "在100到400块之间"),
        ("在途库存3000元以下并且大于10的ASIN", "3000元以下"),
        ("可售低于700块的ASIN", "低于700块"),
    ],
)
def test_money_on_a_stock_level_asks_however_the_bound_is_joined(tmp_path, question, money):
    text = asked(plan_today("example", question, tmp_path))
    assert STOCK_IN_MONEY.format(money) in text, text


def test_a_stock_level_bounded_by_numbers_on_both_ends_plans(tmp_path):
    contract = plan_today("example", "可售库存高于50且低于800的ASIN", tmp_path)
    rows, figures, _, _, _ = rows_shape(planned(contract))
    assert (rows, figures) == (["asin"], ["sellable_qty"])
    text = told(contract)
    assert "“可售库存”高于50" in text and "“可售库存”低于800" in text, text


@pytest.mark.parametrize(
    ("question", "bound", "rows"),
    [
        ("上周销量不到2000块的ASIN", "“销售额”不到2000块", ["asin"]),
        ("11月销量超过3万元的渠道", "“销售额”超过3万元", ["channel_name"]),
        ("本月销量低于800美元的SKU", "“销售额”低于800美元", ["qm_sku"]),
        ("上月销量的1万元以上的ASIN", "“销售额”1万元以上", ["asin"]),
        ("上个月销量高于2.5万元的国家", "“销售额”高于2.5万元", ["country_name"]),
        ("本月销量突破4万元的国家", "“销售额”突破4万元", ["country_name"]),
        ("上周销量不少于6000块的SKU", "“销售额”不少于6000块", ["qm_sku"]),
        # a word between the figure and its bound
        ("本月销量在2万元以上的渠道", "“销售额”2万元以上", ["channel_name"]),
        ("上个月销量为5000元以上的渠道", "“销售额”为5000元以上", ["channel_name"]),
        ("上周销量都在3000块以下的SKU", "“销售额”3000块以下", ["qm_sku"]),
        # several of a magnitude, in money
        ("本月销量好几十万元的渠道", "“销售额”好几十万元", ["channel_name"]),
        # a range that closes in money
        ("上个月销量在1万到2万元之间的渠道", "“销售额”在1万到2万元之间", ["channel_name"]),
        ("本月销量介于5000元和2万元之间的国家", "“销售额”介于5000元和2万元之间", ["country_name"]),
    ],
)
def test_money_right_after_the_units_sold_is_read_on_the_amount(tmp_path, question, bound, rows):
    contract = plan_today("example", question, tmp_path)
    dimensions, figures, order, _, _ = rows_shape(planned(contract))
    assert dimensions == rows and "sales_amount" in figures
    assert order[0][0] == "sales_amount"
    text = told(contract)
    assert f"满足条件的行（{bound}" in text and "“销量”" not in text.split("满足条件的行（")[1][:20]
    assert "前面的指标记的是件数" in text and "按销售额（卖出的金额）判断" in text, text


@pytest.mark.parametrize(
    "question", ["上个月美国销量是不是超过8000元", "上个月销量有没有在1万元以上"]
)
def test_whether_the_units_sold_pass_money_is_asked_of_the_amount(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    dimensions, figures, _, _, _ = rows_shape(planned(contract))
    assert dimensions == [] and "sales_amount" in figures
    text = told(contract)
    assert (
        "用户问的是整体数值是否满足条件（“销售额”" in text and "按销售额（卖出的金额）判断" in text
    )


def test_a_bound_in_pieces_after_the_units_sold_stays_on_them(tmp_path):
    contract = plan_today("example", "上周销量低于300件的ASIN", tmp_path)
    _, figures, order, _, _ = rows_shape(planned(contract))
    assert figures == ["units"] and order == [("units", False)]
    assert "按销售额" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上周销量在100到200件之间的ASIN",
        "上周销量在100到200之间的SKU",
        "上周销量介于10和50之间的渠道",
    ],
)
def test_a_range_after_the_units_sold_with_no_money_stays_on_them(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[1] == ["units"]
    assert "按销售额" not in told(contract)


@pytest.mark.parametrize(
    ("question", "bounds"),
    [
        ("上月销量超过80，低于900元的SKU", ("“销量”超过80", "“销售额”低于900元")),
        ("上个月销售额超过2万，销量低于100的渠道", ("“销售额”超过2万", "“销量”低于100")),
        ("可售大于10，在途为0的ASIN", ("“可售库存”大于10", "“在途库存”为0")),
        ("11月销售额超过1万，低于100件的SKU", ("“销售额”超过1万", "“销量”低于100件")),
    ],
)
def test_two_bounds_of_a_row_with_only_a_comma_between_are_both_held(tmp_path, question, bounds):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    text = told(contract)
    assert BOTH in text and all(bound in text for bound in bounds), text
    assert UNJOINED in text, text


@pytest.mark.parametrize(
    "question", ["上月销量超过80且低于900的SKU", "上月销量超过80，低于900的SKU"]
)
def test_two_bounds_on_one_figure_need_no_note_of_their_join(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert BOTH in told(contract) and UNJOINED not in told(contract)


@pytest.mark.parametrize(
    ("question", "said"),
    [
        ("上月毛利低于100，销量超过10的SKU", "毛利"),
        ("可售大于10且在途大于10且预留大于10的ASIN", "是第三个数值条件"),
    ],
)
def test_what_the_rows_cannot_answer_still_asks(tmp_path, question, said):
    assert said in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "bounds"),
    [
        (
            "本月销量大于50小于150或者大于800的ASIN",
            "（“销量”大于50，不含该数值本身，且“销量”小于150，不含该数值本身），或“销量”大于800",
        ),
        (
            "11月销售额超过8万或者大于1万且小于3万的渠道",
            "“销售额”超过8万，不含该数值本身，或（“销售额”大于1万，不含该数值本身，且“销售额”小于3万",
        ),
    ],
)
def test_a_range_or_ed_with_a_bound_is_told_whole(tmp_path, question, bounds):
    text = told(plan_today("example", question, tmp_path))
    assert bounds in text and "满足其中任一组条件的行（括号内的条件须同时满足）" in text, text


@pytest.mark.parametrize(
    "question",
    [
        # three bounds on three figures, or a range on one and a bound on another
        "可售大于10且在途大于10且预留大于10的ASIN",
        "上月销售额大于1000，销量小于10或者高于500的ASIN",
    ],
)
def test_three_bounds_that_are_no_range_or_ed_with_one_still_ask(tmp_path, question):
    assert "数值条件，本次至多能逐行判断两个条件" in asked(
        plan_today("example", question, tmp_path)
    )


@pytest.mark.parametrize(
    ("question", "figure", "reading"),
    [
        ("11月销售额有没过万", "sales_amount", "有没过万，按超过10000理解"),
        ("本月销量有没上千", "units", "有没上千，按不少于1000理解"),
        ("上周销售额有没有破万", "sales_amount", "有没有破万，按超过10000理解"),
        # reaching it holds the number, whatever asks whether
        ("本月销量有没达到800", "units", "有没达到800，含该数值本身"),
        ("上周销售额有没到5万", "sales_amount", "有没到5万，含该数值本身"),
    ],
)
def test_whether_a_total_is_past_a_magnitude_is_answered_yes_or_no(
    tmp_path, question, figure, reading
):
    contract = plan_today("example", question, tmp_path)
    dimensions, figures, _, _, _ = rows_shape(planned(contract))
    assert (dimensions, figures) == ([], [figure])
    text = told(contract)
    assert "用户问的是整体数值是否满足条件" in text and reading in text, text


@pytest.mark.parametrize(
    ("question", "figure", "written"),
    [
        (
            "上月从100到200之间销量的SKU",
            "units",
            "“销量”从100到200之间（原文「从100到200之间销量」）",
        ),
        ("本月从1万到3万之间的销售额的ASIN", "sales_amount", "“销售额”从1万到3万之间"),
    ],
)
def test_a_range_written_before_its_figure_with_its_closing_word_holds_both_ends(
    tmp_path, question, figure, written
):
    contract = plan_today("example", question, tmp_path)
    _, figures, _, _, _ = rows_shape(planned(contract))
    assert figures == [figure]
    text = told(contract)
    assert written in text and "含两端的数值" in text, text


@pytest.mark.parametrize(
    ("question", "figure", "reading"),
    [
        ("11月销售额好几万的SKU", "sales_amount", "按不少于20000理解（“好几万”按至少两万算）"),
        ("本月销量好几百件的渠道", "units", "按不少于200理解（“好几百”按至少两百算）"),
        ("上个月好几百件的SKU", "units", "按不少于200理解（“好几百”按至少两百算）"),
        (
            "本月销售额好几十万的国家",
            "sales_amount",
            "按不少于200000理解（“好几十万”按至少二十万算）",
        ),
        ("上周销量好几十的ASIN", "units", "按不少于20理解（“好几十”按至少二十算）"),
    ],
)
def test_several_of_a_magnitude_is_read_from_twice_it_and_told(tmp_path, question, figure, reading):
    contract = plan_today("example", question, tmp_path)
    _, figures, order, _, _ = rows_shape(planned(contract))
    assert figures == [figure] and order == [(figure, True)]
    text = told(contract)
    assert reading in text and "须向用户说明这一读法" in text, text


@pytest.mark.parametrize(
    "question",
    ["上个月销售额跌破好几万的渠道", "上个月销量最多好几百的SKU", "上个月销售额没有好几万的国家"],
)
def test_several_of_a_magnitude_after_a_word_that_turns_it_is_never_read_as_at_least(
    tmp_path, question
):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required" and "按不少于" not in str(contract)


@pytest.mark.parametrize(
    "question", ["11月上千单的ASIN", "本月超过300单的渠道", "上周有几个SKU过百单"]
)
def test_a_bound_in_orders_with_no_figure_asks_for_the_orders_the_account_lacks(tmp_path, question):
    text = asked(plan_today("example", question, tmp_path))
    assert "没有「订单数」" in text and "销量" in text, text


def test_a_bound_in_orders_after_the_units_sold_stays_on_them(tmp_path):
    contract = plan_today("example", "11月销量上千单的ASIN", tmp_path)
    _, figures, _, _, _ = rows_shape(planned(contract))
    assert figures == ["units"] and "“销量”上千单，按不少于1000理解" in told(contract)
