"""Forms that the planner reads where it once stopped on a word after reading the dataset, the
period and the members: a member's place among its field (排老几), a rank by the change between two
periods (跌得最多), a comparative with no superlative (哪个多), lower-case week on week, each row's
share (各占多少), a count of the rows that meet a bound (有几个), and a currency each (各出一份).
Each plans what the rows answer and says how it was
read; what still cannot be read asks, naming the words. On both accounts where the account holds
them. Conditions and windows are in test_planner_read_conditions.py."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.parsing import parse
from support.read_plans import ACCOUNTS, dimensions, disclosures, filtered, planned


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "written"),
    [
        ("上月{dept}销量排老几", "dept_name", "排老几"),
        ("上月{dept}销售额在几个部门里排老几", "dept_name", "在几个部门里排老几"),
        ("本月{country}销量排在第几位", "country_name", "排在第几位"),
        ("上周{country}销售额在这几个国家中排第几", "country_name", "在这几个国家中排第几"),
    ],
)
def test_a_members_place_among_its_field_is_every_row_ordered(
    tmp_path, name, question, field, written
):
    units, sales, dept, country = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert not filtered(template, field)
    assert template["limit"] is None and template["orderBy"][0]["desc"] is True
    assert any(f"中的名次（{written}）" in text for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "within"),
    [("日本和加拿大本周每天销售额排第几", True), ("本周加拿大的销售额排第几", False)],
)
def test_a_place_beside_rows_by_day_is_taken_within_each_day(tmp_path, question, within):
    contract = plan_today("example", question, tmp_path)
    assert dimensions(planned(contract))[0] == ("biz_date" if within else "country_name")
    place = [text for text in disclosures(contract) if "中的名次（排第几）" in text]
    assert ("在每个“日期”内以其行序作为名次" in place[0]) is within


@pytest.mark.parametrize(
    "question", ["上月B0C1234567在九部里销量排老几", "上月B0C1234567的销售额在所有ASIN里排第几"]
)
def test_an_asins_place_drops_the_line_that_keeps_to_it(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert not filtered(planned(contract), "asin")
    lines = contract["model_view"]["component_filter_disclosures_zh"]
    assert not [line for line in lines if "锁定为 B0C1234567" in line]
    assert [line for line in lines if line.startswith("ASIN不作筛选")]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "change", "rank"),
    [
        ("上周跟上上周比哪个国家销量跌得最多", "country_name", "跌", "最多"),
        # superlatives that rank no figure by themselves
        ("上周和上上周比 哪个渠道销售额掉得最狠", "channel_name", "掉得", "最狠"),
        ("本月哪个部门销量增长最快 对比上月同期", "dept_name", "增长", "最快"),
        ("上月和10月比哪个国家销售额涨幅最大", "country_name", "涨幅", "最大"),
        ("上月比前月 哪个渠道销量下降最少", "channel_name", "下降", "最少"),
    ],
)
def test_a_rank_by_the_change_of_two_periods_keeps_every_row_unsorted(
    tmp_path, name, question, field, change, rank
):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert template.get("dataComparison")
    # sorted and cut by this period's figure, the first row need not be the largest change
    assert (template["orderBy"], template["limit"]) == (None, None)
    [told] = [
        text for text in disclosures(contract) if text.startswith("用户要求按两期之间的变化排名")
    ]
    assert f"（{change}，{rank}）" in told


def test_a_rank_of_this_period_beside_the_other_keeps_its_limit(tmp_path):
    template = planned(plan_today("example", "上周和上上周比销量前3的渠道", tmp_path))
    assert (template["orderBy"], template["limit"]) == ([{"field": "units", "desc": True}], 3)


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "desc"),
    [
        ("上周哪个渠道销量多", "channel_name", True),
        ("上月各国家谁的销售额高", "country_name", True),
        ("本月哪个部门销量更少", "dept_name", False),
        ("上周{country}的渠道里哪个销售额低？", "channel_name", False),
    ],
)
def test_a_comparative_sorts_every_row(tmp_path, name, question, field, desc):
    units, sales, _, country = ACCOUNTS[name]
    template = planned(plan_today(name, question.format(country=country), tmp_path))
    figure = sales if "销售额" in question else units
    assert dimensions(template) == [field]
    assert (template["orderBy"], template["limit"]) == ([{"field": figure, "desc": desc}], None)


@pytest.mark.parametrize(
    ("question", "order"),
    [
        # how much each one sold is no comparison
        ("上周各渠道销量多少", None),
        # a bound is the threshold's, which sorts by it
        ("上周哪个国家销量高于100", [{"field": "units", "desc": True}]),
    ],
)
def test_words_of_more_that_are_no_comparative(tmp_path, question, order):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["orderBy"] == order


@pytest.mark.parametrize(
    "question",
    [
        "九部跟销售一部上月谁销量高 高多少",
        "上月九部和销售一部谁的销售额最高，高出多少",
        "上月九部和销售二部销量相差多少",
    ],
)
def test_how_far_apart_two_members_are_keeps_both_rows(tmp_path, question):
    template = planned(plan_today("example", question, tmp_path))
    assert dimensions(template) == ["dept_name"]
    assert template["limit"] is None
    [members] = filtered(template, "dept_name")
    assert len(members["value"]) == 2


@pytest.mark.parametrize(
    ("question", "start", "end", "base_start", "base_end"),
    [
        ("上周销售额wow多少", "2026-12-21", "2026-12-27", "2026-12-14", "2026-12-20"),
        ("上周销量 WoW", "2026-12-21", "2026-12-27", "2026-12-14", "2026-12-20"),
        ("昨天销量dod是多少", "2026-12-29", "2026-12-29", "2026-12-28", "2026-12-28"),
        ("昨天销售额DoD", "2026-12-29", "2026-12-29", "2026-12-28", "2026-12-28"),
        ("上月销售额mom怎么样", "2026-11-01", "2026-11-30", "2026-10-01", "2026-10-31"),
        ("近7天销量 week over week", "2026-12-24", "2026-12-30", "2026-12-17", "2026-12-23"),
    ],
)
def test_period_on_period_in_english_compares_with_the_period_before(
    tmp_path, question, start, end, base_start, base_end
):
    template = planned(plan_today("example", question, tmp_path))
    dates = [item["value"] for item in filtered(template, "biz_date")]
    assert dates == [start, end]
    comparison = template["dataComparison"]
    assert (comparison["startDate"], comparison["endDate"]) == (base_start, base_end)


@pytest.mark.parametrize(
    "question",
    ["上月销量 day over day", "上月销售额wow多少", "昨天销量WoW", "上周销量mom", "本月销售额 DoD"],
)
def test_period_on_period_of_another_calendar_step_asks_the_time(question):
    # week on week of a month is no month on month: which two periods are meant is asked
    scope = parse(question)
    assert (scope["resolution_source"], scope["comparison"]) == ("unread_time_expression", None)


@pytest.mark.parametrize(
    ("question", "quoted"),
    [
        # an ordinary word: a name, or an interjection before the question
        ("上月mom系列的销量", "mom系列"),
        ("wow 上周销量", "wow"),
    ],
)
def test_lower_case_words_that_compare_nothing_ask_naming_them(tmp_path, question, quoted):
    contract = plan_today("example", question, tmp_path)
    view = contract["model_view"]
    assert view["clarification_reason_codes"] == ["unread_passage"]
    assert f"未能识别的是：“{quoted}”" in view["clarification_messages_zh"][-1]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("本月哪个国家销售额占比最大，各占多少", "country_name"),
        ("上月各渠道销量各占多少", "channel_name"),
        ("上周各部门销售额分别占几成", "dept_name"),
    ],
)
def test_each_rows_share_is_read_off_every_row(tmp_path, name, question, field):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [field]
    assert template["limit"] is None
    [told] = [text for text in disclosures(contract) if text.startswith("用户要求的是占比")]
    # every row's share is asked, not the first row's alone
    assert "再取前" not in told


@pytest.mark.parametrize(
    "question", ["上月渠道销售额各占多少，前三名", "上周各部门销量分别占几成，取前2名"]
)
def test_each_share_beside_a_count_keeps_that_count(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert planned(contract)["limit"] is None  # the total needs every row
    [told] = [text for text in disclosures(contract) if text.startswith("用户要求的是占比")]
    count = "3" if "前三" in question else "2"
    assert f"再取前 {count} 行" in told


@pytest.mark.parametrize(
    "question", ["星禾三个站上月销售额各占多少", "上月九部和销售一部销量各自占多少"]
)
def test_each_members_share_is_its_own_over_every_row(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    field = "channel_name" if "星禾" in question else "dept_name"
    assert dimensions(template) == [field] and not filtered(template, field)
    [told] = [text for text in disclosures(contract) if "各自的占比" in text]
    # each one's share, never the members' sum over the whole
    assert "分别除以所有行的合计" in told and "为其合计" not in told


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        "上月销售额超过10w的部门有几个",
        "上月销量低于500的部门一共有多少个",
        "上月销量大于100的国家有几个",
    ],
)
def test_a_count_of_the_rows_that_meet_a_bound_is_no_members_name(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    template = planned(contract)
    field = "dept_name" if "部门" in question else "country_name"
    assert dimensions(template) == [field] and not filtered(template, field)
    assert any(text.startswith("用户要求的是满足条件的行") for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "currencies"),
    [
        ("上周各asin销售额排名 美金和欧元各出一份", ["USD", "EUR"]),
        ("上月各国家销售额，美元和加元各来一个", ["USD", "CAD"]),
    ],
)
def test_a_result_in_each_of_two_currencies(tmp_path, question, currencies):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    templates = contract["execution_ref"]["query_templates"]
    assert [item["globalCurrency"] for item in templates] == currencies


def test_each_after_one_currency_still_asks(tmp_path):
    contract = plan_today("example", "上月销售额美元各出一份", tmp_path)
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]


@pytest.mark.parametrize(
    ("name", "question", "written", "department"),
    [
        ("example", "上月九布哪个asin销量最高", "九布", "九部"),
        ("example", "上月9布的销售额", "9布", "九部"),
        ("example", "二布上周卖了几件", "二布", "销售二部"),
        ("second", "上月九布的销量", "九布", "九部"),
        ("second", "本月一布卖了多少", "一布", "一部"),
    ],
)
def test_a_department_typed_with_bu_is_read_as_the_department_and_told(
    tmp_path, name, question, written, department
):
    contract = plan_today(name, question, tmp_path)
    filters = {f["field"]: f["value"] for f in planned(contract)["filters"]}
    assert filters["dept_name"] == department
    notes = contract["answer_contract"]["required_disclosures_zh"]
    assert any(note.startswith(f"原文「{written}」按「") and "疑似笔误" in note for note in notes)


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("上月各部门销售额、占比、排名一起给我", "dept_name"),
        ("本月各国家销量、占比", "country_name"),
    ],
)
def test_a_share_listed_after_its_figure_is_that_figures_share(tmp_path, name, question, field):
    contract = plan_today(name, question, tmp_path)
    assert dimensions(planned(contract)) == [field]
    assert any(text.startswith("用户要求的是占比") for text in disclosures(contract))


@pytest.mark.parametrize(
    ("question", "part", "held"),
    [
        ("上个月QM10023在销售一部销售额里占比多少", "qm_sku", ("dept_name", "销售一部")),
        ("上月B0C1234567在九部里销量排第几", "asin", ("dept_name", "九部")),
    ],
)
def test_the_member_that_holds_the_other_stays_its_filter(tmp_path, question, part, held):
    contract = plan_today("example", question, tmp_path)
    template = planned(contract)
    assert dimensions(template) == [part] and not filtered(template, part)
    [kept] = filtered(template, held[0])
    assert kept["value"] == held[1]
