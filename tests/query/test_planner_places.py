"""The day of a top or bottom row asked by its date (最低的那天是几号), and the places, pairs of
ranks and statistics over the rows that the template cannot hold: the gap between the first and
the second, whether two figures' tops agree, the rows above the median or the mean, a mean stock
level ranked. Each runs the rows that hold the answer and tells the answer how to read them."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.parsing import parse
from support.read_plans import planned, rows_shape, told, window

AMOUNT, UNITS = "sales_amount", "units"
DAY = "biz_date"


@pytest.mark.parametrize(
    ("question", "figure", "desc", "days"),
    [
        ("10月份销售额最低的那天是几号啊", AMOUNT, False, ("2026-10-01", "2026-10-31")),
        ("10月份销售额最高的一天是星期几", AMOUNT, True, ("2026-10-01", "2026-10-31")),
        ("上个月销量最多是几号", UNITS, True, ("2026-11-01", "2026-11-30")),
        ("上月几号销售额最高", AMOUNT, True, ("2026-11-01", "2026-11-30")),
        ("11月哪个日期销量最低", UNITS, False, ("2026-11-01", "2026-11-30")),
    ],
)
def test_the_date_of_the_top_or_bottom_day_is_the_one_row_by_day(
    tmp_path, question, figure, desc, days
):
    template = planned(plan_today("example", question, tmp_path))
    assert rows_shape(template) == ([DAY], [figure], [(figure, desc)], 1, {})
    assert window(template) == days


def test_a_weekday_over_many_weeks_is_not_read_as_one_day(tmp_path):
    # 星期几卖得最多 asks which weekday sells best over the month: no one day answers it, so the
    # days come uncut, for the answer to put each weekday's together.
    contract = plan_today("example", "上个月星期几卖得最多", tmp_path)
    template = planned(contract)
    assert (template.get("orderBy"), template.get("limit")) in ((None, None), ([], None))
    assert "用户问的是星期几" in " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "rows", "figure", "limit", "places"),
    [
        ("上月asin销售额第一比第二多多少", "asin", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上个月各渠道销量第二名差第一多少", "channel_name", UNITS, 2, "第 1 名与第 2 名"),
        ("上个月部门销售额第一名比第二名高多少", "dept_name", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上月各国家销量第二和第三相差几件", "country_name", UNITS, 3, "第 2 名与第 3 名"),
        # Places written in English, and a gap asked with how big it is.
        ("上月asin销售额top1比top2多多少", "asin", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上个月各渠道销量TOP 1和TOP 3差多少", "channel_name", UNITS, 3, "第 1 名与第 3 名"),
        ("上月各国家销售额冠军和亚军差距多大", "country_name", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上月各渠道销量前两名差多少", "channel_name", UNITS, 2, "第 1 名与第 2 名"),
        ("上月asin销售额前2名相差多少", "asin", AMOUNT, 2, "第 1 名与第 2 名"),
        # A place asked first, and the one it is set against in a later clause.
        (
            "上个月销售额第二的渠道是哪个，跟第一差多少钱",
            "channel_name",
            AMOUNT,
            2,
            "第 1 名与第 2 名",
        ),
        ("上月销量第三的国家是哪个 比第一少多少", "country_name", UNITS, 3, "第 1 名与第 3 名"),
        # The comparison word may follow the place it sets against (和第一名比, 跟第一相比).
        ("上月销售额第2的ASIN是哪个？和第一名比差多少", "asin", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上月销量排第三的部门，跟第一相比少了多少", "dept_name", UNITS, 3, "第 1 名与第 3 名"),
        # The top end of the rank is the first place, and pieces sold may count the gap.
        ("上月销售额最高的渠道比第二名高多少", "channel_name", AMOUNT, 2, "第 1 名与第 2 名"),
        ("上月销量最多的SKU比第三名多卖了几件", "qm_sku", UNITS, 3, "第 1 名与第 3 名"),
        ("上月销量第一的ASIN比第二名多卖了几件", "asin", UNITS, 2, "第 1 名与第 2 名"),
    ],
)
def test_the_gap_between_two_places_runs_the_rows_down_to_the_lower(
    tmp_path, question, rows, figure, limit, places
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert rows_shape(template) == ([rows], [figure], [(figure, True)], limit, {})
    assert window(template) == ("2026-11-01", "2026-11-30")
    assert f"用户问的是{places}之差" in told(contract)


@pytest.mark.parametrize(
    "question", ["上月卖得最多的ASIN比第二名多多少钱", "上月哪个ASIN卖得最多，比第二名多多少钱"]
)
def test_a_gap_in_money_between_places_ranked_on_the_units_takes_both(tmp_path, question):
    # The rank stands on the pieces sold, the gap on the money: both figures, ranked by the one.
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract)) == (["asin"], [UNITS, AMOUNT], [(UNITS, True)], 2, {})
    assert "用户问的是第 1 名与第 2 名之差" in told(contract)
    assert "按销售额之差作答" in told(contract)


@pytest.mark.parametrize(
    ("question", "compared"),
    [
        ("上月asin销售额top1比top2多多少", False),
        ("本月销量top3的asin比上月多多少", True),
    ],
)
def test_bi_before_an_english_place_compares_no_periods(question, compared):
    # top1比top2 sets two rows of one month against each other; 比上月 still compares months.
    scope = parse(question)
    assert not scope["is_default"]
    assert bool(scope["comparison"]) is compared


@pytest.mark.parametrize(
    ("question", "compared"),
    [
        ("上月销量第二的渠道，和第一比多了多少", False),
        ("上个月销售额第3的国家 跟第一名相比差多少", False),
        ("第二季度销售额和第一季度比多了多少", True),  # 第一季度 is a period, not a place
        ("本月销量第一的asin和上月比多多少", True),
    ],
)
def test_a_comparison_word_after_a_place_compares_no_periods(question, compared):
    # 和第一比 sets two rows of one month against each other; after a period it compares periods.
    scope = parse(question)
    assert not scope["is_default"]
    assert bool(scope["comparison"]) is compared


@pytest.mark.parametrize(
    "question",
    [
        "上月asin销量倒数第一和第二差多少",
        "上月各渠道销量倒数 第一名和第三名相差几件",
        # The top two set against the bottom two, not against each other.
        "上月各渠道销量前2名和后2名差多少",
        "上月销量倒数第二的渠道是哪个，跟倒数第一差多少",
    ],
)
def test_places_counted_from_the_bottom_are_not_cut_from_the_top(tmp_path, question):
    # The first rows from the top would answer with the two best, not the two worst.
    contract = plan_today("example", question, tmp_path)
    assert "之差" not in told(contract)
    template = contract.get("execution_ref", {}).get("query_template") or {}
    assert not (template.get("limit") and template["orderBy"][0]["desc"])


def test_a_place_named_second_worst_is_still_a_place_from_the_bottom(tmp_path):
    # 第二差 on its own is the second from the bottom; only beside another place is it a gap.
    contract = plan_today("example", "上月销量第二差的渠道", tmp_path)
    assert "之差" not in told(contract)
    assert rows_shape(planned(contract))[2] == [(UNITS, False)]


@pytest.mark.parametrize(
    ("question", "rows", "figure", "taken"),
    [
        ("上个月平均可售库存最高的asin", "asin", "sellable_qty", "从高到低取前 1 个"),
        ("上月平均在途库存最低的3个asin", "asin", "inbound_qty", "从低到高取前 3 个"),
        ("上月日均可售库存最高的ASIN", "asin", "sellable_qty", "从高到低取前 1 个"),
        (
            "上个月各国家平均可售库存排名",
            "country_name",
            "sellable_qty",
            "从高到低排出全部“国家”的名次",
        ),
    ],
)
def test_a_mean_stock_level_ranked_runs_each_days_level_unsorted(
    tmp_path, question, rows, figure, taken
):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    # Never summed over the days, nor cut: every member's level on every day.
    assert rows_shape(template) == ([DAY, rows], [figure], [], None, {})
    assert "aggregation" not in template["metrics"][0]
    assert window(template) == ("2026-11-01", "2026-11-30")
    assert "共 30 天的每日库存水平求平均" in told(contract)
    assert taken in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "figure", "desc", "told_text"),
    [
        ("上月销售额中位数以上的asin", "asin", AMOUNT, True, "须先以全部行的“销售额”求出中位数"),
        ("上个月销量高于平均的渠道", "channel_name", UNITS, True, "再列出高于它的行"),
        ("上月各部门销售额低于均值的有哪些", "dept_name", AMOUNT, False, "再列出低于它的行"),
        ("上月销售额平均以上的sku", "qm_sku", AMOUNT, True, "求出平均值（各行之和除以行数）"),
        ("上月销售额排前一半的asin", "asin", AMOUNT, True, "“销售额”最高的一半"),
        ("上月销量后一半的渠道", "channel_name", UNITS, False, "“销量”最低的一半"),
        ("上月各渠道销售额中位数是多少", "channel_name", AMOUNT, True, "求出中位数作答"),
        ("上月销量比平均高的渠道", "channel_name", UNITS, True, "再列出高于它的行"),
        ("上月销售额比中位数还低的asin", "asin", AMOUNT, False, "再列出低于它的行"),
        # Marking the rows on one side asks nothing of the data.
        ("各sku上月销量 低于平均的标出来", "qm_sku", UNITS, False, "再列出低于它的行"),
        ("上月各渠道销售额高于中位数的标记出来", "channel_name", AMOUNT, True, "再列出高于它的行"),
    ],
)
def test_a_bound_at_the_middle_of_the_rows_runs_every_row_sorted(
    tmp_path, question, rows, figure, desc, told_text
):
    contract = plan_today("example", question, tmp_path)
    # Never cut: the middle is of every row, and 前一半 is no limit of one.
    assert rows_shape(planned(contract)) == ([rows], [figure], [(figure, desc)], None, {})
    assert told_text in told(contract)


@pytest.mark.parametrize(
    ("question", "figure", "desc", "unrowed", "divided"),
    [
        ("上月销量低于日均的天", UNITS, False, True, "之和除以 30 求出日均值"),
        ("上个月销售额高于日均的日子", AMOUNT, True, False, "之和除以 30 求出日均值"),
        ("上月九部销量在平均以下的是哪几天", UNITS, False, True, "之和除以 30 求出日均值"),
        ("上月哪些天销售额比平均值高", AMOUNT, True, False, "之和除以 30 求出日均值"),
        ("上个月销量低于日均值的日子有几天", UNITS, False, True, "之和除以 30 求出日均值"),
        # a window that may start before the account's data does, and reaches today
        ("今年以来销量低于日均的天有几天", UNITS, False, True, "之和除以 363 求出日均值"),
        ("今年销售额中位数以下的日子", AMOUNT, False, True, "这 363 天的“销售额”排成一列"),
    ],
)
def test_days_held_to_the_daily_mean_divide_by_every_day_of_the_window(
    tmp_path, question, figure, desc, unrowed, divided
):
    # A day with no sales has no row: a mean over the rows would be too high, and those days,
    # below it, would be missed. A day with no row at all is no data, and neither.
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[:4] == (["biz_date"], [figure], [(figure, desc)], None)
    notes = told(contract)
    assert divided in notes and "不按 0 计，也不计入分母" in notes
    assert ("只是没有行的日期为 0，同样低于它" in notes) is unrowed


@pytest.mark.parametrize(
    ("question", "rows", "desc", "side"),
    [
        ("上月日均销量高于平均的asin", "asin", True, "再列出高于它的行"),
        ("上个月各渠道日均销售额低于均值的", "channel_name", False, "再列出低于它的行"),
    ],
)
def test_a_mean_per_day_bounded_by_the_middle_is_of_each_members_total(
    tmp_path, question, rows, desc, side
):
    # The middle is of the members' means, which their totals over the same days rank alike:
    # rows by day would set single days against the mean of every day.
    contract = plan_today("example", question, tmp_path)
    figure = UNITS if "销量" in question else AMOUNT
    assert rows_shape(planned(contract)) == ([rows], [figure], [(figure, desc)], None, {})
    notes = told(contract)
    assert "日均须以合计除以 30 天计算" in notes and side in notes


@pytest.mark.parametrize(
    ("question", "reason"),
    [
        # A stock level's mean per day is of its days' levels, which no bound on the rows keeps.
        ("上月各asin日均可售库存低于平均的", "库存是每日快照"),
        # Rows by day add up to weeks or months only in the answer: their middle is no week's.
        ("上月每周销量低于平均的", "无法先把每天相加成周、月等时段"),
        ("今年逐月销售额高于中位数的", "无法先把每天相加成周、月等时段"),
        # No rows to take the middle of: the one total is asked about, days offered.
        ("上月销售额中位数", "是每天数值的中位数，还是按哪个维度"),
        ("上月销售额高于平均吗", "没有说明要划分的是哪些行"),
        # A rank besides sets another cut on the rows.
        ("上月中位数以上的asin里销售额最高的", "又排名或对比两个时期"),
        # A mean the question gives is no middle of the rows.
        ("上月销量低于平均每天100件的asin", "「低于平均」的界限未能读作一个具体数值"),
        # 平均 on its own is still the mean per day, asked about as before.
        ("上月各国家平均销售额", "未说明按什么平均"),
    ],
)
def test_a_middle_that_the_rows_cannot_give_is_asked_about(tmp_path, question, reason):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    assert reason in " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "rows", "desc"),
    [
        ("上个月各渠道 销量第一和销售额第一是同一个吗", "channel_name", True),
        ("上月销量最高的asin和销售额最高的asin是不是同一个", "asin", True),
        ("上月销量第一的渠道和销售额第一的渠道一样吗", "channel_name", True),
        ("上月各国家销量最低的和销售额最低的一样吗", "country_name", False),
    ],
)
def test_whether_two_figures_tops_agree_runs_every_row_with_both(tmp_path, question, rows, desc):
    contract = plan_today("example", question, tmp_path)
    # No limit of one: the top by 销售额 may be any row of the order by 销量.
    assert rows_shape(planned(contract)) == ([rows], [UNITS, AMOUNT], [(UNITS, desc)], None, {})
    notes = told(contract)
    assert "须分别找出“销量”最" in notes and "说明两者是否为同一个" in notes
    # Neither the note of one rank figure nor of an unsorted set stands beside it.
    assert "不作排名依据" not in notes and "未应用排序" not in notes


@pytest.mark.parametrize(
    ("question", "rows", "figure", "members"),
    [
        ("九部和二部上月销量排名", "dept_name", UNITS, ["九部", "销售二部"]),
        ("上月美国和日本销售额排个名", "country_name", AMOUNT, ["美国", "日本"]),
    ],
)
def test_members_named_and_ranked_are_ranked_among_themselves(
    tmp_path, question, rows, figure, members
):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract)) == (
        [rows],
        [figure],
        [(figure, True)],
        None,
        {rows: members},
    )
    assert "名次是它们之间的先后，不是在全部成员中的名次" in told(contract)


def test_members_ranked_among_every_member_are_not_kept_to_themselves(tmp_path):
    contract = plan_today("example", "九部和二部在所有部门里的销量排名 上月", tmp_path)
    assert rows_shape(planned(contract)) == (["dept_name"], [UNITS], [(UNITS, True)], None, {})
    assert "在全部“部门”中的名次" in told(contract)


def test_one_member_ranked_still_asks_which_rank(tmp_path):
    # 日本站销量排名: its place among the countries, or a rank inside it.
    contract = plan_today("example", "日本站上月销量排名", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "在全部“国家”中的名次" in " ".join(contract["model_view"]["clarification_messages_zh"])


@pytest.mark.parametrize(
    ("question", "basis", "other"),
    [
        ("上月销售额前3的部门 按销量来", UNITS, "销售额"),
        ("上月销量最高的asin 按销售额排", AMOUNT, "销量"),
        ("上月销量前5的asin 按销售额排序", AMOUNT, "销量"),
    ],
)
def test_a_basis_that_overrules_the_ranks_own_figure_says_so(tmp_path, question, basis, other):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[2] == [(basis, True)]
    assert f"原文的排名词紧跟“{other}”" in told(contract)


@pytest.mark.parametrize(
    "question", ["上月哪个部门卖得最多 按销售额来", "上月销售额前3的部门 按销售额来"]
)
def test_a_basis_that_agrees_with_the_rank_is_not_called_a_conflict(tmp_path, question):
    assert "不一致" not in told(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("QM20032上个月销量在所有sku里排第几", "QM20032"),
        ("B0D4567890 上周销售额多少 排第几", "B0D4567890"),
    ],
)
def test_a_place_asked_of_a_member_with_no_row_is_not_made_a_zero_or_the_last(
    tmp_path, question, member
):
    contract = plan_today("example", question, tmp_path)
    # The example account shows neither member a row: the answer must not invent its place.
    assert not rows_shape(planned(contract))[4]
    notes = told(contract)
    assert f"须找到“{member}”所在的行" in notes
    assert (
        "结果中没有其行时，须说明它不在本次结果中" in notes
        and "不得据此把它记为 0 或排在最后" in notes
    )
