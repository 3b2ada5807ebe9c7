"""A member's share of its own total over another field (九部在日本的销量占本部门多少: 九部 in every
country), which keeps the member that is the whole and returns the other field's rows; the share of
a member among every member of its field, which stays as it was, and among the others (占其他部门),
which leaves the member out of the whole; and words that point back at
nothing said before them, which are asked about."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import planned, rows_shape, told

OWN_TOTAL = "自身合计的比例"
TAKEN = "没有写明是哪个"


@pytest.mark.parametrize(
    ("question", "rows", "kept", "taken"),
    [
        # the whole named by a word that points at the member's own field
        (
            "上周销售二部日本站的销售额占该部门的比例",
            "country_name",
            {"dept_name": "销售二部"},
            False,
        ),
        ("上个月日本站里九部的销售额占本站点多少", "dept_name", {"country_name": "日本"}, False),
        # by a pointing word alone: the member that 在 does not set the part in
        (
            "上月B0C1234567在美国的销量占它自己总销量的几成",
            "country_name",
            {"asin": "B0C1234567"},
            False,
        ),
        # all of its own, which is no share among every member
        (
            "上月B0E5678901在日本的销售额占其全部销售额几成",
            "country_name",
            {"asin": "B0E5678901"},
            False,
        ),
        # by the member itself, where 在 bounds the part
        (
            "上月九部在加拿大的销量占九部全部销量的百分之几",
            "country_name",
            {"dept_name": "九部"},
            False,
        ),
        # a shop written before it is every channel of the shop, not its one in the country
        (
            "上周远川在美国卖的占本店的几成",
            "country_name",
            {"channel_name": "远川-美国"},
            False,
        ),
        (
            "上月星禾在日本的销售额占星禾总额的比重",
            "country_name",
            {"channel_name": ["星禾-美国", "星禾-加拿大", "星禾-日本"]},
            False,
        ),
        # the whole written first, closed by 里 or 中 after its figure
        ("上个月九部的销售额里日本站占几成", "country_name", {"dept_name": "九部"}, False),
        (
            "上周加拿大站的销量当中销售二部占多少比例",
            "dept_name",
            {"country_name": "加拿大"},
            False,
        ),
        # by the field alone: the member of that field is taken, and the answer is told so
        ("上月九部日本站的销量占部门总销量多少", "country_name", {"dept_name": "九部"}, True),
        ("上月九部在日本的销售额占站点总额几成", "dept_name", {"country_name": "日本"}, True),
        # 占到 reads as 占
        (
            "上个月二部的加拿大站销量占到本部门几成",
            "country_name",
            {"dept_name": "销售二部"},
            False,
        ),
        ("上周九部的销售额里日本站占到多少", "country_name", {"dept_name": "九部"}, False),
    ],
)
def test_a_share_of_the_members_own_total_keeps_that_member(tmp_path, question, rows, kept, taken):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, order, limit, filters = rows_shape(planned(contract))
    assert (dimensions, filters, limit) == ([rows], kept, None)
    assert order and order[0][1] is True
    notes = told(contract)
    assert OWN_TOTAL in notes
    assert (TAKEN in notes) is taken


@pytest.mark.parametrize(
    "question",
    [
        "上月九部在日本的销量占全部部门的多少",
        "上月九部日本站的销量在所有部门里占比",
        "上月九部日本站的销售额占其他部门的几成",
    ],
)
def test_a_share_among_every_member_is_not_the_members_own(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    if contract["status"] == "planned":
        assert rows_shape(planned(contract))[0] == ["dept_name"]
    assert OWN_TOTAL not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月销售二部的销售额占其余部门几成", "dept_name"),
        ("上周加拿大站的销量占其他站点的多少", "country_name"),
        # several members: each one's, or their sum's where they are added up
        ("上个月销售一部和九部的销售额占其余部门几成", "dept_name"),
        ("上周美国和日本加起来占别的站点多少", "country_name"),
    ],
)
def test_a_share_of_the_other_members_leaves_the_member_out_of_the_whole(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    assert rows_shape(planned(contract))[0] == [rows]
    notes = told(contract)
    assert "以外其余各行的合计" in notes and "除以所有行的合计" not in notes


@pytest.mark.parametrize(
    ("question", "told_zh"),
    [
        ("上月销售二部在日本和加拿大的销售额占本部门多少", "所在各行的数值之和除以"),
        ("上个月B0C1234567在美国和日本卖的各占它总销量几成", "所在各行的数值分别除以"),
    ],
)
def test_a_share_of_several_parts_of_the_members_own_total(tmp_path, question, told_zh):
    # the parts are rows to read, not a filter left beside the whole
    contract = plan_today("example", question, tmp_path)
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert "country_name" not in filters and dimensions == ["country_name"] and limit is None
    notes = told(contract)
    assert OWN_TOTAL in notes and told_zh in notes


def test_a_pointing_whole_that_may_be_either_member_asks(tmp_path):
    # neither member is set apart by 在: 它 may be 九部 or 日本
    contract = plan_today("example", "上月九部日本站的销量占它总销量多少", tmp_path)
    assert contract["status"] == "clarify_required"
    assert "指的是哪一个" in " ".join(contract["model_view"]["clarification_messages_zh"])


NOTHING_BEFORE = "没有说到它可以指的成员"


@pytest.mark.parametrize(
    ("question", "word"),
    [
        ("它们上个月卖了多少钱", "它们"),
        ("这几个现在可售库存多少", "这几个"),
        ("刚才说的上周销量", "刚才说的"),
        ("那俩上个月销售额多少", "那俩"),
        ("它上周的销量", "它"),
        ("这些部门上周销量", "这些"),
        ("上述SKU上个月销量", "上述"),
    ],
)
def test_a_pointing_word_with_nothing_before_it_asks(tmp_path, question, word):
    contract = plan_today("example", question, tmp_path)
    assert contract["status"] == "clarify_required"
    messages = " ".join(contract["model_view"]["clarification_messages_zh"])
    assert f"原文「{word}」" in messages and NOTHING_BEFORE in messages


@pytest.mark.parametrize(
    "question",
    [
        # a member before it, a rank's rows, and days counted
        "九部和二部上月销量，它们的销售额呢",
        "上月销量最高的那几个ASIN",
        "上月九部的销量，这几个月呢",
        # a shop written alone before it
        "本月远川的销量，它们每个站点各卖了多少",
    ],
)
def test_a_pointing_word_with_something_to_point_at_is_not_asked_about(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    messages = " ".join(contract["model_view"].get("clarification_messages_zh") or [])
    assert NOTHING_BEFORE not in messages


@pytest.mark.parametrize(
    ("question", "field", "members"),
    [
        # the members it stands for written right after it
        ("这两个公司SKU QM20031、QM20032上个月的销量", "qm_sku", ["QM20031", "QM20032"]),
        (
            "那几个ASIN（B0C1234567、B0E5678901）上周卖了多少件",
            "asin",
            ["B0C1234567", "B0E5678901"],
        ),
        ("这俩站点：加拿大和日本，上月销售额", "country_name", ["加拿大", "日本"]),
        # a description of the rows after it
        ("那些上周销量不到50件的ASIN", "asin", None),
    ],
)
def test_a_pointing_word_before_what_it_stands_for_plans(tmp_path, question, field, members):
    template = planned(plan_today("example", question, tmp_path))
    dimensions, _, _, _, filters = rows_shape(template)
    assert field in dimensions and filters.get(field) == members
