"""Staff's verbs of chat and the shares of days: PK一下, 对一下, 拉出来比 and 是高是低 set two sides
against each other as 对比 does; 卖的 before a code and how many of it is that member's sales;
拆一下 or 细分 after 按 and fields' words split the rows; 日 after weeks counted is a day's figure;
a day's or a kind of days' share of the window comes off its rows by day; and a bare 月初 set
against the stock is this month's first day. What the rows cannot answer still asks."""

import pytest

from support.accounts import plan_today, read, today  # noqa: F401  today pins the business day
from support.read_plans import asked, compared, filtered, planned, said, told, window

RUN, ASK = "planned", "clarify_required"
NOVEMBER = ("2026-11-01", "2026-11-30")
LAST_WEEK = ("2026-12-21", "2026-12-27")


def plan(question, tmp_path):
    tmp_path.mkdir(exist_ok=True)
    return plan_today("example", question, tmp_path)


def values(template, field):
    kept = [item["value"] for item in filtered(template, field)]
    return sorted(value for item in kept for value in ([item] if isinstance(item, str) else item))


@pytest.mark.parametrize(
    ("question", "members", "days", "base"),
    [
        # two members set side by side in one period: each member's row
        ("九部和二部上个月销售额PK一下", ("dept_name", ["九部", "销售二部"]), NOVEMBER, None),
        ("上个月日本和加拿大销量pk", ("country_name", ["加拿大", "日本"]), NOVEMBER, None),
        ("九部和二部上个月销量是多是少", ("dept_name", ["九部", "销售二部"]), NOVEMBER, None),
        # the period after members set side by side is the one asked, never the base of this month
        ("美国和日本比一比上个月销量", ("country_name", ["日本", "美国"]), NOVEMBER, None),
        ("把九部和二部拉出来比上个月销量", ("dept_name", ["九部", "销售二部"]), NOVEMBER, None),
        ("日本和加拿大摆一起比上个月销售额", ("country_name", ["加拿大", "日本"]), NOVEMBER, None),
        (
            "上个月日本站跟加拿大站拉出来比一比",
            ("country_name", ["加拿大", "日本"]),
            NOVEMBER,
            None,
        ),
        # two periods: the second is the base
        ("上周和上上周销量pk下", None, ("2026-12-21", "2026-12-27"), ("2026-12-14", "2026-12-20")),
        ("上个月和上上个月销售额对一下", None, NOVEMBER, ("2026-10-01", "2026-10-31")),
        ("上个月和上上个月销售额是高是低", None, NOVEMBER, ("2026-10-01", "2026-10-31")),
        ("11月和10月销量多了还是少了", None, NOVEMBER, ("2026-10-01", "2026-10-31")),
        # put together, the members need no 和 between them: the period after is still the one asked
        ("九部二部放一块比上个月销量", ("dept_name", ["九部", "销售二部"]), NOVEMBER, None),
        ("日本加拿大摆一起比上周销售额", ("country_name", ["加拿大", "日本"]), LAST_WEEK, None),
        # two joined right before 比一下 or a chat verb read so are set side by side in the period
        ("美国和日本PK一下上个月销量", ("country_name", ["日本", "美国"]), NOVEMBER, None),
        ("九部和二部对一下上周销售额", ("dept_name", ["九部", "销售二部"]), LAST_WEEK, None),
        ("日本和加拿大比一下上个月销量", ("country_name", ["加拿大", "日本"]), NOVEMBER, None),
        # with nothing set together before it, the period after 比 is the base
        ("销量放一起比上个月", None, ("2026-12-01", "2026-12-30"), NOVEMBER),
        ("九部和二部本月销量比一下上个月", None, ("2026-12-01", "2026-12-30"), NOVEMBER),
    ],
)
def test_chat_verbs_set_two_sides_against_each_other(tmp_path, question, members, days, base):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert (window(template), compared(template)) == (days, base)
    if members:
        field, named = members
        assert values(template, field) == named
        assert field in [item["field"] for item in template["dimensions"]]
        assert "逐行返回各成员的数值" in told(contract)


