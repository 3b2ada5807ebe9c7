"""A member's share of the whole (占全部的比例, 加起来占几成) or its place among the others (排第几)
runs the rows of every member, ordered and uncut, and tells the answer which row to read: a plan
kept to the member would give 100% and the first place. On the example account and on a second
account."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day

# Each account's sales amount and units, and a country and a department it sees.
ACCOUNTS = {
    "example": ("sales_amount", "units", "日本", "九部"),
    "second": ("order_amount", "order_units", "日本", "一部"),
}


def rows_of(contract, field):
    assert contract["status"] == "planned", contract["model_view"]["clarification_reason_codes"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == [field]
    assert not [item for item in template["filters"] if item["field"] == field]
    assert template["limit"] is None
    return template


def told(contract, start):
    return [
        t for t in contract["answer_contract"]["required_disclosures_zh"] if t.startswith(start)
    ]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "figure", "quoted"),
    [
        ("上月{country}销售额占全部国家的比例", "country_name", 0, "占全部国家的比例"),
        ("上月{dept}的销量占总销量几成", "dept_name", 1, "占总销量几成"),
        ("上月销售额里{country}占多少比例", "country_name", 0, "占多少比例"),
        # siblings
        ("上个月{dept}销售额占所有部门的百分之几", "dept_name", 0, "占所有部门的百分之几"),
        ("{country}上月销量占了多大比重", "country_name", 1, "占了多大比重"),
    ],
)
def test_a_members_share_runs_every_row_of_its_field(
    tmp_path, name, question, field, figure, quoted
):
    _, _, country, dept = ACCOUNTS[name]
    contract = plan_today(name, question.format(country=country, dept=dept), tmp_path)
    template = rows_of(contract, field)
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS[name][figure]]
    share = told(contract, "用户要求的是“")
    assert len(share) == 1 and f"（{quoted}）" in share[0], share


def test_two_members_added_up_are_one_part_of_the_whole(tmp_path):
    contract = plan_today("example", "本月美国和日本加起来占总销量几成", tmp_path)
    rows_of(contract, "country_name")
    share = told(contract, "用户要求的是“美国”、“日本”合计占全部的比例")
    assert share and "合计" in share[0], share


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field"),
    [
        ("上月{dept}的销售额在所有部门里排第几", "dept_name"),
        ("上月{country}的销量排名第几", "country_name"),
        # siblings
        ("上个月{dept}销量在部门中排多少名", "dept_name"),
        ("上月销售额{country}是第几名", "country_name"),
    ],
)
def test_a_members_place_runs_every_row_ordered(tmp_path, name, question, field):
    _, _, country, dept = ACCOUNTS[name]
    member = dept if field == "dept_name" else country
    contract = plan_today(name, question.format(country=country, dept=dept), tmp_path)
    template = rows_of(contract, field)
    assert template["orderBy"] == [{"field": template["metrics"][0]["field"], "desc": True}]
    place = told(contract, f"用户要求的是“{member}”在全部")
    assert len(place) == 1, contract["answer_contract"]["required_disclosures_zh"]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "desc", "sorted_by", "others"),
    [
        # counted from the bottom
        ("上月{country}的销售额倒数排第几", False, 0, False),
        ("上月{country}销量从少到多排第几", False, 1, False),
        # a limit word beside the place neither cuts the rows nor leaves the one-total note
        ("上月{country}销售额排名第几 看前3", True, 0, False),
        # two figures: the rows are ordered by the first, and the other place is left to count
        ("上月{country}的销量和销售额在所有国家里排第几", True, 1, True),
    ],
)
def test_a_place_names_the_order_it_is_read_from(tmp_path, name, question, desc, sorted_by, others):
    country = ACCOUNTS[name][2]
    contract = plan_today(name, question.format(country=country), tmp_path)
    template = rows_of(contract, "country_name")
    assert template["orderBy"] == [{"field": ACCOUNTS[name][sorted_by], "desc": desc}]
    label = "销售额" if sorted_by == 0 else "销量"
    place = told(contract, f"用户要求的是“{country}”在全部")
    assert len(place) == 1 and f"按“{label}”{'降序' if desc else '升序'}" in place[0], place
    assert ("其余指标的名次" in place[0]) == others
    assert not told(contract, "用户要求了排序或行数限制，但本次查询没有拆分维度")


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    [
        # a member the account may not see, and a department it does not have
        "上月英国站销售额占全部的比例",
        "上月销售三部的销量在部门里排第几",
        # a share of a figure the account lacks
        "上月{dept}的利润占全部的比例",
    ],
)
def test_a_share_or_place_of_what_cannot_be_seen_still_asks(tmp_path, name, question):
    contract = plan_today(name, question.format(dept=ACCOUNTS[name][3]), tmp_path)
    assert contract["status"] != "planned"
    assert "query_template" not in contract["execution_ref"]


def test_taking_up_room_asks_no_share(tmp_path):
    # 占用 is no share: the department's own rows stay kept to it, or the question is asked about.
    contract = plan_today("example", "上月九部占用的销售额多少", tmp_path)
    template = contract["execution_ref"].get("query_template")
    assert template is None or [
        item["value"] for item in template["filters"] if item["field"] == "dept_name"
    ] == ["九部"]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    "question",
    ["上周各渠道销售额及占比", "上周各渠道的销量和占比", "上周各渠道销售额以及占比"],
)
def test_a_share_joined_to_its_figure_is_taken_from_the_rows(tmp_path, name, question):
    contract = plan_today(name, question, tmp_path)
    rows_of(contract, "channel_name")
    assert told(contract, "用户要求的是占比"), contract["answer_contract"][
        "required_disclosures_zh"
    ]


@pytest.mark.parametrize("name", list(ACCOUNTS))
@pytest.mark.parametrize(
    ("question", "field", "whole"),
    [
        ("上月{dept}销售额占全公司多少", "dept_name", "全公司"),
        ("上月{country}销量占整体的比例", "country_name", "整体"),
        ("上月{dept}的销量占大盘几成", "dept_name", "大盘"),
        ("上个月各部门销售额占全公司的比例", "dept_name", "全公司"),
    ],
)
def test_a_share_of_a_whole_beyond_the_rows_says_the_rows_are_what_the_account_sees(
    tmp_path, name, question, field, whole
):
    amount, units, country, dept = ACCOUNTS[name]
    contract = plan_today(name, question.format(dept=dept, country=country), tmp_path)
    rows_of(contract, field)
    text = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "只含当前账号有权查看的数据" in text and f"不得当作「{whole}」的占比汇报" in text, text
    assert text.count("只含当前账号有权查看的数据") == 1


def test_a_share_among_the_rows_named_is_of_what_the_account_sees(tmp_path):
    # no whole is named, so none is claimed; but the total is still only the visible rows
    contract = plan_today("example", "上月各国家销量占比", tmp_path)
    text = " ".join(contract["answer_contract"]["required_disclosures_zh"])
    assert "用户要求的是占比" in text and "不得当作「" not in text
    assert text.count("只含当前账号有权查看的数据") == 1, text


@pytest.mark.parametrize(
    ("question", "member", "rows", "figure"),
    [
        ("上月B0C1234567销售额占它所在部门的多少", "B0C1234567", ["dept_name", "asin"], 0),
        ("上月B0C1234567销量占所在部门的比例", "B0C1234567", ["dept_name", "asin"], 1),
        ("上月QM10023销售额占它所属国家的几成", "QM10023", ["country_name", "qm_sku"], 0),
        ("上月九部销量占其所在国家的百分之几", "九部", ["country_name", "dept_name"], 1),
        # the figure written after the group
        ("上周QM10023占其所在国家的销售额比例", "QM10023", ["country_name", "qm_sku"], 0),
        ("上月B0C1234567占它所在部门的销量多少", "B0C1234567", ["dept_name", "asin"], 1),
        # several members: each its own group, which one filter of both would make the whole
        (
            "上月B0C1234567和B0E5678901各占它所在部门多少",
            "B0C1234567”、“B0E5678901",
            ["dept_name", "asin"],
            0,
        ),
    ],
)
def test_a_share_of_the_members_own_group_runs_the_groups_rows(
    tmp_path, question, member, rows, figure
):
    # Which group holds the member only its rows tell: each row by group and member, unfiltered,
    # and the answer divides by its own group's rows, never by every row.
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    template = contract["execution_ref"]["query_template"]
    assert [d["field"] for d in template["dimensions"]] == rows
    assert [m["field"] for m in template["metrics"]] == [ACCOUNTS["example"][figure]]
    assert [f["field"] for f in template["filters"]] == ["biz_date", "biz_date"]
    [note] = told(contract, "用户要求的是")
    assert f"“{member}”" in note and "占它所在" in note and "除以同一" in note, note
    assert not told(contract, "用户要求的是占比：")


@pytest.mark.parametrize(
    ("question", "rows", "group"),
    [
        ("上月每个ASIN占它所在部门的比例", ["asin", "dept_name"], "部门"),
        ("上月各SKU销量占其所属国家的几成", ["qm_sku", "country_name"], "国家"),
    ],
)
def test_each_members_share_of_its_own_group_divides_by_that_group(tmp_path, question, rows, group):
    # every member is a row already: each is divided by its own group's rows, not by every row
    contract = plan_today("example", question, tmp_path)
    template = contract["execution_ref"]["query_template"]
    assert sorted(d["field"] for d in template["dimensions"]) == sorted(rows)
    [note] = told(contract, "用户要求的是")
    assert f"除以同一“{group}”全部行的合计" in note, note
    assert not told(contract, "用户要求的是占比：")
