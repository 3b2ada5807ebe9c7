"""Ranks that run over the rows of two fields, beside a sum or a total: each group's first rows
added up (各部门销量前二的SKU合计) keep both fields, uncut, and the answer adds up the rows taken in
each group; a rank of the field's own before the word it sums is never the sum of every member."""

import pytest

from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned, rows_shape, told

GROUP_SUM = "用户要的是每个{}内所取几行的合计"


@pytest.mark.parametrize(
    ("question", "rows", "group"),
    [
        ("上周各部门销量前二的SKU合计", ["dept_name", "qm_sku"], "部门"),
        ("上个月每个国家卖得最好的两个ASIN加起来", ["country_name", "asin"], "国家"),
        ("本月各渠道前三SKU的销量合计", ["channel_name", "qm_sku"], "渠道"),
        ("上个月各国家销售额前2的asin一共多少", ["country_name", "asin"], "国家"),
        ("上周每个渠道销量前两名的ASIN求和", ["channel_name", "asin"], "渠道"),
        ("sum of the top 2 skus in each department last month", ["qm_sku", "dept_name"], "部门"),
        ("add up the top 3 asins in each country last month", ["asin", "country_name"], "国家"),
    ],
)
def test_each_groups_first_rows_added_up_keep_both_fields_uncut(tmp_path, question, rows, group):
    contract = plan_today("example", question, tmp_path)
    dims, _, order, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None and order
    text = told(contract)
    assert GROUP_SUM.format(group) in text
    assert "按全部" not in text  # no field is read as summed over every member


@pytest.mark.parametrize(
    "question",
    [
        # the whole asked in a clause of its own, after the groups' first rows
        "上周各部门销量前二的SKU是哪些，全部SKU一共卖了多少",
        # a member's total beside the groups' first rows
        "上周每个渠道销量前两名的SKU，九部一共卖了多少",
    ],
)
def test_a_sum_in_a_clause_of_its_own_is_no_groups_sum(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert len(dims) == 2 and limit is None
    assert "所取几行的合计" not in told(contract)


@pytest.mark.parametrize(
    ("question", "rows", "limit", "note"),
    [
        # the first rows of one field, then their sum: a limit and the sum of those rows
        ("上个月前三的SKU加起来多少", ["qm_sku"], 3, "用户要的是这些行加起来的合计"),
        ("total of the top 3 asins last month", ["asin"], 3, "用户要的是这些行加起来的合计"),
        # every country added up beside the ASINs' rank
        ("上个月各国家加起来销量最高的ASIN", ["asin"], None, "按全部“国家”的合计理解"),
        # each group's first rows, with nothing added up
        ("上个月各部门销量前二的SKU", ["dept_name", "qm_sku"], None, "每个部门内的名次"),
    ],
)
def test_sums_and_ranks_that_hold_as_they_were(tmp_path, question, rows, limit, note):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, got_limit, _ = rows_shape(planned(contract))
    assert dims == rows and got_limit == limit
    text = told(contract)
    assert note in text and "所取几行的合计" not in text


@pytest.mark.parametrize(
    ("question", "rows", "ends", "then"),
    [
        (
            "上周销量最高和销售额最低的SKU在哪个国家卖得最好",
            ["qm_sku", "country_name"],
            ("按“销量”取「最高」的公司SKU", "按“销售额”取「最低」的公司SKU"),
            "各自的行中按各行的“销量”取所问的国家",
        ),
        (
            "上个月销售额最高的ASIN和销量最低的ASIN分别在哪个国家卖",
            ["asin", "country_name"],
            ("按“销售额”取「最高」的ASIN", "按“销量”取「最低」的ASIN"),
            "有行的各个国家及其数值",
        ),
    ],
)
def test_two_ends_on_two_figures_each_keep_their_own_figure(tmp_path, question, rows, ends, then):
    contract = plan_today("example", question, tmp_path)
    dims, figures, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    assert sorted(figures) == ["sales_amount", "units"]
    text = told(contract)
    assert all(end in text for end in ends) and then in text
    assert "不得只答其中一个" in text


def test_two_ends_on_one_figure_stay_one_rank(tmp_path):
    contract = plan_today("example", "上周销量最高和最低的sku在哪个国家卖得最好", tmp_path)
    text = told(contract)
    assert "按合计取最高和最低的公司SKU" in text and "两个公司SKU" not in text


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("which asin sold the most last month and which country", ["asin", "country_name"]),
        ("which sku sold best last week, and which channel?", ["qm_sku", "channel_name"]),
    ],
)
def test_and_which_field_asks_where_the_first_row_sells(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    assert "第一行的组合不一定是" in told(contract)


def test_and_which_goods_field_is_no_place_the_first_row_sells_in(tmp_path):
    question = "which channel sold the most last month and which asin"
    assert "第一行的组合不一定是" not in told(plan_today("example", question, tmp_path))


def test_and_which_field_with_a_rank_of_its_own_is_a_rank_apart(tmp_path):
    question = "which asin sold the most last month and which country sold the most"
    text = told(plan_today("example", question, tmp_path))
    assert "问了两个名次" in text and "第一行的组合不一定是" not in text


WHOLE = "问的是全部行的合计"


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上个月销量最高的ASIN在哪个国家卖得最好，全部ASIN一共卖了多少", ["asin", "country_name"]),
        ("上周各渠道销量最高的ASIN，所有ASIN一共卖了多少", ["channel_name", "asin"]),
        ("全部SKU上个月一共卖了多少，销量最高的SKU在哪个国家卖得最好", ["qm_sku", "country_name"]),
    ],
)
def test_whole_beside_an_uncut_rank_is_told_as_the_sum_of_every_row(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    assert WHOLE in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        "上个月销量最高的ASIN在哪个国家卖得最好",
        # a cut rank tells the whole in its own words
        "上个月销量前三的SKU，全部SKU一共卖了多少",
    ],
)
def test_no_second_whole_note(tmp_path, question):
    assert WHOLE not in told(plan_today("example", question, tmp_path))


