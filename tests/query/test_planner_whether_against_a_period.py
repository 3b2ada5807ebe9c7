"""A place or a comparison asked yes or no plans the rows that answer it: a period asked below
another (不如, 没…好, 比不上, 比…差) gets both periods' totals, a member set against another with
卖得比 gets both members' rows on the figure that the gap names, and a month placed among a
longer window's months gets those months."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asked, compared, planned, rows_shape, said, told, window

DECEMBER = ("2026-12-01", "2026-12-30")
NOVEMBER = ("2026-11-01", "2026-11-30")


@pytest.mark.parametrize(
    ("question", "metric", "filters", "word", "lower"),
    [
        # a figure named, and the word that sets the period below the other
        ("这个月销售额不如上个月吗", "sales_amount", {}, "不如", True),
        ("本月销量比不上上个月吧", "units", {}, "比不上", True),
        ("这个月销售额比上个月差吗", "sales_amount", {}, "比上个月差", True),
        ("这个月销量比上个月好不好", "units", {}, "比上个月好不好", False),
        ("本月九部销量赶不上上个月了吗", "units", {"dept_name": "九部"}, "赶不上", True),
        # no figure named: the amount sold, as for any change
        ("这个月是不是不如上个月", "sales_amount", {}, "不如", True),
        ("比上个月差吗", "sales_amount", {}, "比上个月差", True),
        # a member kept, and 卖得没…好 or 卖得不如 on the units sold
        ("日本这个月卖得没上个月好吗", "units", {"country_name": "日本"}, None, None),
        ("本月卖的不如上个月吗", "units", {}, "不如", True),
        (
            "这个月日本销售额没有上个月好吗",
            "sales_amount",
            {"country_name": "日本"},
            "没有上个月好",
            True,
        ),
    ],
)
def test_a_period_asked_against_another_yes_or_no_plans_both_periods(
    tmp_path, question, metric, filters, word, lower
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == ([], [metric])
    assert rows_shape(template)[4] == filters
    assert (window(template), compared(template)) == (DECEMBER, NOVEMBER)
    if word:
        side = "低于对比期" if lower else "高于对比期"
        assert f"原文「{word}」按两期数值的高低理解：所问时期的数值{side}即为「是」" in told(
            contract
        )


@pytest.mark.parametrize(
    "question",
    [
        # 不如 before a member or a bound sets no period below another
        "上个月九部销量不如二部吗",
        "上个月销量不如预期吗",
        # 差不多 asks whether they are alike, not whether one is worse
        "这个月销量跟上个月差不多吗",
    ],
)
def test_words_of_falling_short_beside_no_period_are_not_read_as_one(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "按两期数值的高低理解" not in " ".join(
        contract.get("answer_contract", {}).get("required_disclosures_zh", [])
    )


@pytest.mark.parametrize(
    ("question", "filters", "metric", "note"),
    [
        (
            "上月美国卖得比日本多多少钱",
            {"country_name": ["美国", "日本"]},
            "sales_amount",
            "金额之差",
        ),
        ("上月美国卖得比日本多多少件", {"country_name": ["美国", "日本"]}, "units", "多多少件"),
        ("上个月九部卖得比二部多多少", {"dept_name": ["九部", "销售二部"]}, "units", "按销量比较"),
        (
            "上个月九部卖的比二部少了多少钱",
            {"dept_name": ["九部", "销售二部"]},
            "sales_amount",
            None,
        ),
    ],
)
def test_a_member_sold_against_another_plans_both_rows_on_the_figure_of_the_gap(
    tmp_path, question, filters, metric, note
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    dimensions, metrics, _, _, kept = rows_shape(template)
    assert (len(dimensions), metrics) == (1, [metric])
    assert {field: sorted(value) for field, value in kept.items()} == {
        field: sorted(value) for field, value in filters.items()
    }
    assert window(template) == NOVEMBER
    assert "放在一起比较" in told(contract)
    if note:
        assert note in told(contract)


@pytest.mark.parametrize(
    ("question", "metric", "month", "start", "label"),
    [
        ("今年各月里11月销售额是不是最高", "sales_amount", "11月", "2026-01-01", "今年"),
        ("在今年各月中11月销量是不是最高的", "units", "11月", "2026-01-01", "今年"),
        ("今年的月份里11月销量是不是最高", "units", "11月", "2026-01-01", "今年"),
        ("今年每个月的销量，十月是不是最低", "units", "十月", "2026-01-01", "今年"),
        ("下半年各月里10月销售额最低吗", "sales_amount", "10月", "2026-07-01", "2026年下半年"),
        # no figure named: the amount sold, told so
        ("今年各月里11月是不是最高", "sales_amount", "11月", "2026-01-01", "今年"),
        ("今年各月里10月是不是垫底", "sales_amount", "10月", "2026-01-01", "今年"),
        # a comma after the word that opens the month, and the place asked of it
        ("今年各月里，10月是不是最低", "sales_amount", "10月", "2026-01-01", "今年"),
        ("今年各月中，十一月销量排第几", "units", "十一月", "2026-01-01", "今年"),
        ("今年每个月的销售额，10月排名第几", "sales_amount", "10月", "2026-01-01", "今年"),
    ],
)
def test_a_month_placed_among_a_longer_windows_months_plans_those_months(
    tmp_path, question, metric, month, start, label
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == (["biz_date"], [metric])
    if "销" not in question:
        assert "「各月里」未写明指标，按销售额排名" in told(contract)
    assert window(template) == (start, "2026-12-30")
    assert f"用户问的是「{month}」在「{label}」" in told(contract)
    assert "须按自然月相加" in told(contract)


@pytest.mark.parametrize(
    ("question", "filters"),
    [
        # members compared, and a member's place among every row, still plan as they did
        ("上月美国和日本谁卖得多", {"country_name": ["美国", "日本"]}),
        ("上月九部是不是销量最高的部门", {}),
        ("上月日本销量是第一吗", {}),
    ],
)
def test_members_compared_or_placed_still_plan_their_rows(tmp_path, question, filters):
    template = planned(plan_today("example", question, tmp_path))
    dimensions, _, _, _, kept = rows_shape(template)
    assert len(dimensions) == 1
    assert {field: sorted(value) for field, value in kept.items()} == {
        field: sorted(value) for field, value in filters.items()
    }


@pytest.mark.parametrize(
    ("question", "named"),
    [
        # what the account lacks, and a member it may not see, are asked as before
        ("这个月退款金额不如上个月吗", "没有「退款金额」"),
        ("今年各月里11月的退款是不是最高", "没有「退款」"),
        ("上月美国卖得比德国多多少钱", "“德国”不在当前账号有权查看的国家中"),
    ],
)
def test_what_the_account_lacks_or_may_not_see_is_still_asked(tmp_path, question, named):
    assert named in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "field", "metric", "written", "first"),
    [
        # the low end right after the member or its figure, with no verb
        ("本月九部最差吗", "dept_name", "sales_amount", "最差吗", False),
        ("本月九部垫底吗", "dept_name", "sales_amount", "垫底吗", False),
        ("上月日本销量最少吗", "country_name", "units", "最少吗", False),
        ("本月九部卖得最差吗", "dept_name", "units", "卖得最差吗", False),
        ("本月九部是垫底的吗", "dept_name", "sales_amount", "是垫底的吗", False),
        # 吧 asks to be told so, as 吗 does, of either end
        ("本月九部最差吧", "dept_name", "sales_amount", "最差吧", False),
        ("上月加拿大销量最少吧", "country_name", "units", "最少吧", False),
        ("上个月日本最多吧", "country_name", "sales_amount", "最多吧", True),
        ("本月九部销量最高吧", "dept_name", "units", "最高吧", True),
        ("上周加拿大是销售额第一吧", "country_name", "sales_amount", "是销售额第一吧", True),
    ],
)
def test_whether_a_member_leads_or_trails_orders_every_row_of_its_field(
    tmp_path, question, field, metric, written, first
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, ordered, _, kept = rows_shape(planned(contract))
    assert (dimensions, metrics, ordered, kept) == ([field], [metric], [(metric, first)], {})
    place = "排第一" if first else "排倒数第一"
    assert f"是否{place}（原文「{written}」）" in told(contract)


def test_a_top_asked_with_ba_and_no_rows_named_still_asks_which_rows(tmp_path):
    assert "按哪个维度排名" in asked(plan_today("example", "看看上个月销量最多的吧", tmp_path))


@pytest.mark.parametrize(
    ("question", "filters", "metric"),
    [
        # one member set below or above another with a verb of its own, asked yes or no
        ("这个月美国销量不如日本吗", {"country_name": ["美国", "日本"]}, "units"),
        ("本月九部销售额低于二部吗", {"dept_name": ["九部", "销售二部"]}, "sales_amount"),
        ("上个月加拿大销量高于日本吧", {"country_name": ["加拿大", "日本"]}, "units"),
        ("上月日本销售额比不上加拿大吧", {"country_name": ["日本", "加拿大"]}, "sales_amount"),
        ("本月九部销量比不过二部吗", {"dept_name": ["九部", "销售二部"]}, "units"),
        # 卖得不如 on the units sold
        ("上个月日本卖的不如加拿大吗", {"country_name": ["日本", "加拿大"]}, "units"),
    ],
)
def test_a_member_set_against_another_yes_or_no_plans_both_rows(
    tmp_path, question, filters, metric
):
    dimensions, metrics, _, _, kept = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert (len(dimensions), metrics) == (1, [metric])
    assert {field: sorted(value) for field, value in kept.items()} == {
        field: sorted(value) for field, value in filters.items()
    }


@pytest.mark.parametrize(
    ("question", "bound"),
    [
        ("上月美国销量低于1000吗", "低于1000"),
        ("上月九部销量不如八百件吗", "不如八百件"),
        # members added up against a number written in words: one row, their sum
        ("上月加拿大和日本销售额合计高于五十万吗", "合计高于五十万"),
    ],
)
def test_a_bound_on_a_number_beside_a_member_stays_a_bound(tmp_path, question, bound):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == []
    assert bound in told(contract)


def test_members_named_against_another_period_are_answered_row_by_row(tmp_path):
    contract = plan_today("example", "这个月日本和加拿大销量都不如上个月吗", tmp_path)
    template = planned(contract)
    assert rows_shape(template)[0] == ["country_name"] and compared(template)
    assert "逐行作答" in told(contract)


def test_whether_there_is_another_periods_data_sets_no_period_against_it(tmp_path):
    contract = plan_today("example", "这周有没有上周的销售额数据", tmp_path)
    template = contract["execution_ref"].get("query_template") or {}
    assert not (contract["status"] == "planned" and template.get("dataComparison"))
    assert "放在一起问" not in told(contract)


@pytest.mark.parametrize(
    ("question", "field", "word"),
    [
        # the rows that fell short asked for, and each row asked yes or no
        ("上个月各部门销售额不如上上个月的有哪些", "dept_name", "不如"),
        ("上月哪些国家销量比不上上上月", "country_name", "比不上"),
        ("本周各国销售额比上周差吗", "country_name", "比上周差"),
    ],
)
def test_a_shortfall_against_another_period_over_rows_is_read_row_by_row(
    tmp_path, question, field, word
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[0] == [field] and compared(template)
    assert f"原文「{word}」按两期数值的高低逐行理解" in told(contract)
    assert "即为「是」；作答时须写明是这样理解的，给出两期的数值" not in told(contract)


@pytest.mark.parametrize(
    "question", ["今年各月里10月的销售额是多少", "今年每个月的销量，10月卖了多少"]
)
def test_a_month_asked_for_itself_among_the_months_is_no_place(tmp_path, question):
    assert "各月之中的名次" not in said(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "written", "side"),
    [
        # members added up before a word that sets them above or below another member
        ("上月日本和加拿大销售额加起来高于美国吗", "加起来高于美国", "高于"),
        ("本月一部和二部销量合计不如九部吗", "合计不如九部", "低于"),
        ("上个月日本加美国的销量比不上加拿大吧", "比不上加拿大", "低于"),
    ],
)
def test_members_summed_before_a_word_above_or_below_another_are_told_to_add_up(
    tmp_path, question, written, side
):
    contract = plan_today("example", question, tmp_path)
    assert len(rows_shape(planned(contract))[0]) == 1
    assert "几个成员相加之后是否" + side in told(contract)
    assert written in told(contract) and f"合计{side}「" in told(contract)


def test_one_member_below_another_is_told_no_sum(tmp_path):
    contract = plan_today("example", "上个月日本销量不如加拿大吗", tmp_path)
    assert "相加" not in told(contract)
