"""Each row's share of the one member that keeps the rows and is their whole
(九部各SKU占九部的比例): the member's filter stays, the rows are its own and their sum its total;
and a member's share of the whole account, which still reads every member's row unfiltered, as do
the member's own rows set among everything the account sells (九部各SKU占全部销量多少)."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asks, planned, rows_shape, told

EACH_OF = "的每个“"
OWN_SUM = "即“{}”的合计"
TAKEN = "没有写明是哪个"


@pytest.mark.parametrize(
    ("question", "rows", "kept", "taken"),
    [
        # the member written again after 占
        ("11月销售二部各公司SKU的销售额占销售二部多少", "qm_sku", {"dept_name": "销售二部"}, False),
        ("上周加拿大站每个ASIN的销量占加拿大站的几成", "asin", {"country_name": "加拿大"}, False),
        (
            "上个月九部各国家的销量占九部总销量的百分比",
            "country_name",
            {"dept_name": "九部"},
            False,
        ),
        # a word that points back at it, with a field word or alone
        ("上月销售一部各ASIN销售额占本部门的比重", "asin", {"dept_name": "销售一部"}, False),
        ("上月销售一部各渠道销售额占它自己多少", "channel_name", {"dept_name": "销售一部"}, False),
        ("上周日本各ASIN销量占其总销量的比例", "asin", {"country_name": "日本"}, False),
        ("上周日本每个ASIN的销量占该国几成", "asin", {"country_name": "日本"}, False),
        ("上个月远川-美国各ASIN销量占所在渠道多少", "asin", {"channel_name": "远川-美国"}, False),
        ("上周美国站各部门销售额占本站的份额", "dept_name", {"country_name": "美国"}, False),
        ("上个月九部各SKU销量占它自己部门的比例", "qm_sku", {"dept_name": "九部"}, False),
        ("上周日本各ASIN销售额占它的国家的份额", "asin", {"country_name": "日本"}, False),
        # its field alone: the member the rows are kept to is taken, and the answer is told so
        ("上个月销售二部各SKU的销量占部门的份额", "qm_sku", {"dept_name": "销售二部"}, True),
        ("上周加拿大各ASIN销售额占国家总额多少", "asin", {"country_name": "加拿大"}, True),
        # two shares of the member, both read
        (
            "上周销售二部各渠道销量占销售二部的比例和销售额占销售二部的比例",
            "channel_name",
            {"dept_name": "销售二部"},
            False,
        ),
        # each, written before 占
        ("上月九部的各个ASIN各占九部多少", "asin", {"dept_name": "九部"}, False),
    ],
)
def test_each_rows_share_of_the_member_keeps_its_rows(tmp_path, question, rows, kept, taken):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == ([rows], kept, None)
    assert order and order[0][1] is True
    notes = told(contract)
    member = next(iter(kept.values()))
    assert EACH_OF in notes and OWN_SUM.format(member) in notes
    # the share of every row over the whole account is no longer told, nor is the word that points
    # back read as the rows while the plan takes the member
    assert "当前账号可见范围合计的比例" not in notes and "指的是前面所问的" not in notes
    assert "只作为筛选范围" not in notes
    assert (TAKEN in notes) is taken


@pytest.mark.parametrize(
    ("question", "rows", "member"),
    [
        ("上个月销售二部各渠道销量占总销量的比例", "channel_name", "销售二部"),
        ("上周日本站各ASIN占总销售额多少", "asin", "日本"),
    ],
)
def test_a_total_of_no_one_is_taken_as_the_members_and_told(tmp_path, question, rows, member):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert dimensions == [rows] and list(filters.values()) == [member] and limit is None
    notes = told(contract)
    assert OWN_SUM.format(member) in notes
    assert f"没有写明是谁的合计，本次按前面点名的“{member}”的合计计算" in notes


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        # a member's share of its whole field: every member's row, unfiltered
        ("上个月销售一部占所有部门销量的几成", ["dept_name"]),
        ("本月日本占总销售额多少", ["country_name"]),
        # the rows of the member set among every member of its field
        ("上个月九部各ASIN销量占全部部门的比例", ["asin", "dept_name"]),
    ],
)
def test_a_share_of_the_whole_account_still_reads_every_member(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert dimensions == rows and filters == {} and limit is None
    assert EACH_OF not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "read"),
    [
        (
            "上个月销售二部各SKU销量占全部销量多少",
            ["qm_sku", "dept_name"],
            "“部门”为“销售二部”的每行数值除以所有行的合计",
        ),
        (
            "上周加拿大站各ASIN销售额占公司总销售额的比例",
            ["asin", "country_name"],
            "“国家”为“加拿大”的每行数值除以所有行的合计",
        ),
        ("上个月九部各渠道销量占整体的几成", ["channel_name", "dept_name"], "“部门”为“九部”的每行"),
        # two members kept: both filters go, and their rows are read
        (
            "上周销售一部美国站各ASIN销售额占全部销售额多少",
            ["asin", "dept_name", "country_name"],
            "“部门”为“销售一部”、“国家”为“美国”的每行数值除以所有行的合计",
        ),
        # the member's top rows, each or added up, among every row
        (
            "上个月销售二部销量前两名的SKU各占全部销量多少",
            ["qm_sku", "dept_name"],
            "作答只取“部门”为“销售二部”的行中排在前 2 的行",
        ),
        (
            "上个月销售二部销量前两名的SKU加起来占所有销量的几成",
            ["qm_sku", "dept_name"],
            "“部门”为“销售二部”的行中排在前 2 的行之和除以所有行的合计",
        ),
    ],
)
def test_the_members_rows_among_everything_sold_are_over_every_row(tmp_path, question, rows, read):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == (rows, {}, None)
    notes = told(contract)
    assert read in notes and "不得当作全公司的合计汇报" in notes
    # one reading of the share: neither the member's own sum nor the top rows of every member
    assert "保留" not in notes and "须以排在前面的" not in notes


@pytest.mark.parametrize(
    "question",
    [
        # two members kept: which of them is the whole the rows cannot tell alone
        "上个月九部日本站各ASIN销量占九部的比例",
        # one figure over another in each row, no share of the member
        "上个月九部各国家可售库存占在途库存的比例",
        # a whole of a time, not of what the other members sell
        "上个月九部各SKU销量占整个月的几成",
    ],
)
def test_other_shares_are_not_read_as_the_members_own(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert EACH_OF not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "kept", "count"),
    [
        ("上周加拿大站销量前2的ASIN各占加拿大站多少", "asin", {"country_name": "加拿大"}, 2),
        ("上个月销售一部销售额前三的SKU分别占销售一部几成", "qm_sku", {"dept_name": "销售一部"}, 3),
        # a whole of no one's: the cut was taken away for every row's share, the count still holds
        ("上周日本站销售额前2的ASIN各占总销售额多少", "asin", {"country_name": "日本"}, 2),
    ],
)
def test_each_of_the_members_top_rows_is_over_every_row_of_it(
    tmp_path, question, rows, kept, count
):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == ([rows], kept, None)
    assert order and order[0][1] is True
    notes = told(contract)
    assert EACH_OF in notes and f"作答只取排在前 {count} 的行" in notes


def test_the_members_top_rows_added_up_are_over_every_row_of_it(tmp_path):
    contract = plan_today("example", "上周日本站销售额前2的ASIN加起来占日本站几成", tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == (["asin"], {"country_name": "日本"}, None)
    assert "须以排在前 2 的行之和除以全部行的合计" in told(contract)


def test_the_members_top_rows_with_neither_each_nor_sum_asks_which(tmp_path):
    message = asks(plan_today("example", "上周日本站销售额前2的ASIN占日本站几成", tmp_path))
    assert "各行各自占“日本”的比例" in message and "合计占“日本”的比例" in message
