"""它 after a rank in the same question points back at the ranked row: where it sells plans as
the same question without the word does. 它 with nothing ranked or named before it still asks,
and so do a rank inside its row, a member named after it and a rank of several rows. On the
example account."""

import pytest

from support.accounts import TODAY, today
from support.accounts import plan as plan_on
from support.accounts import plan_at as plan
from support.read_plans import asked, disclosures, planned, rows_shape

__all__ = ["plan", "today"]  # fixtures: pytest finds them here through the import


@pytest.mark.parametrize(
    ("question", "without"),
    [
        ("上周销量最高的sku，它在哪个国家卖得最好", "上周销量最高的sku，在哪个国家卖得最好"),
        ("上月销售额最高的ASIN，它主要在哪个渠道卖", "上月销售额最高的ASIN，主要在哪个渠道卖"),
        ("上月卖得最好的国家，它在哪个渠道卖得最多", "上月卖得最好的国家，在哪个渠道卖得最多"),
        ("上月销量第一的国家，它在哪个渠道卖得最好", "上月销量第一的国家，在哪个渠道卖得最好"),
    ],
)
def test_it_after_a_rank_reads_as_the_ranked_row(tmp_path, question, without):
    (tmp_path / "it").mkdir()
    (tmp_path / "plain").mkdir()
    contract = plan_on("example", question, tmp_path / "it", TODAY)
    plain = plan_on("example", without, tmp_path / "plain", TODAY)
    assert rows_shape(planned(contract)) == rows_shape(planned(plain))
    # what the plain question tells stands, and 它 adds at most how it reads
    assert set(disclosures(plain)) <= set(disclosures(contract))


@pytest.mark.parametrize(
    ("question", "why"),
    [
        ("上周它在哪个国家卖得最好", "在它之前没有说到它可以指的成员"),
        ("上月销售额最高的部门，它卖得最好的ASIN", "之后又要在它里面再排名"),
        ("上周销量最高的sku，它在日本卖了多少", "之后又点名了“日本”"),
        # one word for several ranked rows says not which of them
        ("上周销量前三的sku，它在哪个国家卖得最好", "前面的排名却取了不止一行"),
        ("上周销量最高和最低的sku，它在哪个渠道卖得最好", "前面的排名却取了不止一行"),
        ("上月销售额第2到第4名的国家，它主要在哪个渠道卖", "第 2 到第 4 名中的哪一个"),
    ],
)
def test_it_with_nothing_to_point_at_or_a_rank_inside_still_asks(plan, question, why):
    assert why in asked(plan(question))