@pytest.mark.parametrize(
    ("question", "quoted", "never"),
    [
        ("九部跟二部本月销量pk一pk", "放在一起比较（pk一pk）", "（比一比）"),
        ("日本站和美国站上周销售额PK下", "放在一起比较（PK下）", "（比一下）"),
        ("把美国和加拿大拉一起比一比上周销售额", "放在一起比较（拉一起比一比）", "（放一起比比）"),
        ("把九部和二部拉出来比上个月销量", "放在一起比较（拉出来比）", "（放一起比）"),
        ("九部和二部上个月销量是多是少", "放在一起比较（是多是少）", "（多还是少）"),
        ("上周和上上周的销售额对一对", "两期之间的变化（对一对）", "（比一比）"),
        ("本月和上月销量是高了还是低了", "两期之间的变化（是高了还是低了）", "（高还是低）"),
        ("上周和上上周销量pk下", "两期之间的变化（pk下）", "（比一下）"),
        # and so do the asks and the notes of a change with no period set against
        ("九部可售库存是多是少", "库存的变化（是多是少）", "（多还是少）"),
        ("销量是多了还是少了", "两个时段之间的变化（是多了还是少了）", "（多还是少）"),
    ],
)
def test_the_notes_quote_a_chat_verb_as_the_user_typed_it(tmp_path, question, quoted, never):
    notes = said(plan(question, tmp_path))
    assert quoted in notes and never not in notes


@pytest.mark.parametrize("question", ["核对一下上个月销售额", "上个月销量对一下账"])
def test_checking_the_figures_is_no_comparing(tmp_path, question):
    assert "按「比一下」理解" not in said(plan(question, tmp_path))


def test_a_chat_verb_is_told_as_read_and_a_period_ending_the_clause_stays_the_base(tmp_path):
    contract = plan("九部和二部上个月销售额PK一下", tmp_path / "members")
    assert "原文「PK一下」按「对比一下」理解" in told(contract)
    template = planned(plan("各部门销量比一比上月", tmp_path / "base"))
    assert compared(template) == NOVEMBER


@pytest.mark.parametrize(
    ("question", "metric", "filters"),
    [
        (
            "上个月九部在日本卖的QM10024多少件",
            "units",
            {"dept_name": ["九部"], "country_name": ["日本"], "qm_sku": ["QM10024"]},
        ),
        ("上个月在加拿大卖的B0C2345678多少钱", "sales_amount", {"country_name": ["加拿大"]}),
        ("上周九部卖的QM20031一共多少件", "units", {"dept_name": ["九部"], "qm_sku": ["QM20031"]}),
        ("上个月在美国卖的B0C1234567有多少", "units", {"country_name": ["美国"]}),
        # how many with 几, after 有 or 一共 or right after the code
        ("上个月卖的QM10023有几件", "units", {"qm_sku": ["QM10023"]}),
        ("本月九部卖的QM20031一共几件", "units", {"dept_name": ["九部"], "qm_sku": ["QM20031"]}),
        ("上周卖的QM10024几件", "units", {"qm_sku": ["QM10024"]}),
    ],
)
def test_what_was_sold_of_a_coded_member_is_its_sales(tmp_path, question, metric, filters):
    contract = plan(question, tmp_path)
    status, metrics, dimensions, _ = read(contract)
    assert (status, metrics, dimensions) == (RUN, [metric], []), contract["model_view"]
    template = planned(contract)
    assert {field: values(template, field) for field in filters} == filters
    if question.endswith("有多少"):
        assert "按销量查询" in told(contract)


@pytest.mark.parametrize("question", ["上个月卖的QM10023有多少个订单", "上个月卖的QM10023有几天"])
def test_a_count_of_another_thing_after_a_code_sold_is_no_sale(tmp_path, question):
    # orders and days are no pieces sold: never read as the units of the code
    assert plan(question, tmp_path)["status"] == ASK


@pytest.mark.parametrize(
    ("question", "dimensions"),
    [
        ("按国家和部门拆一下上个月销售额", ["国家", "部门"]),
        ("按渠道和部门拆开看上个月销量", ["渠道", "部门"]),
        ("按国家和部门分一下上个月销售额", ["国家", "部门"]),
        ("按国家和部门细分上个月销售额", ["国家", "部门"]),
        ("上周销量按渠道细分一下", ["渠道"]),
    ],
)
def test_words_of_splitting_after_fields_split_the_rows(tmp_path, question, dimensions):
    contract = plan(question, tmp_path)
    assert read(contract)[:3] == (RUN, [read(contract)[1][0]], dimensions), contract["model_view"]


