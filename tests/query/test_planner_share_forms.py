"""Shares of a whole, however they are written: a share hung on a rank (排名+占比), each
row's share of rows broken down (各渠道占多少, 各部门贡献了百分之几), a member's share of
another member (远川-美国占美国站的比例), and the whole written before 占 (在全公司里占多少).
Each runs the rows that give it, and every share says that its whole is only what the account
may see."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import disclosures, planned, rows_shape, told

# Each account's sales amount and units, a department, a country and a channel selling there.
ACCOUNTS = {
    "example": ("sales_amount", "units", "九部", "日本", "星禾-日本"),
    "second": ("order_amount", "order_units", "一部", "日本", "远川-日本"),
}
ASK = "clarify_required"
VISIBLE = "只含当前账号有权查看的数据"


def share_notes(contract):
    return [text for text in disclosures(contract) if text.startswith("用户要求的是")]


def fill(question, name):
    _, _, dept, country, channel = ACCOUNTS[name]
    return question.format(dept=dept, country=country, channel=channel)


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure"),
    [
        ("11月各ASIN销售额排名+占比", "asin", 0),
        ("上月各国家销量排名带占比", "country_name", 1),
        ("上月各渠道销售额排个名 顺便算下占比", "channel_name", 0),
        ("上月各部门销量，再给个占比", "dept_name", 1),
        # no share word: each row's share of rows broken down
        ("上个月各渠道占多少", "channel_name", 0),
        ("上月各国家销量占几成", "country_name", 1),
        ("上月各部门贡献了百分之几的销售额", "dept_name", 0),
        ("上月各国家销售额百分比", "country_name", 0),
        ("上月各部门占总销售额的百分比", "dept_name", 0),
        ("上月各渠道销售额占全部的份额", "channel_name", 0),
        # a share word away from its figure
        ("上月各部门销量及其占比", "dept_name", 1),
        ("上月各国家销售额 + 占比", "country_name", 0),
    ],
)
def test_each_rows_share_runs_every_row(tmp_path, name, question, field, figure):
    contract = plan_today(name, question, tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit, filters) == ([field], [ACCOUNTS[name][figure]], None, {})
    assert share_notes(contract)[0].startswith("用户要求的是占比："), disclosures(contract)
    assert contract["execution_ref"]["time_scope"]["start"] == "2026-11-01"


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "kept"),
    [
        ("上月{country}各渠道销量占几成", "channel_name", "country_name"),
        ("上月{dept}各国家销售额占多少", "country_name", "dept_name"),
    ],
)
def test_each_rows_share_within_a_member_named_first_keeps_it(
    tmp_path, name, question, field, kept
):
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    member = ACCOUNTS[name][3] if kept == "country_name" else ACCOUNTS[name][2]
    assert (dimensions, limit, filters) == ([field], None, {kept: member})
    assert share_notes(contract)[0].startswith("用户要求的是占比："), disclosures(contract)


def test_a_share_hung_on_a_rank_keeps_its_order(tmp_path):
    template = planned(plan_today("example", "11月各ASIN销售额排名+占比", tmp_path))
    assert template["orderBy"] == [{"field": "sales_amount", "desc": True}]


@pytest.mark.parametrize(
    "question",
    [
        "上月各ASIN销售额排名+利润率",  # a figure the account lacks stays asked, share word or not
        "上月销售额前三名asin占多少",  # each of the three's share, or their sum's
        # 日本's share of every channel, or each channel's within 日本
        "上月日本在所有渠道里占多少",
        "上月各渠道里日本占多少",
    ],
)
def test_what_a_share_cannot_answer_still_asks(tmp_path, question):
    assert plan_today("example", question, tmp_path)["status"] == ASK


def test_a_contribution_without_a_share_word_is_the_amount(tmp_path):
    # the member's own amount: its field is not widened to every row
    contract = plan_today("example", "上个月九部贡献了多少销售额", tmp_path)
    assert not contract["execution_ref"].get("dimensions")
    assert not share_notes(contract)


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "figure"),
    [
        ("11月{channel}占{country}站销售额比例", 0),
        ("上月{channel}占{country}的销量比重", 1),
    ],
)
def test_a_members_share_of_another_member_keeps_the_whole(tmp_path, name, question, figure):
    # never kept to the member whose share is asked: the member that names the whole stays
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    country, channel = ACCOUNTS[name][3], ACCOUNTS[name][4]
    assert (dimensions, metrics, limit) == (["channel_name"], [ACCOUNTS[name][figure]], None)
    assert filters == {"country_name": country}
    [note] = share_notes(contract)
    assert f"“{channel}”占全部的比例" in note and f"“国家”为“{country}”范围内" in note, note


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure"),
    [
        ("上个月{dept}贡献了百分之几的销售额", "dept_name", 0),
        ("上月{country}贡献了几成销量", "country_name", 1),
        # the figure between 贡献 and the share word
        ("11月{country}站贡献了多少销售额占比", "country_name", 0),
        ("上月{dept}贡献的销量占比", "dept_name", 1),
        ("上月{country}占总销售额的百分比", "country_name", 0),
        ("上月销售额{dept}占比多少", "dept_name", 0),
        # no figure named: the amount sold, as the answer is told
        ("11月{country}站占了多大比例", "country_name", 0),
    ],
)
def test_a_members_contribution_is_its_share(tmp_path, name, question, field, figure):
    contract = plan_today(name, fill(question, name), tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit, filters) == ([field], [ACCOUNTS[name][figure]], None, {})
    assert any("占全部的比例" in note for note in share_notes(contract)), disclosures(contract)


@pytest.mark.parametrize(
    ("question", "whole"),
    [
        ("11月日本销售额在全公司里占多少", "全公司"),
        ("上月九部在整体中占多少", "整体"),
    ],
)
def test_a_whole_written_before_the_share_is_read(tmp_path, question, whole):
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert f"不得当作「{whole}」的占比汇报" in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上月各部门销售额占比",  # each row's share of the total
        "上月九部销售额占比",  # a member's share of the total
        "11月星禾-日本占日本站销售额比例",  # a member's share of another member
        "可售库存各国家占比",  # a stock level's
        "上个月哪个渠道销售额占比最高",
    ],
)
def test_every_share_says_its_whole_is_what_the_account_sees(tmp_path, question):
    # the account cannot see 销售三部, whose rows no total here holds
    contract = plan_today("example", question, tmp_path)
    planned(contract)
    assert told(contract).count(VISIBLE) == 1, disclosures(contract)


@pytest.mark.parametrize(
    ("question", "field", "figure", "divides"),
    [
        (
            "上月日本占加拿大的几成",
            "country_name",
            "sales_amount",
            "“日本”的数值（多个成员时为其合计）除以“加拿大”",
        ),
        (
            "上月远川-美国占星禾-美国的销量比重",
            "channel_name",
            "units",
            "“远川-美国”的数值（多个成员时为其合计）除以“星禾-美国”",
        ),
        # two members make the whole: their sum is the divisor
        ("上月日本销量占加拿大和美国的几成", "country_name", "units", "除以“美国”、“加拿大”"),
        # the whole written short, and the part one of the members of the whole
        (
            "上月销售一部的销量占二部的几成",
            "dept_name",
            "units",
            "“销售一部”的数值（多个成员时为其合计）除以“销售二部”",
        ),
        (
            "上个月九部的销售额占九部和一部的多少",
            "dept_name",
            "sales_amount",
            "“九部”的数值（多个成员时为其合计）除以“九部”、“销售一部”",
        ),
        # every row against the one member
        (
            "上月各渠道销售额占星禾-美国多少",
            "channel_name",
            "sales_amount",
            "每行的数值分别除以“星禾-美国”",
        ),
    ],
)
def test_a_share_of_a_member_of_the_same_field_divides_by_that_member(
    tmp_path, question, field, figure, divides
):
    # never by the sum of every row, which the account's visible total would be
    contract = plan_today("example", question, tmp_path)
    dimensions, metrics, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, metrics, limit, filters) == ([field], [figure], None, {})
    [note] = share_notes(contract)
    assert divides in note and "不得以所有行的合计作分母" in note, note
    assert VISIBLE not in told(contract)


@pytest.mark.parametrize(
    ("question", "share"),
    [
        ("远川店上月销售额占全部多少", True),
        ("上月远川的店占全部多少", True),
        ("远川店铺上个月销量", False),
    ],
)
def test_a_shop_written_by_its_name_and_shop_word_is_its_channel(tmp_path, question, share):
    # 远川 has one channel; 店 says it is a shop, and is no goods or name left unread
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, filters = rows_shape(planned(contract))
    if share:
        assert (dimensions, filters) == (["channel_name"], {})
        assert "“远川-美国”占全部的比例" in share_notes(contract)[0], disclosures(contract)
    else:
        assert (dimensions, filters) == ([], {"channel_name": "远川-美国"})


@pytest.mark.parametrize(
    ("question", "lacking"),
    [
        ("上月各国家销售额 广告费占比", "广告费"),
        ("上月各部门利润比重", "利润"),
    ],
)
def test_a_share_of_a_figure_the_account_lacks_names_only_the_figure(tmp_path, question, lacking):
    # the share is worked out from the figure, so the figure alone is what the account lacks
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == ASK
    text = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"没有「{lacking}」：" in text, text
    assert not any(f"「{word}」" in text for word in ("占比", "比重")), text


@pytest.mark.parametrize(
    ("question", "member", "rows"),
    [
        ("上月日本在所有渠道里占多少", "日本", "渠道"),
        ("上月各渠道里日本占多少", "日本", "渠道"),
        ("上月九部在全部ASIN里占多少", "九部", "ASIN"),
    ],
)
def test_an_open_share_asks_naming_both_readings(tmp_path, question, member, rows):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == ASK
    [message] = contract["model_view"]["clarification_messages_zh"]
    assert f"“{member}”占全部的比例" in message, message
    assert f"“{member}”之内各“{rows}”所占的比例" in message, message
    assert "未能识别" not in message


def test_a_members_share_among_its_own_field_is_not_left_open(tmp_path):
    # 日本 among the countries has one reading: its share of their sum
    contract = plan_today("example", "上月日本在所有国家里占多少", tmp_path)
    assert rows_shape(planned(contract))[0] == ["country_name"]
    assert "“日本”占全部的比例" in share_notes(contract)[0]


@pytest.mark.parametrize(
    ("question", "rows", "over", "under"),
    [
        ("上月各ASIN可售库存占在途库存的比例", ["asin"], "可售库存", "在途库存"),
        ("上月各国家销售额占销量的比例", ["country_name"], "销售额", "销量"),
    ],
)
def test_one_figure_over_another_is_taken_row_by_row(tmp_path, question, rows, over, under):
    # never each row's share of the sum of all rows
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, _, _ = rows_shape(planned(contract))
    assert dimensions == rows
    text = told(contract)
    assert f"须以每行的“{over}”除以" in text and f"“{under}”作答" in text, text
    assert "除以所有行的合计" not in text and "占全部的比例" not in text, text


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        "{dept}上月销售额比上上月少了多少 百分比",
        "{dept}上月销量比上上月涨了多少百分比",
        "上月销售额比上上月增长的百分比",
        "{country}上个月销量比前一个月下降了多少 比例",
    ],
)
def test_a_percentage_of_a_change_is_no_share_of_the_whole(tmp_path, name, question):
    # Read as each row's share, the answer would compare two periods' shares, not the change.
    contract = plan_today(name, fill(question, name), tmp_path)
    assert not share_notes(contract), disclosures(contract)
    assert contract["status"] == ASK or contract["execution_ref"]["query_template"].get(
        "dataComparison"
    ), contract["status"]
