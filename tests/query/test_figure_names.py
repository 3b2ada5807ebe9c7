"""Each figure has its table of names, and every figure that a question names is planned, each
named once: staff's words (流水, 件数, 能卖的库存, 路上的货, 预留货), a stock level named by its
qualifier alone (可售多少 在途多少), and a name typed with one character of the same sound or a
like shape, which is read only with the answer told how it was read. Words of their own that
sound like a name are left as they stand."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import read, today

RUN, ASK = "planned", "clarify_required"
# Field names by account: (amount, units, sellable, inbound, reserved); the second account holds
# neither inbound nor reserved stock.
FIELDS = {
    "example": ("sales_amount", "units", "sellable_qty", "inbound_qty", "reserved_qty"),
    "second": ("order_amount", "order_units", "sellable", None, None),
}
AMOUNT, UNITS, SELLABLE, INBOUND, RESERVED = range(5)
LAST_WEEK = ("2026-12-21", "2026-12-27")
LAST_MONTH = ("2026-11-01", "2026-11-30")
YESTERDAY = ("2026-12-29", "2026-12-29")
LATEST = ("2026-12-01", "2026-12-30")

# question, figures (indices into FIELDS), dimension labels, window
BOTH_ACCOUNTS = [
    ("上个月的流水", [AMOUNT], [], LAST_MONTH),
    ("上周流水按ASIN", [AMOUNT], ["ASIN"], LAST_WEEK),
    ("昨天进账多少", [AMOUNT], [], YESTERDAY),
    ("上月各部门的营业收入", [AMOUNT], ["部门"], LAST_MONTH),
    ("上个月的业绩", [AMOUNT, UNITS], [], LAST_MONTH),
    ("上周各国家销售业绩", [AMOUNT, UNITS], ["国家"], LAST_WEEK),
    ("上周的出货量", [UNITS], [], LAST_WEEK),
    ("昨天各ASIN卖出件数", [UNITS], ["ASIN"], YESTERDAY),
    ("上个月销售量", [UNITS], [], LAST_MONTH),
    ("pieces sold last month", [UNITS], [], LAST_MONTH),
    ("last week qty sold by asin", [UNITS], ["ASIN"], LAST_WEEK),
    ("昨天能卖的库存", [SELLABLE], [], YESTERDAY),
    ("昨天每个ASIN能卖的货", [SELLABLE], ["ASIN"], YESTERDAY),
    ("sellable qty by sku", [SELLABLE], ["公司SKU"], LATEST),
    # typos, read as the name they stand for
    ("上周消售额", [AMOUNT], [], LAST_WEEK),
    ("上月销售鹅按ASIN", [AMOUNT], ["ASIN"], LAST_MONTH),
    ("昨天的消量", [UNITS], [], YESTERDAY),
    ("上月销受额", [AMOUNT], [], LAST_MONTH),
    ("昨天可受库存", [SELLABLE], [], YESTERDAY),
    ("各ASIN的可售库村", [SELLABLE], ["ASIN"], LATEST),
    ("上周出贷量", [UNITS], [], LAST_WEEK),
]
EXAMPLE_ONLY = [
    ("昨天路上的货", [INBOUND], [], YESTERDAY),
    ("各渠道在路上的库存", [INBOUND], ["渠道"], LATEST),
    ("上周日在途货量", [INBOUND], [], ("2026-12-27", "2026-12-27")),
    ("各ASIN的预留的货", [RESERVED], ["ASIN"], LATEST),
    ("reserved units per channel", [RESERVED], ["渠道"], LATEST),
    ("在途库存 by dept", [INBOUND], ["部门"], LATEST),
    # every stock level named is kept, by its qualifier alone or by its name
    ("各国家可售多少 预留多少", [SELLABLE, RESERVED], ["国家"], LATEST),
    ("九部在途和可售", [INBOUND, SELLABLE], [], LATEST),
    ("各ASIN的预留、在途、可售", [RESERVED, INBOUND, SELLABLE], ["ASIN"], LATEST),
    ("昨天可售库存 在途多少", [SELLABLE, INBOUND], [], YESTERDAY),
    ("各渠道预留货和在途的货", [RESERVED, INBOUND], ["渠道"], LATEST),
    # typos of a stock level and of a field
    ("各国家在图库存", [INBOUND], ["国家"], LATEST),
    ("昨天的预流库存", [RESERVED], [], YESTERDAY),
    ("上周各渠到的销售额", [AMOUNT], ["渠道"], LAST_WEEK),
    ("渠到维度 在途库存", [INBOUND], ["渠道"], LATEST),
]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(("question", "figures", "dimensions", "window"), BOTH_ACCOUNTS)
def test_a_figure_named_by_any_of_its_names_plans_on_it(
    tmp_path, name, question, figures, dimensions, window
):
    fields = [FIELDS[name][figure] for figure in figures]
    assert read(plan(name, question, tmp_path)) == (RUN, fields, dimensions, window)


@pytest.mark.parametrize(("question", "figures", "dimensions", "window"), EXAMPLE_ONLY)
def test_every_stock_level_named_is_planned(tmp_path, question, figures, dimensions, window):
    fields = [FIELDS["example"][figure] for figure in figures]
    assert read(plan("example", question, tmp_path)) == (RUN, fields, dimensions, window)


@pytest.mark.parametrize(
    ("question", "written", "meant"),
    [
        ("上周消售额", "消售额", "销售额"),
        ("上月销售鹅按ASIN", "销售鹅", "销售额"),
        ("昨天可受库存", "可受库存", "可售库存"),
        ("昨天的預流庫存", "預流庫存", "预留库存"),  # quoted as written, in traditional characters
        ("上周各渠到的销售额", "渠到", "渠道"),
        ("上周出贷量", "出贷量", "出货量"),
    ],
)
def test_a_typo_is_read_only_with_the_answer_told_how(tmp_path, question, written, meant):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN
    told = f"原文「{written}」按「{meant}」理解（疑似笔误）；如指其他内容，请在问题中写明。"
    assert told in contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize(
    "question",
    [
        # the right names, and words of their own that sound like one: nothing is called a typo
        "上个月美国加拿大的销售额",  # 国加 of 美国加拿大 is no 国家
        "上个月小量的销售额",
        "上月取消量",
        "本周赚了多少钱",
        "上个月各部门的销售额",
    ],
)
def test_a_word_that_only_sounds_like_a_name_is_no_typo(tmp_path, question):
    contract = plan("example", question, tmp_path)
    disclosed = contract["answer_contract"]["required_disclosures_zh"]
    assert not [text for text in disclosed if "疑似笔误" in text]
    assert "figure_typo" not in contract["model_view"]["clarification_reason_codes"]


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        # a name of two characters is read as a typo only where it stands apart
        ("上个月消量多少", None),
        ("上个月小消量", "小消"),
    ],
)
def test_a_short_name_is_read_as_a_typo_only_where_it_stands_apart(tmp_path, question, asked):
    contract = plan("example", question, tmp_path)
    if asked is None:
        assert read(contract) == (RUN, ["units"], [], LAST_MONTH)
    else:
        assert contract["status"] == ASK
        assert "figure_typo" not in contract["model_view"]["clarification_reason_codes"]


__all__ = ["today"]
