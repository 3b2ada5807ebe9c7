"""Everyday words for a figure, a grain or a day: 米 and 金额 are the amount sold, a grain written
onto the figure (周销量, 月度销售额) splits by it, and four figures (1128那天, 1203-1210) are a day
or a run of days; each reading is told. The words around them keep what is no such reading."""

import pytest

from kelvra.query.services.planner import corvane
from support.accounts import plan_today, today  # noqa: F401  today pins the day
from support.read_plans import asks, dimensions, planned, rows_shape, told, window

ASK = "clarify_required"
LAST_MONTH = ("2026-11-01", "2026-11-30")


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "rows", "days"),
    [
        ("九部上个月卖出去多少米", [], LAST_MONTH),
        ("本周到现在卖了几个米", [], ("2026-12-28", "2026-12-30")),
        ("各渠道上个月卖了多少米", ["channel_name"], LAST_MONTH),
        ("美国站上个月多少米", [], LAST_MONTH),
        ("九部今天到现在多少米了", [], ("2026-12-30", "2026-12-30")),
    ],
)
def test_mi_is_the_amount_sold_and_is_told(tmp_path, question, rows, days):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == (rows, ["sales_amount"])
    assert window(template) == days
    assert "「米」指钱（口语说法），按销售额" in told(contract)


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        ("上个月赚了多少米", "利润"),  # what is earned is profit, which the account lacks
        ("B0C1234567多少米", "未能识别出明确的业务范围与指标"),  # a product's length or price
        ("这款产品长度多少米", "未能识别出明确的业务范围与指标"),
    ],
)
def test_mi_that_is_no_sale_still_asks(tmp_path, question, asked):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert asked in asks(contract)


@pytest.mark.parametrize(
    ("question", "rows", "order", "note"),
    [
        ("上个月金额最高的三个SKU", ["qm_sku"], [("sales_amount", True)], True),
        ("按金额从低到高排一下上月各国家", ["country_name"], [("sales_amount", False)], True),
        ("上个月各ASIN金额排前五", ["asin"], [("sales_amount", True)], True),
        ("上周各国家金额排个名", ["country_name"], [], True),
        ("二部上个月的金额", [], [], True),
        ("上个月日本的金额", [], [], True),  # Japan's, though 本 ends 成本
        ("上个月各渠道的总金额排名", ["channel_name"], [], True),
        ("一部和二部上个月金额对比", ["dept_name"], [], True),
        ("上个月哪个渠道钱最多", ["channel_name"], [("sales_amount", True)], True),
        ("上个月各SKU按钱从低到高排", ["qm_sku"], [("sales_amount", False)], True),
        # read already by 卖了多少钱: the same figure, told once by that word
        (
            "上个月各渠道卖了多少钱 按金额从高到低排",
            ["channel_name"],
            [("sales_amount", True)],
            False,
        ),
    ],
)
def test_amount_alone_is_the_amount_sold_in_ranks_sorts_and_totals(
    tmp_path, question, rows, order, note
):
    contract = plan(question, tmp_path)
    template = planned(contract)
    shape = rows_shape(template)
    assert shape[0][-len(rows) :] == rows if rows else shape[0] == []
    assert shape[1] == ["sales_amount"]
    if order:
        assert shape[2] == order
    assert ("」按销售额（卖出的金额）作答；如需其他金额" in told(contract)) is note