@pytest.mark.parametrize("question", ["上个月按细分品类看销量", "本月按细分类目的销售额"])
def test_a_word_of_splitting_right_after_by_is_what_it_splits_by(tmp_path, question):
    # 细分品类 is the field asked, which the account lacks: never one total told as split
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK and "按「分别」理解" not in said(contract)


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("近两周日销售额过万的有几天", ("2026-12-17", "2026-12-30")),
        ("近三周日销量超过100的有几天", ("2026-12-10", "2026-12-30")),
        ("最近2周日销量", ("2026-12-17", "2026-12-30")),
    ],
)
def test_a_day_after_weeks_counted_is_a_days_figure(tmp_path, question, days):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert ([item["field"] for item in template["dimensions"]], window(template)) == (
        ["biz_date"],
        days,
    )


@pytest.mark.parametrize(
    ("question", "days"),
    [
        ("上周日销量", ("2026-12-27", "2026-12-27")),
        ("最近两个周日的销量", ("2026-12-20", "2026-12-27")),
    ],
)
def test_sunday_after_a_week_word_or_counted_with_its_measure_stays_sunday(
    tmp_path, question, days
):
    assert window(planned(plan(question, tmp_path))) == days


@pytest.mark.parametrize(
    ("question", "days", "note"),
    [
        (
            "双十一当天销量占整个11月的多少",
            NOVEMBER,
            "「2026年双十一（2026-11-11）」占「2026年11月」",
        ),
        ("黑五当天销售额占11月多少", NOVEMBER, "「2026年黑五（2026-11-27）」占「2026年11月」"),
        ("11月双十一销量占比", NOVEMBER, "「2026年双十一（2026-11-11）」占「2026年11月」"),
        # written as a day of the month that holds it, as 11月双十一 is
        ("11月的黑五销量占比", NOVEMBER, "「2026年黑五（2026-11-27）」占「2026年11月」"),
        ("上个月里的双十一销售额占多少", NOVEMBER, "「2026年双十一（2026-11-11）」占「上个月」"),
        ("上个月周末销售额占比", NOVEMBER, "所问类别的日期占整个时间窗"),
        ("上个月工作日销量占比", NOVEMBER, "所问类别的日期占整个时间窗"),
        ("上个月周末和工作日销售额各占多少", NOVEMBER, "每类日期各自的各天之和"),
        (
            "本月周末销售额占整个月的比例",
            ("2026-12-01", "2026-12-30"),
            "所问类别的日期占整个时间窗",
        ),
    ],
)
def test_a_share_of_days_in_the_window_comes_by_day(tmp_path, question, days, note):
    contract = plan(question, tmp_path)
    template = planned(contract)
    assert [item["field"] for item in template["dimensions"]] == ["biz_date"]
    assert window(template) == days
    assert note in told(contract) and "各行数值除以所有行的合计" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "kept", "note"),
    [
        # beside the rows of a field: each member's share within the days asked
        (
            "上个月周末各国家销售额占比",
            ["biz_date", "country_name"],
            {},
            "先把每个“国家”在这些日期各天的数值相加，再除以所有“国家”在同样这些日期的合计",
        ),
        (
            "上个月周末和工作日各部门销量占比",
            ["biz_date", "dept_name"],
            {},
            "须按所问的每类日期分别计算",
        ),
        # or each member's days over its own window, where the share names the window as its whole
        (
            "上个月周末各国家销售额占整月的比例",
            ["biz_date", "country_name"],
            {},
            "除以同一个“国家”在整个时间窗各天的合计",
        ),
        # a member named before a share whose whole is a time: the member's own days, its rows alone
        (
            "九部双十一当天销量占整个11月的多少",
            ["biz_date"],
            {"dept_name": ["九部"]},
            "分母是所问成员自身在「2026年11月」的合计，不是全部成员的合计",
        ),
        (
            "上个月美国周末销售额占整月的比例",
            ["biz_date"],
            {"country_name": ["美国"]},
            "分母是所问成员自身在时间窗内每一天的合计",
        ),
        # a bare share of a member beside kinds of day: its share of every member within those days
        (
            "上个月九部周末销量占比",
            ["biz_date", "dept_name"],
            {},
            "分子与分母都只计上面所列的所问类别日期各天（即这些日期里所问成员占全部的比例）",
        ),
        (
            "上周周末日本销量占全部国家的多少",
            ["biz_date", "country_name"],
            {},
            "占比的分母是所问日期内全部“国家”的合计",
        ),
    ],
)
def test_a_share_beside_days_says_what_it_divides(tmp_path, question, rows, kept, note):
    contract = plan(question, tmp_path)
    template = planned(contract)
    notes = told(contract)
    assert [item["field"] for item in template["dimensions"]] == rows
    assert {field: values(template, field) for field in ("dept_name", "country_name")} == {
        "dept_name": kept.get("dept_name", []),
        "country_name": kept.get("country_name", []),
    }
    assert note in notes
    # no note may tell the answer to divide a single day's row by every row
    assert "占比须以各行数值除以所有行的合计计算" not in notes
    assert "本次返回的全部“日期”“" not in notes


