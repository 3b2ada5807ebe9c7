"""Ranks that run across the rows of two fields and are no rank over their pairs. The first rows of
one field and the best of another among them (销量前两名的渠道里哪个SKU卖得最多), the field where
the best of another sells (卖得最好的SKU在哪个站点卖的), the members of one field in another's first
rows (前两名的部门都有哪些SKU), and two ranks asked together, one of each field (哪个渠道卖得最多，
哪个SKU卖得最少): each comes by both fields, ordered and uncut, with what
the answer must add up and take, by the figure each step names, never the first pair as the answer;
so do such steps with a third field asked beside them or a group the rank runs in. A rank inside
named groups, a member before the rank and a pair asked as such keep their readings; what the
account lacks still asks."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, said, told


def uncut_rows(contract):
    dimensions, _, _, limit, filters = rows_shape(planned(contract))
    assert limit is None and filters == {}, (limit, filters)
    return dimensions


@pytest.mark.parametrize(
    ("question", "rows", "said"),
    [
        (
            "本月销售额前两名的渠道当中，哪个SKU卖得最多",
            ["channel_name", "qm_sku"],
            ["按合计取前两名的渠道", "再只看这些渠道的行", "按合计取最多的公司SKU"],
        ),
        (
            "上周销量前三的部门中哪个ASIN销量最高",
            ["dept_name", "asin"],
            ["按合计取前三的部门", "再只看这些部门的行", "按合计取最高的ASIN"],
        ),
        (
            # the department's reader takes no name from 当中哪个
            "本周销量前两名的部门当中 哪个SKU最好",
            ["dept_name", "qm_sku"],
            ["按合计取前两名的部门", "再只看这些部门的行", "按合计取最好的公司SKU"],
        ),
        (
            # a count after the superlative is several first rows too
            "本月销售额最低的两个渠道里哪个部门最高",
            ["channel_name", "dept_name"],
            ["按合计取最低的两个渠道", "再只看这些渠道的行", "按合计取最高的部门"],
        ),
        (
            "近7天销量后两名的国家里面 哪个渠道最差",
            ["country_name", "channel_name"],
            ["按合计取后两名的国家", "再只看这些国家的行", "按合计取最差的渠道"],
        ),
    ],
)
def test_the_best_among_the_first_rows_of_another_field(tmp_path, question, rows, said):
    contract = plan_today("example", question, tmp_path)
    assert sorted(uncut_rows(contract)) == sorted(rows)
    notes = told(contract)
    assert all(words in notes for words in said), notes
    assert "不是在每个" in notes and "内各自取名次" not in notes and "多组名次" not in notes


@pytest.mark.parametrize(
    ("question", "rows", "first", "field"),
    [
        ("近30天卖得最好的SKU在哪个站点卖的", ["qm_sku", "country_name"], "公司SKU", "国家"),
        (
            "上个月销售额最高的渠道主要在哪个国家卖",
            ["channel_name", "country_name"],
            "渠道",
            "国家",
        ),
        ("本周销量最低的部门是在哪个渠道卖的 ", ["dept_name", "channel_name"], "部门", "渠道"),
        ("上个月销量第一的ASIN在哪些国家", ["asin", "country_name"], "ASIN", "国家"),
        # the first field asked with 哪, the second pointed at or not
        ("本周哪个SKU销售额最高？它在哪个国家卖的", ["qm_sku", "country_name"], "公司SKU", "国家"),
        ("本月哪个部门卖得最多 主要在哪个渠道卖", ["dept_name", "channel_name"], "部门", "渠道"),
        # no channel is named by 是在哪个
        ("上周销售额最低的渠道是在哪个站点卖的", ["channel_name", "country_name"], "渠道", "国家"),
    ],
)
def test_where_the_first_of_a_field_sells(tmp_path, question, rows, first, field):
    contract = plan_today("example", question, tmp_path)
    assert uncut_rows(contract) == rows
    notes = told(contract)
    assert "按合计取" in notes and f"再写出它有行的各个{field}" in notes, notes
    assert "第一行的组合不一定是" in notes and first in notes
    assert "只取排在最前的 1 行" not in notes and "回答须取第一行作为结果" not in notes


@pytest.mark.parametrize(
    ("question", "rows", "first"),
    [
        ("本周销售额前两名的部门都有哪些SKU", ["dept_name", "qm_sku"], "前两名的部门"),
        # 分别 lists each first channel's goods, no rank inside each ASIN
        ("上周销量前三的渠道分别有哪些ASIN", ["channel_name", "asin"], "前三的渠道"),
        ("本月卖得最好的国家有哪些SKU", ["country_name", "qm_sku"], "最好的国家"),
    ],
)
def test_the_members_of_another_field_in_the_first_rows(tmp_path, question, rows, first):
    contract = plan_today("example", question, tmp_path)
    assert uncut_rows(contract) == rows
    notes = told(contract)
    assert f"按合计取{first}，再列出这些" in notes, notes
    assert "内的名次" not in notes and "只取前" not in notes.replace("不得只取前几行", "")


@pytest.mark.parametrize(
    ("question", "rows", "said"),
    [
        (
            "本月哪个渠道卖得最多？哪个SKU卖得最少？",
            ["channel_name", "qm_sku"],
            ["按合计取「最多」的渠道", "按合计取「最少」的公司SKU"],
        ),
        (
            "上周销量最高的部门是哪个，销量最高的国家是哪个",
            ["dept_name", "country_name"],
            ["按合计取「最高」的部门", "按合计取「最高」的国家"],
        ),
        (
            # joined by 、 or 以及 rather than a comma
            "上周哪个国家销量最低、哪个部门销量最高",
            ["country_name", "dept_name"],
            ["按合计取「最低」的国家", "按合计取「最高」的部门"],
        ),
        (
            "本月哪一个渠道卖得最好以及哪个ASIN卖得最差",
            ["channel_name", "asin"],
            ["按合计取「最好」的渠道", "按合计取「最差」的ASIN"],
        ),
        (
            "which channel sold the most last week and which asin sold the least",
            ["channel_name", "asin"],
            ["按合计取「most」的渠道", "按合计取「least」的ASIN"],
        ),
        (
            # two figures: the rows come unsorted, with both
            "本月哪个部门销售额最高，哪个渠道销量最低",
            ["dept_name", "channel_name"],
            ["按合计取「最高」的部门", "按合计取「最低」的渠道", "未应用排序"],
        ),
    ],
)
def test_two_ranks_of_two_fields_asked_together(tmp_path, question, rows, said):
    contract = plan_today("example", question, tmp_path)
    assert uncut_rows(contract) == rows
    notes = told(contract)
    assert all(words in notes for words in said) and "两个答案各自写出" in notes, notes
    assert "只取排在最前的 1 行" not in notes


@pytest.mark.parametrize(
    ("question", "rows", "limit", "not_said"),
    [
        # the best ASIN of each country: a rank inside each group
        ("本月每个渠道销量最高的SKU", ["channel_name", "qm_sku"], None, "两个答案各自写出"),
        # a member before the rank keeps the rows to it
        ("上周日本销量最高的SKU", ["qm_sku"], None, "按合计取"),
        # the best pair, asked as one, of two fields or three
        ("本月哪个渠道哪个SKU销售额最高", ["channel_name", "qm_sku"], 1, "按合计取"),
        (
            "本月哪个国家哪个渠道哪个SKU销量最高",
            ["country_name", "channel_name", "qm_sku"],
            1,
            "按合计取",
        ),
        (
            "this month which channel and which sku sold the most",
            ["channel_name", "qm_sku"],
            1,
            "按合计取",
        ),
        # a step inside the first one's rows, pointed at
        ("本月哪个SKU销量最高，它在哪个站点卖得最多", None, None, "两个答案各自写出"),
        # the country each first row belongs to
        ("上周销售额最高的SKU是哪个国家的", ["qm_sku", "country_name"], None, "再写出它有行"),
    ],
)
def test_other_ranks_over_two_fields_keep_their_reading(tmp_path, question, rows, limit, not_said):
    contract = plan_today("example", question, tmp_path)
    assert not_said not in said(contract)
    if rows:
        dimensions, _, _, planned_limit, _ = rows_shape(planned(contract))
        assert dimensions == rows and planned_limit == limit


@pytest.mark.parametrize(
    ("question", "figures", "said"),
    [
        (
            "本月销量前两名的部门当中，哪个SKU销售额最高",
            {"units", "sales_amount"},
            [
                "把每个部门各行的“销量”相加，按合计取前两名的部门",
                "各行的“销售额”相加，按合计取最高的公司SKU",
            ],
        ),
        (
            "上周哪个渠道销售额最低，哪个国家卖得最多",
            {"units", "sales_amount"},
            ["把每个渠道各行的“销售额”相加", "把每个国家各行的“销量”相加", "所用的指标不同"],
        ),
        (
            # the rows come ordered by one figure, yet the other one ranks too
            "which department had the lowest sales this month and which sku sold the most",
            {"units", "sales_amount"},
            ["把每个部门各行的“销售额”相加", "把每个公司SKU各行的“销量”相加", "所用的指标不同"],
        ),
        (
            "本月销量最低的部门在哪个渠道销售额最高",
            {"units", "sales_amount"},
            ["各行的“销量”相加，按合计取最低的部门", "部门内按各行的“销售额”取"],
        ),
        (
            "上个月销售额最高的ASIN主要在哪个站点卖",
            {"sales_amount"},
            ["各行的“销售额”相加，按合计取最高的ASIN", "以“销售额”最高的国家为主"],
        ),
    ],
)
def test_each_step_names_the_figure_it_ranks_by(tmp_path, question, figures, said):
    contract = plan_today("example", question, tmp_path)
    _, metrics, _, limit, _ = rows_shape(planned(contract))
    assert set(metrics) == figures and limit is None, metrics
    notes = told(contract)
    assert all(words in notes for words in said), notes
    assert "不作排名依据" not in notes


@pytest.mark.parametrize(
    ("question", "rows", "said"),
    [
        (
            "本周销量最低的SKU在哪个站点哪个渠道卖的",
            ["qm_sku", "country_name", "channel_name"],
            ["再写出它有行的各个国家与渠道", "第一行的组合不一定是最低的公司SKU"],
        ),
        (
            # the first of each department, summed over its countries
            "本月每个部门销售额最高的ASIN在哪个国家卖",
            ["dept_name", "asin", "country_name"],
            ["在每个部门内把每个ASIN各行的“销售额”相加", "每个部门的第一行不一定是"],
        ),
        (
            "本月各部门销量最高的SKU在哪个站点",
            ["dept_name", "qm_sku", "country_name"],
            ["在每个部门内把每个公司SKU各行的“销量”相加", "在该部门内有行的各个国家"],
        ),
        (
            "上周销量前两名的部门里，哪个渠道哪个SKU最好",
            ["dept_name", "channel_name", "qm_sku"],
            ["按合计取最好的渠道与公司SKU的组合", "再只看这些部门的行"],
        ),
        (
            "本月销售额前两名的国家当中哪个SKU最高，在哪个渠道",
            ["country_name", "qm_sku", "channel_name"],
            ["按合计取最高的公司SKU", "再写出它在这些国家的行中的各个渠道"],
        ),
        (
            "本周哪个部门卖得最多，哪个国家哪个SKU卖得最少",
            ["dept_name", "country_name", "qm_sku"],
            ["按合计取「最多」的部门", "按合计取「最少」的国家与公司SKU的组合"],
        ),
    ],
)
def test_steps_over_three_fields(tmp_path, question, rows, said):
    contract = plan_today("example", question, tmp_path)
    assert uncut_rows(contract) == rows
    notes = told(contract)
    assert all(words in notes for words in said), notes
    assert "回答须取第一行作为结果" not in notes and "内按行取所问的名次" not in notes


@pytest.mark.parametrize(
    "question",
    ["本周卖得最好的SKU，它主要在哪个站点卖", "本月各渠道销售额最低的ASIN，它是在哪个国家卖的"],
)
def test_it_before_where_is_the_summed_first_not_a_row(tmp_path, question):
    notes = told(plan_today("example", question, tmp_path))
    assert "按各行合计所取的那一个" in notes and "第一行的组合" in notes, notes
    assert "它的各项数值在该行中读出" not in notes


@pytest.mark.parametrize(
    ("question", "field", "member"),
    [
        ("本月部门是九部在哪个站点卖得最多", "dept_name", "九部"),
        ("上周SKU为QM10024在哪个渠道卖得最好", "qm_sku", "QM10024"),
        ("本月渠道是星禾-日本当中哪个ASIN销量最高", "channel_name", "星禾-日本"),
        ("本周公司SKU QM10023主要在哪个国家卖得最多", "qm_sku", "QM10023"),
    ],
)
def test_a_member_named_before_where_or_among_is_kept(tmp_path, question, field, member):
    _, _, _, limit, filters = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert filters == {field: member} and limit == 1


@pytest.mark.parametrize(
    ("question", "said"),
    [
        ("本月哪个品牌销量最高，哪个SKU卖得最好", "没有「品牌」维度"),
        ("上周销量前三的国家里，哪个品牌卖得最多", "没有「品牌」维度"),
        ("本月销量最高的SKU在哪个仓库卖的", "仓库"),
    ],
)
def test_what_the_account_lacks_still_asks(tmp_path, question, said):
    assert said in asked(plan_today("example", question, tmp_path))
