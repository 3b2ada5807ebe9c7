"""Words typed by their sound or left in the letters of it (库纯, 销搜额, 100de asin), and a day,
week or month written bare between a member and its figure (加拿大站日销量): each is read as the
plain words, with the answer told how, and only where it stands as those words would."""

import json

import pytest

from support.accounts import TODAY, plan_today, today  # noqa: F401  today pins the day
from support.read_plans import asks, disclosures, planned, rows_shape, told, window

ASK = "clarify_required"
LAST_MONTH, YESTERDAY = ("2026-11-01", "2026-11-30"), ("2026-12-29", "2026-12-29")


def plan(question, tmp_path):
    return plan_today("example", question, tmp_path)


@pytest.mark.parametrize(
    ("question", "written", "meant", "rows", "figure"),
    [
        # a flat initial for a curled one, and the other way round
        ("昨天各ASIN可售库纯", "库纯", "库存", ["asin"], "sellable_qty"),
        ("昨天各ASIN库纯", "库纯", "库存", ["asin"], "sellable_qty"),
        ("上月各部门销搜额", "销搜额", "销售额", ["dept_name"], "sales_amount"),
        ("上月各国家在途库纯", "库纯", "库存", ["country_name"], "inbound_qty"),
    ],
)
def test_a_figure_typed_with_a_flat_or_curled_initial_is_the_figure(
    tmp_path, question, written, meant, rows, figure
):
    contract = plan(question, tmp_path)
    dimensions, metrics, _, _, _ = rows_shape(planned(contract))
    assert (dimensions, metrics) == (rows, [figure])
    assert f"原文「{written}」按「{meant}」理解（疑似笔误）" in told(contract)


def test_a_name_written_right_beside_a_like_sound_keeps_both_words(tmp_path):
    # 自销 sounds like 滞销 but 销 belongs to the 销量 written right after it
    contract = plan("上周美国和日本各自销量最高的asin", tmp_path)
    assert "滞销" not in told(contract)


@pytest.mark.parametrize(
    ("question", "written", "told_as"),
    [
        # between a bound and the field it keeps
        ("昨天可售库存不到100de asin", "de", "拼音未转成汉字"),
        ("上周销量不到5d sku", "d", "拼音未转成汉字"),
        ("昨天可售库存不到100件d asin", "d", "拼音未转成汉字"),
        ("上月销量超过100 de ASIN", "de", "拼音未转成汉字"),
        ("昨天可售库存不到100得asin", "得", "疑似笔误"),
        ("上月销量超过20件地sku", "地", "疑似笔误"),
        ("上月销售额100以上d部门", "d", "拼音未转成汉字"),
        # between a superlative and its field
        ("上月卖得最好de asin", "de", "拼音未转成汉字"),
        ("上月销量最高d渠道", "d", "拼音未转成汉字"),
    ],
)
def test_de_before_a_field_plans_as_the_particle(tmp_path, question, written, told_as):
    contract = plan(question, tmp_path)
    (tmp_path / "plain").mkdir()
    plain = plan(question.replace(written, "的"), tmp_path / "plain")
    assert planned(contract) == planned(plain)
    assert f"原文「{written}」按「的」理解（{told_as}）" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月销量超过100deasin",  # run into the field's letters
        "近30d asin销量",  # no bound opens the number: 30 days, not 的
    ],
)
def test_letters_that_stand_elsewhere_are_no_particle(tmp_path, question):
    contract = plan(question, tmp_path)
    assert "按「的」理解" not in " ".join(disclosures(contract)) + asks(contract)


@pytest.mark.parametrize(
    "question",
    [
        "昨天可售库存不到100d asin",
        "可售库存撑不到14d sku",
        "可售库存够卖不到30 d asin",
        "在途库存超过20d asin",
    ],
)
def test_d_after_a_bare_number_on_stock_may_count_days_and_asks(tmp_path, question):
    # 14d is also fourteen days: the stock is never bounded by the number
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert "“d”" in asks(contract)
    assert "按「的」理解" not in asks(contract)


