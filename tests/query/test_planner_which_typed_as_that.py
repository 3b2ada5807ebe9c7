"""那 typed for 哪 at the end of a question that asks which rows lead a rank, or what each
member's figure is: read as 哪, and the answer told so. A 那 that points at a member it does not
name still asks which member is meant."""

import pytest

from support.accounts import plan_today, today  # noqa: F401  today pins the business day
from support.read_plans import asked, planned, rows_shape, told


@pytest.mark.parametrize(
    ("question", "field", "order"),
    [
        ("上周销售额前三名的渠道是那三个", "channel_name", ("sales_amount", True)),
        ("上个月卖得最少的ASIN是那个？", "asin", ("units", False)),
        ("本月销售额最高的国家是那个呢", "country_name", ("sales_amount", True)),
        ("上周销量垫底的两个SKU是那两个", "qm_sku", ("units", False)),
        ("上月销售额最低的部门是那家", "dept_name", ("sales_amount", False)),
    ],
)
def test_that_at_the_end_asks_which_rows_lead(tmp_path, question, field, order):
    contract = plan_today("example", question, tmp_path)
    dimensions, _, ordered, _, _ = rows_shape(planned(contract))
    assert dimensions == [field]
    assert ordered[0] == order
    assert "按「是哪」理解" in told(contract)


def test_that_at_the_end_of_each_members_figure_keeps_every_row(tmp_path):
    contract = plan_today("example", "上个月各部门销售额分别是那些", tmp_path)
    dimensions, _, _, limit, _ = rows_shape(planned(contract))
    assert (dimensions, limit) == (["dept_name"], None)


@pytest.mark.parametrize(
    "question",
    [
        "那个SKU上个月销量多少",
        "上月那几个ASIN的销售额",
        "上月九部卖得最好的ASIN不是那个",
    ],
)
def test_that_pointing_at_an_unnamed_member_still_asks(tmp_path, question):
    contract = plan_today("example", question, tmp_path)
    assert asked(contract)
    assert "按「是哪」理解" not in told(contract)


@pytest.mark.parametrize(
    "question",
    [
        # 吗 asks whether it is the one pointed at, which 哪 cannot ask
        "上周卖得最好的国家是那个吗",
        # still or also the one said before
        "上周销量最高的ASIN还是那个",
        "上月销售额最高的渠道也是那个",
    ],
)
def test_that_pointing_back_after_a_rank_is_not_read_as_which(tmp_path, question):
    assert "按「是哪」理解" not in told(plan_today("example", question, tmp_path))