@pytest.mark.parametrize(
    ("question", "among"),
    [
        # a comma alone picks among the first rows, as 里 does
        ("上个月销量前三的国家，哪个ASIN卖得最好", True),
        ("本月销售额前两名的渠道，哪个SKU销量最高", True),
        # the pick's rank written before its field's word
        ("上个月销量前三的国家里销量最高的ASIN", True),
        ("上周销售额前两名的渠道中，卖得最好的SKU是哪个", True),
        ("上个月销量前三的国家当中，销量最高的ASIN", True),
        ("本月销量前两名的渠道里面卖得最好的SKU", True),
        # each of them, where the words say so
        ("上个月销量前三的国家，各自哪个ASIN卖得最好", False),
        ("上个月销量前三的国家，每个国家哪个ASIN卖得最好", False),
        ("本月销量前三的国家，销量最高的ASIN分别是哪个", False),
        ("上个月销量前三的国家，每个国家卖得最好的ASIN是哪个", False),
    ],
)
def test_best_among_the_first_rows_or_inside_each(tmp_path, question, among):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert len(dims) == 2 and limit is None
    text = told(contract)
    assert ("不是在每个" in text) is among
    assert ("内各自取名次" in text) is not among


@pytest.mark.parametrize(
    "question",
    ["上个月销量最高的ASIN，它在哪些国家卖", "上周销量最高的SKU在哪些国家有卖"],
)
def test_which_members_of_the_first_row_are_listed_not_ranked(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims[1] == "country_name" and limit is None
    text = told(contract)
    assert "有行的各个国家" in text and "取所问的名次" not in text


@pytest.mark.parametrize(
    ("question", "rows", "limit"),
    [
        ("上个月国家和ASIN销量前三的组合", ["country_name", "asin"], 3),
        ("本月渠道和SKU销售额最高的五个组合", ["channel_name", "qm_sku"], 5),
    ],
)
def test_a_rank_of_the_pairs_before_the_pair_word_cuts_the_pairs(tmp_path, question, rows, limit):
    dims, _, order, got, _ = rows_shape(planned(plan_today("example", question, tmp_path)))
    assert dims == rows and got == limit and order


def test_goods_sold_as_a_set_are_no_pair_word(tmp_path):
    contract = plan_today("example", "上个月国家和ASIN销量前三的组合装", tmp_path)
    assert contract["status"] == "clarify_required"


WHERE_AS_COUNTRY = "没有写明按哪个字段看，本次按国家（站点）拆分"


@pytest.mark.parametrize(
    ("question", "rows", "step"),
    [
        ("上周销量最高的SKU在哪卖得最好", ["qm_sku", "country_name"], "内各自取名次"),
        ("上个月销量最高的ASIN在哪里卖", ["asin", "country_name"], "在哪个国家"),
        ("which sku sold best last week and where", ["qm_sku", "country_name"], "在哪个国家"),
        ("which asin sold the most last month and where?", ["asin", "country_name"], "在哪个国家"),
        ("本月销量最高的SKU在哪", ["qm_sku", "country_name"], "在哪个国家"),
    ],
)
def test_where_with_no_field_is_the_country_and_told_so(tmp_path, question, rows, step):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    text = told(contract)
    assert WHERE_AS_COUNTRY in text and step in text


@pytest.mark.parametrize(
    ("question", "rows"),
    [
        ("上周销量最高的SKU在哪个站卖得最好", ["qm_sku", "country_name"]),
        ("上周销量最高的SKU在哪个店卖得最好", ["qm_sku", "channel_name"]),
        ("上周销量最高的ASIN在哪家店卖得最多", ["asin", "channel_name"]),
    ],
)
def test_short_field_words_after_which_rank_inside_the_first_row(tmp_path, question, rows):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    text = told(contract)
    assert "内各自取名次" in text and WHERE_AS_COUNTRY not in text


@pytest.mark.parametrize(
    ("question", "rows", "step", "not_step"),
    [
        # each of the first rows' countries, not a rank inside each country
        (
            "上周销量前三的SKU分别在哪卖",
            ["qm_sku", "country_name"],
            "每一名所属的“国家”",
            "每个国家内",
        ),
        # each channel's first SKU summed over its countries, not each channel's first row
        (
            "上周各渠道销量最高的SKU在哪卖",
            ["channel_name", "qm_sku", "country_name"],
            "每个渠道内最高的公司SKU在哪个国家",
            "各取排在最前的一行",
        ),
    ],
)
def test_where_with_no_field_beside_each_or_a_group(tmp_path, question, rows, step, not_step):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == rows and limit is None
    text = told(contract)
    assert WHERE_AS_COUNTRY in text and step in text and not_step not in text


def test_where_of_ranks_run_in_each_country_is_that_country(tmp_path):
    contract = plan_today("example", "上周各国家销量最高的SKU在哪卖", tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert dims == ["country_name", "qm_sku"] and limit is None
    text = told(contract)
    assert "每个国家内的名次" in text and "在哪个国家" not in text and WHERE_AS_COUNTRY not in text


def test_where_of_a_member_with_no_rank_still_asks(tmp_path):
    contract = plan_today("example", "上周这个ASIN在哪卖", tmp_path)
    assert contract["status"] == "clarify_required"


@pytest.mark.parametrize(
    ("question", "ranked"),
    [
        ("上个月卖得最好的三个SKU合计多少，在哪个国家卖得最好", "公司SKU"),
        ("上周销量前三的ASIN加起来多少，分别在哪个国家卖得最好", "ASIN"),
    ],
)
def test_first_rows_added_up_beside_a_step_among_their_rows(tmp_path, question, ranked):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert len(dims) == 2 and limit is None
    assert f"用户还要所取几个{ranked}的合计" in told(contract)


@pytest.mark.parametrize(
    ("question", "ranks"),
    [
        ("上个月销量前三的国家和销量最高的ASIN", ("「前三」的国家", "「最高」的ASIN")),
        ("本月销售额最高的渠道与销量最低的SKU", ("「最高」的渠道", "「最低」的公司SKU")),
        # a comma before the joint
        ("上个月销量前三的国家，以及销量最高的ASIN", ("「前三」的国家", "「最高」的ASIN")),
    ],
)
def test_two_ranks_joined_each_of_its_own_field_are_asked_apart(tmp_path, question, ranks):
    contract = plan_today("example", question, tmp_path)
    dims, _, _, limit, _ = rows_shape(planned(contract))
    assert len(dims) == 2 and limit is None
    text = told(contract)
    assert "问了两个名次" in text and all(rank in text for rank in ranks)


def test_a_rank_over_two_joined_fields_stays_the_pairs(tmp_path):
    dims, _, _, limit, _ = rows_shape(
        planned(plan_today("example", "上个月销量前三的国家和ASIN", tmp_path))
    )
    assert dims == ["country_name", "asin"] and limit == 3