def test_a_bound_on_the_amount_keeps_the_rows_past_it(tmp_path):
    contract = plan("上个月金额低于5000的渠道有哪些", tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == (["channel_name"], ["sales_amount"])
    assert "低于5000" in told(contract)


@pytest.mark.parametrize(
    ("question", "asked"),
    [
        ("上个月退款金额最高的SKU", "「退款金额」"),
        ("上个月库存金额多少", "「库存金额」"),
        ("上个月订单金额", "「订单金额」"),
        ("上个月订单的金额", "「金额」"),
        ("上个月订单总金额", "「金额」"),
        ("上个月各渠道订单的钱排名", "未能识别出明确的业务范围与指标"),
        ("上个月的价钱最高的SKU", "未能识别出明确的业务范围与指标"),  # a price
        ("上个月花的钱", "未能识别出明确的业务范围与指标"),  # money spent
    ],
)
def test_another_sum_named_with_amount_still_asks(tmp_path, question, asked):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert asked in asks(contract)


def sales_plan(*labels):
    """A plan on a dataset of shops whose figures are the amount sold and those labels."""

    def field(name, label):
        return {"field_name": name, "verbose_name": label, "selection_source": "question_label"}

    metrics = [field("sales_amount", "销售额")]
    metrics += [field(f"figure_{number}", label) for number, label in enumerate(labels)]
    guide = {
        "guidance_status": "ready",
        "dataset": {"dataset_alias": "sales", "table_id": 7, "display_name_zh": "店铺销售"},
        "field_guidance": {
            "dimensions": [field("shop_name", "店铺")],
            "metrics": metrics,
            "date_fields": [{"field_name": "biz_date", "verbose_name": "日期"}],
            "unknown_requested_fields": [],
        },
    }
    return {
        "contract": "corvane_contract_v1",
        "data_state": "ready",
        "metadata_source": "backend_query_metadata",
        "metadata_version": "",
        "selection": {
            "planner_status": "candidate_ready",
            "missing_information": [],
            "dataset_candidates": [{"dataset_alias": "sales", "reasons": []}],
        },
        "selected_dataset_guidance": guide,
        "requested_platform_scope": {
            "requires_permission_enum_validation": False,
            "semantic_members": [],
            "enum_resolution": {"status": "not_applicable"},
        },
        "next_action": "construct_query",
    }


@pytest.mark.parametrize(
    ("other", "asked"),
    [
        ("退款金额", "（销售额、退款金额）"),
        ("广告费", "（销售额、广告费）"),
        ("佣金", "（销售额、佣金）"),
        ("毛利", "（销售额、毛利）"),
        ("Ad Spend", "（销售额、Ad Spend）"),  # as the dataset writes it
        # a rate, a count or a price of money is no other sum
        ("毛利率", None),
        ("退款单数", None),
        ("单价", None),
    ],
)
def test_amount_alone_asks_which_sum_where_the_rows_hold_several(other, asked):
    for question in ("上个月金额最高的店铺", "上个月各店铺的钱"):
        built = corvane.build_model_contract(sales_plan(other), question)
        if asked is None:
            assert built["status"] == "planned", asks(built)
        else:
            assert built["status"] == ASK
            assert f"多个金额指标{asked}" in asks(built)
    assert corvane.build_model_contract(sales_plan(other), "上个月销售额最高的店铺")["status"] == (
        "planned"
    )


@pytest.mark.parametrize(
    ("question", "rows", "how"),
    [
        ("近6周的周销量", [], "按 ISO 周（周一至周日）相加"),
        ("这个季度各国家的周销量", ["country_name"], "按 ISO 周（周一至周日）相加"),
        ("今年的月销售额", [], "按自然月相加"),
        ("今年月度销量", [], "按自然月相加"),
        ("今年各渠道周度销售额", ["channel_name"], "按 ISO 周（周一至周日）相加"),
        ("今年的季度销量", [], "按自然季度"),
        ("近两年的年销售额", [], "按自然年"),
    ],
)
def test_a_grain_written_onto_the_figure_splits_by_it(tmp_path, question, rows, how):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == ["biz_date", *rows]
    assert how in told(contract)


def test_a_grain_of_weeks_names_the_part_weeks_at_the_edges(tmp_path):
    contract = plan("近6周的周销量", tmp_path)
    (said,) = [
        text for text in contract["answer_contract"]["required_disclosures_zh"] if "ISO" in text
    ]
    assert "首尾不完整的周须注明其在窗口内的天数" in said


def test_a_day_written_onto_the_figure_is_one_row_per_day(tmp_path):
    template = planned(plan("上个月的日销售额", tmp_path))
    assert dimensions(template) == ["biz_date"]
    assert window(template) == LAST_MONTH


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("上周的日本站销量", ("2026-12-21", "2026-12-27")),  # 日本, no day
        ("上周日的销量", ("2026-12-27", "2026-12-27")),  # Sunday, no grain
        ("本季度销量", ("2026-10-01", "2026-12-30")),
        ("2025年销量", ("2025-01-01", "2025-12-31")),
    ],
)
def test_day_words_that_name_no_grain_stay_unsplit(tmp_path, question, days):
    template = planned(plan(question, tmp_path))
    assert dimensions(template) == []
    assert window(template) == days


@pytest.mark.parametrize(
    ("question", "days", "written"),
    [
        ("1128那天的销量", ("2026-11-28", "2026-11-28"), "1128"),
        ("1129号九部卖了多少", ("2026-11-29", "2026-11-29"), "1129号"),
        ("1215的销售额", ("2026-12-15", "2026-12-15"), "1215"),
        ("1203-1210各渠道销售额", ("2026-12-03", "2026-12-10"), "1203-1210"),
        ("1125至1129的销量", ("2026-11-25", "2026-11-29"), "1125至1129"),
        # a day joined to one that is read, each its own
        ("1128跟1129比销售额", ("2026-11-28", "2026-11-28"), "1129"),
        ("1127和1129的销量对比", ("2026-11-27", "2026-11-27"), "1127"),
        ("1126跟1127哪天卖得多", ("2026-11-26", "2026-11-26"), "1127"),
    ],
)
def test_four_figures_are_a_day_or_a_run_and_the_reading_is_told(tmp_path, question, days, written):
    contract = plan(question, tmp_path)
    assert window(planned(contract)) == days
    assert f"原文写作“{written}”" in contract["model_view"]["time_scope_zh"]


def test_four_figures_that_pass_the_new_year_say_the_days_still_to_come(tmp_path):
    contract = plan("1220-0105的销量", tmp_path)
    assert window(planned(contract)) == ("2026-12-20", "2026-12-30")
    assert "2026-12-31 至 2027-01-05 还没到" in contract["model_view"]["time_scope_zh"]
    (tmp_path / "past").mkdir()
    past = plan("1201-1215的销量", tmp_path / "past")
    assert "还没到" not in past["model_view"]["time_scope_zh"]


def test_four_figures_of_a_day_still_to_come_ask_which_year(tmp_path):
    contract = plan("1231当天的销量", tmp_path)
    assert contract["status"] == ASK
    assert "2025-12-31" in asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        "销量超过1130的SKU",  # a bound
        "近30天销量前1130的ASIN",  # a count of rows
        "销量在1201-1215之间的SKU",  # a range of values
        "销售额在1101-1130的ASIN",  # a range of values, read as the bound
        "销量从1101到1130的SKU",
        "QM1130上个月的销量",  # a code
        "订单1130的销售额",  # an order's number
        "1130件以上的SKU上个月",  # units
        "1332那天的销量",  # no such day
        "销量1130和1201哪个多",  # figures after a figure's name
        "SKU 1130的销量",  # a code after its field's name
        "今天1030-1130的销量",  # a time of the day before it
        "1215-1201的销量",  # back within its month, joined by a hyphen: as likely a code
        "1215 - 1201的销量",  # nor is either half a day of its own
    ],
)
def test_four_figures_that_are_no_day_are_not_taken_as_one(tmp_path, question):
    contract = plan(question, tmp_path)
    assert "原文写作" not in contract["model_view"]["time_scope_zh"]