@pytest.mark.parametrize(
    ("question", "why"),
    [
        # a level is no sum of its days, and a day outside the period named is no part of it
        ("上个月周末可售库存占比", "按哪个维度"),
        ("双十一销量占12月的比例", "时间"),
        # a whole of another time than the window: its rows hold no total of the year
        ("上个月周末销量占全年的比例", "占全年"),
        ("11月双十一销量占全年的比例", "占全年"),
    ],
)
def test_a_share_of_days_the_rows_cannot_give_still_asks(tmp_path, question, why):
    contract = plan(question, tmp_path)
    assert contract["status"] == ASK and why in asked(contract)


@pytest.mark.parametrize(
    ("question", "field", "kept"),
    [
        ("12月星禾-美国占美国总销量的比例", "channel_name", {"country_name": ["美国"]}),
        ("上个月九部占全公司销售额多少", "dept_name", {}),
    ],
)
def test_a_members_share_of_a_wider_one_keeps_every_row_of_the_wider(
    tmp_path, question, field, kept
):
    template = planned(plan(question, tmp_path))
    assert [item["field"] for item in template["dimensions"]] == [field]
    assert {name: values(template, name) for name in kept} == kept
    assert not filtered(template, field)


@pytest.mark.parametrize(
    ("question", "metric", "dimensions"),
    [
        ("这个月各ASIN可售库存比月初少了多少", "sellable_qty", ["日期", "ASIN"]),
        ("可售库存比月初少了多少", "sellable_qty", ["日期"]),
        ("本月在途库存跟月初相比多了多少", "inbound_qty", ["日期"]),
        # the 日 of 日本 before it is a place, no other time
        ("日本站可售库存比月初少了多少", "sellable_qty", ["日期"]),
    ],
)
def test_the_stock_against_the_months_start_reads_its_first_day(
    tmp_path, question, metric, dimensions
):
    contract = plan(question, tmp_path)
    status, metrics, named, days = read(contract)
    assert (status, metrics, named) == (RUN, [metric], dimensions), contract["model_view"]
    assert days[0] == "2026-12-01" and "对比的是本月初（2026-12-01）当天的库存水平" in told(
        contract
    )


@pytest.mark.parametrize(
    "question",
    ["在途库存比本月初多了多少", "可售库存比上月底少了多少", "本月在途库存跟月初相比多了多少"],
)
def test_two_snapshot_days_compared_are_never_added_up_nor_averaged(tmp_path, question):
    # each side is one day's level: a note to total or average it by its days would mislead
    notes = told(plan(question, tmp_path))
    assert "两段的库存水平" in notes and "两段天数不同" not in notes
    assert "合计，或上面写明的日均" not in notes


def test_a_months_start_after_another_period_still_asks_which_month(tmp_path):
    contract = plan("上个月可售库存比月初少了多少", tmp_path)
    assert contract["status"] == ASK


@pytest.mark.parametrize(
    ("question", "member"),
    [
        ("上个月销售三部在美国卖的QM10023多少件", "“销售三部”不在当前账号有权查看的部门中"),
        ("双十一英国销量", "“英国”不在当前账号有权查看的国家中"),
        ("上个月销售三部和九部PK一下销量", "“销售三部”不在当前账号有权查看的部门中"),
    ],
)
def test_a_member_the_account_cannot_see_is_the_reason_asked(tmp_path, question, member):
    contract = plan(question, tmp_path)
    text = asked(contract)
    assert member in text and "时间" not in text.split("。")[0]
