"""Staff's words of ranks, fields and figures: 垫底 counted, 成交 for what sold, 最热卖,
全部 before a field, a listing pointed at right after its code, the leading rows (主力), whether
a member leads (是销量大头吗), what the first row gave (贡献了多少), 没天 for 每天 and 本年度 for
this year. Each plans, saying how it was read, where the account answers it."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import asks, planned, rows_shape, told, window


@pytest.mark.parametrize(
    ("question", "field", "order", "limit", "read"),
    [
        # the bottom rows counted: every row, for members with no row to be seen
        ("上周哪三个国家销量垫底", "country_name", [("units", False)], None, "「垫底」按「最差」"),
        ("本月销售额垫底的两个渠道", "channel_name", [("sales_amount", False)], None, "「垫底」"),
        # with no figure, the one a rank with none stands for, said
        ("本月垫底的3个ASIN", "asin", [("sales_amount", False)], 3, "未写明指标，按销售额排名"),
        # what sold, in pieces
        ("上周成交最多的国家", "country_name", [("units", True)], None, "「成交」按「销量」"),
        ("本月成交量前三的ASIN", "asin", [("units", True)], 3, "「成交量」按「销量」"),
        ("本月哪两个国家成交垫底", "country_name", [("units", False)], None, "「成交」按「销量」"),
        ("上周成交前10的ASIN", "asin", [("units", True)], 10, "「成交」按「销量」"),
        # the best seller
        ("本月最热销的ASIN", "asin", [("units", True)], None, "「最热销」按「最畅销」"),
        ("上周最热卖的渠道", "channel_name", [("units", True)], None, "「最热卖」按「最畅销」"),
        # the leading rows, uncounted: every row, sorted, for the answer to list the first ones
        (
            "本月主力国家销售额多少",
            "country_name",
            [("sales_amount", True)],
            None,
            "「主力国家销售额多少」",
        ),
        (
            "上周主力店铺的销量是多少",
            "channel_name",
            [("units", True)],
            None,
            "「主力店铺的销量是多少」",
        ),
        ("上周主力站销量多少", "country_name", [("units", True)], None, "「哪些站销量最高」"),
        ("上月主力国家销量多少件", "country_name", [("units", True)], None, "「哪些国家销量最高」"),
    ],
)
def test_staff_rank_words_plan_the_rows_they_rank(tmp_path, question, field, order, limit, read):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, cut, filters = rows_shape(planned(contract))
    assert (dimensions, ordered, cut, filters) == ([field], order, limit, {})
    assert read in told(contract)


def test_the_leading_rows_are_listed_with_their_shares(tmp_path):
    notes = told(plan_today("example", "本月主力渠道销量多少", tmp_path))
    assert "排在最前的几行" in notes and "不得只取第一行作答" in notes and "各自的占比" in notes


@pytest.mark.parametrize(
    ("question", "field", "member", "figure"),
    [
        ("本月日本是销售额大头吗", "country_name", "日本", "sales_amount"),
        ("上周九部是不是销量大头", "dept_name", "九部", "units"),
        # its first place asked whether, with the figure named or on what sold
        ("上周远川-美国的销售额是第一吗", "channel_name", "远川-美国", "sales_amount"),
        ("本月加拿大卖得最好吗", "country_name", "加拿大", "units"),
        ("上周九部是销冠吗？", "dept_name", "九部", "units"),
        # the rows it would lead named after it: never the member's own row alone
        ("本月九部是销售额最高的部门吗", "dept_name", "九部", "sales_amount"),
        # the member named after the rank
        ("本月销量最多的国家是日本吗", "country_name", "日本", "units"),
        ("上周卖得最好的渠道是不是远川-美国", "channel_name", "远川-美国", "units"),
        # no figure beside the largest part: the share of the amount, as which leads reads it
        ("本月加拿大是不是大头", "country_name", "加拿大", "sales_amount"),
        ("上月九部是主力吗", "dept_name", "九部", "sales_amount"),
        # the fewest words, with a clause after them
        ("上周九部是销冠吗，卖了多少", "dept_name", "九部", "units"),
        # whether asked after the figure, and the first place in other words
        ("上周美国销售额是不是最高", "country_name", "美国", "sales_amount"),
        ("上月美国的销售额是第一名吗", "country_name", "美国", "sales_amount"),
        ("上月日本销量排第一吗", "country_name", "日本", "units"),
        ("本月九部是销量冠军吗", "dept_name", "九部", "units"),
    ],
)
def test_whether_a_member_leads_is_read_off_its_place(tmp_path, question, field, member, figure):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, limit, filters = rows_shape(planned(contract))
    # every row, never kept to the member: its place and share need the others
    assert (dimensions, ordered, limit, filters) == ([field], [(figure, True)], None, {})
    notes = told(contract)
    # read off its place by the place reader where a figure is named (是第一吗), or by the staff
    # words where the leading word is staff's own (销量大头, 销冠)
    assert (
        f"“{member}”在全部" in notes
        and "排第一才答「是」" in notes
        or (f"用户问的是“{member}”是否排第一" in notes)
    )


@pytest.mark.parametrize(
    ("question", "said"),
    [
        ("本月加拿大是不是大头", "「是不是大头」未写明指标，按销售额计算占比"),
        ("上月九部是主力吗", "「是主力吗」未写明指标，按销售额计算占比"),
        ("上周九部是销冠吗", "按销量排出它的名次"),
        ("本月加拿大卖得最好吗", "如需按销售额，请在问题中写明"),
    ],
)
def test_a_lead_asked_with_no_figure_says_the_one_it_takes(tmp_path, question, said):
    assert said in told(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        # the place, as the user asked it, never the words it was read as
        ("本月美国是不是销售额第一", "「是不是销售额第一」"),
        ("上周销售额最高的部门是不是九部", "「最高的部门是不是九部」"),
        ("上月九部是大头吗", "名次（是大头吗）"),
        # what no reader took, and the rank that names no rows, asked back in the same words
        ("本月最热卖的是哪个", "排名（最热卖）"),
        # a week asked of its place among weeks, with no other week to set it against
        ("上周是不是销量最高的一周", "「上周」（2026-12-21 至 2026-12-27）在各周之中的名次"),
    ],
)
def test_notes_and_asks_quote_the_users_own_words(tmp_path, question, quoted):
    contract = plan_today("example", question, tmp_path)
    assert quoted in told(contract) + asks(contract)


@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("本月哪个国家贡献最多，贡献了多少", "sales_amount"),
        ("上周哪个部门销量贡献最大，贡献多少", "units"),
        # in the unit of a figure: that figure, for the rank too
        ("本月哪个站点贡献最大，贡献了多少件", "units"),
    ],
)
def test_what_the_first_row_gave_is_the_figure_ranked(tmp_path, question, figure):
    contract = plan_today("example", question, tmp_path)
    _, metrics, ordered, _, _ = rows_shape(planned(contract))
    assert (metrics, ordered) == ([figure], [(figure, True)])
    assert "「贡献" in told(contract) and "口语说法：贡献了多少" in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "read"),
    [
        ("全部站点上周销售额", ["country_name"], "「全部站点」按「每个站点」"),
        ("上周全部链接的销量", ["asin"], "「全部链接」按「每个链接」"),
        # added up in the same clause: the whole account
        ("全部店铺本月一共卖了多少件", [], "「全部店铺」按「所问范围的合计」"),
        ("本月全部链接销售额合计", [], "「全部链接」按「所问范围的合计」"),
    ],
)
def test_all_before_a_field_is_each_row_or_their_sum(tmp_path, question, rows, read):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == rows
    assert read in told(contract)


def test_the_sum_of_all_within_a_site_is_that_sites_total(tmp_path):
    contract = plan_today("example", "上月日本站全部店铺一共卖了多少件", tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, filters) == ([], {"country_name": "日本"})
    assert "整个账号" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "本月B0C1234567这个链接的销量",
        "上周B0C1234567 这条链接销售额多少",
        "上周这条链接B0C1234567的销量",
    ],
)
def test_a_listing_right_beside_its_code_is_that_code(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    assert (dimensions, filters) == ([], {"asin": "B0C1234567"})
    assert "按「紧挨着的编码」理解" in told(contract)


@pytest.mark.parametrize(
    ("question", "first", "last"),
    [
        ("本年度各国家销量", "2026-01-01", "2026-12-30"),
        ("上年度销售额", "2025-01-01", "2025-12-31"),
    ],
)
def test_a_year_with_its_du_is_the_calendar_year(tmp_path, question, first, last):
    assert window(planned(plan_today("example", question, tmp_path))) == (first, last)


@pytest.mark.parametrize(
    "question", ["本月没天的销量", "上周没天销售额走势", "本月各国家没天销量", "上周没天都卖了多少"]
)
def test_mei_typed_as_mei_of_none_before_a_figure_is_each_day(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0][:1] == ["biz_date"]
    assert "「没天」按「每天」理解（疑似笔误）" in told(contract)


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # a fiscal year: its first day is not the account's to know, and no window is read
        ("本财年销售额", "当前账号没有设置财年"),
        # a listing with no code before it points at nothing said
        ("这条链接本月销量", "这条链接"),
    ],
)
def test_what_the_words_leave_open_is_still_asked(tmp_path, question, why):
    assert why in asks(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    "question", ["今年销量最高的是11月吗", "上周销量最多的是周五吗", "本月九部销量是不是第一次破万"]
)
def test_a_period_or_a_first_time_is_no_place(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert "排第几" not in told(contract) + asks(contract)


def test_the_time_before_a_sale_is_no_rank_on_it(tmp_path):
    contract = plan_today("example", "上月成交前的库存", tmp_path)
    assert "「成交」按「销量」" not in told(contract) + asks(contract)


def test_a_share_of_all_the_rows_keeps_its_whole(tmp_path):
    contract = plan_today("example", "本月B0C1234567销售额占全部ASIN的比例", tmp_path)
    assert "每个ASIN" not in told(contract) + asks(contract)
