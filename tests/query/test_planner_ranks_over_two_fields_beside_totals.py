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
    ("question", "rows", "limit", "note"),
    [
        # the first rows of one field, then their sum: a limit and the sum of those rows
        ("上个月前三的SKU加起来多少", ["qm_sku"], 3, "用户要的是这些行加起来的合计"),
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