@pytest.mark.parametrize(
    ("question", "rows", "note"),
    [
        ("各部门上月销量 做个对比图", ["dept_name"], "用户还要求「做个对比图」"),
        ("上月各部门销量 画图", ["dept_name"], "用户还要求「画图」"),
        ("上月各ASIN销量 出个排名表", ["asin"], "用户还要求「出个排名表」"),
        ("上月各部门销量 做个数据透视表", ["dept_name"], "用户还要求「做个数据透视表」"),
        ("上月各渠道销量 发到微信群", ["channel_name"], "用户还要求「发到微信群」"),
        ("上月各部门销量 发邮件给我", ["dept_name"], "用户还要求「发邮件」"),
    ],
)
def test_charts_tables_and_sending_in_other_words_plan_the_data(tmp_path, question, rows, note):
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    assert note in told(contract)


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        (
            "上月销售二部加拿大站日销量超过20件的有几天",
            {"dept_name": "销售二部", "country_name": "加拿大"},
        ),
        ("上月销售二部日销量超过20件的有几天", {"dept_name": "销售二部"}),
        ("上月星禾-美国日销量超过10的有几天", {"channel_name": "星禾-美国"}),
        # 日本 then 日: Japan's sales a day, not 本日 (today)
        ("上月日本日销量超过20的有几天", {"country_name": "日本"}),
    ],
)
def test_a_daily_figure_after_a_member_counts_its_days(tmp_path, question, filters):
    template = planned(plan(question, tmp_path))
    dimensions, metrics, _, _, kept = rows_shape(template)
    assert (dimensions, metrics, window(template)) == (["biz_date"], ["units"], LAST_MONTH)
    assert {field: kept[field] for field in filters} == filters


@pytest.mark.parametrize(
    ("question", "rows", "grain"),
    [
        ("上月加拿大站日销量", ["biz_date"], None),
        ("上月美国站周销量", ["biz_date"], "按周查看"),
        ("上月各渠道月销量", ["channel_name"], None),
        ("上月加拿大日销售额", ["biz_date"], None),
        ("日本日销量 上月", ["biz_date"], None),
    ],
)
def test_a_bare_grain_after_a_member_or_field_gives_rows_by_day(tmp_path, question, rows, grain):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert (rows_shape(template)[0], window(template)) == (rows, LAST_MONTH)
    if grain:
        assert f"用户要求{grain}" in told(contract)


def test_a_day_word_of_its_own_before_a_figure_is_no_grain(tmp_path):
    # 上月周日销量 is the month's Sundays, not the month's sales a day
    assert "周日（2026-11-01" in told(plan("上月周日销量", tmp_path))


@pytest.mark.parametrize(
    ("question", "rows", "note"),
    [
        (
            "各部门上周销量占比 做个饼图",
            ["dept_name"],
            "用户还要求「做个饼图」：本次只查询作图所需的数据",
        ),
        (
            "上月九部每天销量 画个趋势图",
            ["biz_date"],
            "用户还要求「画个趋势图」：本次只查询作图所需的数据",
        ),
        (
            "上周各国家销量 导出excel",
            ["country_name"],
            "用户还要求「导出excel」：本次查询只返回数据",
        ),
        (
            "上周各部门销售额 给我个表",
            ["dept_name"],
            "用户还要求「给我个表」：回答把查到的结果行列成表格",
        ),
        ("上月各部门销量 写个总结", ["dept_name"], "用户还要求「写个总结」：本次只查询数据"),
        ("上月各部门销量统计下发群里", ["dept_name"], "用户还要求「发群里」：本次只查询数据"),
    ],
)
def test_a_chart_or_a_table_asked_beside_the_question_plans_the_data(
    tmp_path, question, rows, note
):
    contract = plan(question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    assert note in told(contract)


@pytest.mark.parametrize("question", ["站点列表", "上月九部表现如何"])
def test_a_list_or_a_judgement_is_no_table_asked(tmp_path, question):
    # 列表 lists the members and 表现 judges the figures: neither asks for a table
    assert "用户还要求" not in json.dumps(plan(question, tmp_path), ensure_ascii=False)


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("明天能卖多少 预测下", "预测"),
        ("帮我预估一下下周九部销量", "预估"),
        ("上月销量 预测下本月能卖多少", "预测"),
    ],
)
def test_a_forecast_asks_as_a_figure_the_account_lacks(tmp_path, question, word):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK
    assert f"当前账号的数据集都没有「{word}」" in asks(contract)
    assert "可能指商品" not in asks(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure", "slip"),
    [
        ("上月各ASIN销量排名字", ["asin"], "units", True),
        ("上月各ASIN销量排名次", ["asin"], "units", False),
        ("上月各部门销售额排名次", ["dept_name"], "sales_amount", False),
    ],
)
def test_a_rank_of_places_ranks_by_the_figure_before_it(tmp_path, question, rows, figure, slip):
    contract = plan(question, tmp_path)
    dimensions, _, ordered, _, _ = rows_shape(planned(contract))
    assert (dimensions, ordered) == (rows, [(figure, True)])
    assert ("原文「排名字」按「排名次」理解（疑似笔误）" in told(contract)) == slip


def test_names_ranked_after_no_figure_stay_unread(tmp_path):
    # 排名字 after a field may sort by the members' names: no slip is read there
    contract = plan("上月各部门排名字", tmp_path)
    assert contract["status"] == ASK
    assert "排名次" not in json.dumps(contract, ensure_ascii=False)
