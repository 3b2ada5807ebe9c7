"""A comparison asked yes or no that names no figure plans on the amount sold and says so: two
members set against each other (比…高吗, 不如…吗, 没…好吗) keep a row each with the way the word
sets the first, two periods (比上月强吗, 没上个月好吗) both periods' totals, and a member's place
(最高吗) every row of its field. On the example account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asked, compared, planned, rows_shape, said, told, window

DECEMBER = ("2026-12-01", "2026-12-30")
NOVEMBER = ("2026-11-01", "2026-11-30")
UNNAMED = "未写明指标，按销售额比较"


@pytest.mark.parametrize(
    ("question", "filters", "side"),
    [
        ("上个月二部比九部高吗", {"dept_name": ["九部", "销售二部"]}, "高于"),
        ("上月加拿大比日本多吧", {"country_name": ["加拿大", "日本"]}, "高于"),
        ("上个月九部是不是比二部强", {"dept_name": ["九部", "销售二部"]}, "高于"),
        ("上月日本比美国高不高", {"country_name": ["日本", "美国"]}, "高于"),
        ("上个月加拿大比日本差吗", {"country_name": ["加拿大", "日本"]}, "低于"),
        ("上月二部比九部少吗", {"dept_name": ["九部", "销售二部"]}, "低于"),
        # the word of falling short, or 没 before the way up, sets the first below
        ("上个月日本不如美国吗", {"country_name": ["日本", "美国"]}, "低于"),
        ("上月二部比不上九部吧", {"dept_name": ["九部", "销售二部"]}, "低于"),
        ("上个月加拿大没美国好吗", {"country_name": ["加拿大", "美国"]}, "低于"),
        ("上月九部没有二部多吧", {"dept_name": ["九部", "销售二部"]}, "低于"),
        ("上个月日本没有加拿大强吗", {"country_name": ["日本", "加拿大"]}, "低于"),
        # 是不是 or 是否 before the word asks yes or no with no particle after it
        ("上个月加拿大是不是不如美国", {"country_name": ["加拿大", "美国"]}, "低于"),
        ("上月二部是否不如九部", {"dept_name": ["九部", "销售二部"]}, "低于"),
        ("上个月九部比二部强不强", {"dept_name": ["九部", "销售二部"]}, "高于"),
    ],
)
def test_two_members_set_against_each_other_with_no_figure_plan_the_amount_of_each(
    tmp_path, question, filters, side
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, kept = rows_shape(planned(contract))
    assert (len(dimensions), metrics) == (1, ["sales_amount"])
    assert {field: sorted(value) for field, value in kept.items()} == {
        field: sorted(value) for field, value in filters.items()
    }
    assert f"{UNNAMED}：回答须写出相比的两方各自的销售额，前者{side}后者即答「是」" in told(
        contract
    )


@pytest.mark.parametrize(
    ("question", "metric", "filters", "side"),
    [
        # 有没有 asks whether the first comes up to the second: a tie is a yes
        ("上个月九部有没有二部高", "sales_amount", {"dept_name": ["九部", "销售二部"]}, "不低于"),
        (
            "上月日本有没有加拿大好吗",
            "sales_amount",
            {"country_name": ["日本", "加拿大"]},
            "不低于",
        ),
        ("上个月二部销量有没有九部多", "units", {"dept_name": ["九部", "销售二部"]}, "不低于"),
        ("上月美国有没有日本卖得少", "units", {"country_name": ["美国", "日本"]}, "不高于"),
        (
            "本周加拿大有没有美国那么多",
            "sales_amount",
            {"country_name": ["加拿大", "美国"]},
            "不低于",
        ),
        # 比 after 有没有 still sets the first above
        ("上个月九部有没有比二部高", "sales_amount", {"dept_name": ["九部", "销售二部"]}, "高于"),
    ],
)
def test_whether_one_member_comes_up_to_another_plans_a_row_of_each(
    tmp_path, question, metric, filters, side
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, _, kept = rows_shape(planned(contract))
    assert (len(dimensions), metrics) == (1, [metric])
    assert {field: sorted(value) for field, value in kept.items()} == {
        field: sorted(value) for field, value in filters.items()
    }
    tie = "（相等也算）" if side.startswith("不") else ""
    assert f"前者{side}后者{tie}即答「是」" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # a number after 有没有 is a bound, not a second member
        "上个月九部销量有没有100多",
        "九部有没有一千多",
        # whether any row is high, or any row stands above a member: no first side to set
        "上个月有没有哪个国家销量高",
        "本月有没有什么SKU卖得好",
        "上周有没有渠道比星禾-美国高",
        # a sum on either side is no row against a row
        "上个月九部和一部加起来有没有二部高",
        "上月美国销量有没有日本和加拿大加起来多",
    ],
)
def test_youmeiyou_that_sets_no_one_member_against_another_tells_no_way_of_the_yes(
    tmp_path, question
):
    assert "即答「是」" not in said(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "written"),
    [
        # 那么 before the way belongs to it: the 么 closes nothing
        ("上月日本不如加拿大那么好吗", "不如加拿大那么好吗"),
        ("上个月二部没有九部这么高吧", "没有九部这么高吧"),
    ],
)
def test_a_second_member_set_as_high_as_with_namo_quotes_the_whole_comparison(
    tmp_path, question, written
):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] != "clarify_required"
    assert f"「{written}」{UNNAMED}" in told(contract)
    assert "前者低于后者即答「是」" in told(contract)


@pytest.mark.parametrize(
    ("question", "written", "side"),
    [
        ("这个月比上个月强吗", "比上个月强", "高于"),
        ("本月比上月弱不弱", "比上月弱不弱", "低于"),
        ("这个月没有上个月好吧", "没有上个月好", "低于"),
        ("本月没上月好吗", "没上月好", "低于"),
        # 没 before more or higher sets the period asked below the other
        ("这个月没有上个月多吧", "没有上个月多", "低于"),
        ("本月没上月高吗", "没上月高", "低于"),
    ],
)
def test_two_periods_set_against_each_other_with_no_figure_plan_both_totals(
    tmp_path, question, written, side
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[:2] == ([], ["sales_amount"])
    assert (window(template), compared(template)) == (DECEMBER, NOVEMBER)
    assert UNNAMED in told(contract)
    assert f"原文「{written}」按两期数值的高低理解：所问时期的数值{side}对比期即为「是」" in told(
        contract
    )


@pytest.mark.parametrize(
    ("question", "field", "descending"),
    [
        ("上个月加拿大最高吗", "country_name", True),
        ("上月九部是不是最低", "dept_name", False),
        ("上个月日本最多吗", "country_name", True),
    ],
)
def test_whether_a_member_stands_first_with_no_figure_orders_every_row_on_the_amount(
    tmp_path, question, field, descending
):
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, ordered, _, kept = rows_shape(planned(contract))
    assert (dimensions, metrics, ordered, kept) == (
        [field],
        ["sales_amount"],
        [("sales_amount", descending)],
        {},
    )
    assert "未写明指标，按销售额排名" in told(contract)


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # no figure and no comparison, or a figure the account lacks: still asked
        ("上个月九部和二部", "请写明要查其中哪一个"),
        ("上个月日本怎么说", "请写明要查其中哪一个"),
        ("上个月九部利润比二部高吗", "没有「利润」"),
        ("这个月毛利没上个月好吗", "没有「毛利」"),
        # a bound, a time gone by or a degree after the word is no second side
        ("上个月九部不如预期吗", "请写明要查其中哪一个"),
        ("上个月二部没以前好吗", "请写明要查其中哪一个"),
        ("上月九部比平时高吗", "请写明要查其中哪一个"),
        ("上个月日本卖得没那么好吗", "请写明要查其中哪一个"),
        # a number after the word is a bound, and more or fewer of goods or shops may count them
        ("上个月九部不如一千吗", "请写明要查其中哪一个"),
        ("上月二部比3000高吗", "请写明要查其中哪一个"),
        ("上个月九部的SKU比二部多吗", "请写明要查其中哪一个"),
        ("上月二部的链接没有九部多吧", "请写明要查其中哪一个"),
    ],
)
def test_what_names_no_comparison_or_a_missing_figure_is_still_asked(tmp_path, question, reason):
    assert reason in asked(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "field", "word"),
    [
        # each row below its own figure of the period compared: the rows of both periods
        ("这个月销量不如上个月的SKU有哪些", "qm_sku", "不如"),
        ("本月销售额比不上上月的ASIN", "asin", "比不上"),
        ("这个月销售额没上个月高的国家", "country_name", "没上个月高"),
    ],
)
def test_rows_that_fall_short_of_another_period_plan_both_periods(tmp_path, question, field, word):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template)[0] == [field]
    assert (window(template), compared(template)) == (DECEMBER, NOVEMBER)
    assert f"原文「{word}」按两期数值的高低逐行理解" in told(contract)


@pytest.mark.parametrize(
    ("question", "written", "figure", "side"),
    [
        # a figure named, or read off 卖得: the way of the yes is told all the same
        ("上个月二部销量比九部高吗", "比九部高吗", "销量", "高于"),
        ("上月加拿大销售额不如日本吗", "不如日本吗", "销售额", "低于"),
        ("上个月日本卖得没加拿大好吗", "没加拿大好吗", "销量", "低于"),
        ("上月美国卖的比日本好吗", "比日本好吗", "销量", "高于"),
        ("上个月二部卖得不如九部好吗", "不如九部好吗", "销量", "低于"),
    ],
)
def test_the_way_of_the_yes_is_told_whatever_figure_the_sides_are_set_on(
    tmp_path, question, written, figure, side
):
    contract = plan_today("example", question, tmp_path)
    assert len(rows_shape(planned(contract))[0]) == 1
    assert (
        f"原文「{written}」问的是是或否：回答须写出相比的两方各自的{figure}，前者{side}后者即答「是」"
        in told(contract)
    )


def test_goods_set_against_each_other_with_no_figure_keep_the_amount_sold(tmp_path):
    # the word that implied the figure is the one the members' reading leaves out
    contract = plan_today("example", "上个月九部的ASIN比二部高吗", tmp_path)
    dimensions, metrics, _, _, kept = rows_shape(planned(contract))
    assert (sorted(dimensions), metrics) == (["asin", "dept_name"], ["sales_amount"])
    assert sorted(kept["dept_name"]) == ["九部", "销售二部"]
    assert f"{UNNAMED}：回答须写出相比的两方各自的销售额，前者高于后者即答「是」" in told(contract)


def test_a_bound_after_the_word_is_no_second_side(tmp_path):
    contract = plan_today("example", "上月九部销量不如两千件吗", tmp_path)
    assert rows_shape(planned(contract))[:2] == ([], ["units"])
    assert "“销量”不如两千件" in told(contract)
    assert "相比的两方" not in told(contract)
