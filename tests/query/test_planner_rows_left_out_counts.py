"""A rank that leaves some ASINs out runs more rows than it asks, so that the ones left out can be
taken away: where the rows fall short, the answer is told the places asked and the rows left once
those are gone, never the widened limit. On the example account, whose five ASINs all sell."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401  today pins the business day
)


def run(question, tmp_path):
    qm = account("example", tmp_path, TODAY)
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    assert answer["status"] == "planned"
    return answer["result_disclosures"].get("short_result_zh")


@pytest.mark.parametrize(
    ("question", "asked", "left"),
    [
        ("上月销售额前5的ASIN，不算B0C1234567", 5, 4),
        ("上个月销量最高的6个asin 除了B0C1234567和B0C2345678", 6, 3),
    ],
)
def test_the_rows_left_are_counted_against_the_places_asked(tmp_path, question, asked, left):
    note = run(question, tmp_path)
    assert f"只剩 {left} 个ASIN" in note and f"不得说成有所问的 {asked} 个" in note
    assert "B0C1234567" in note


@pytest.mark.parametrize(
    "question",
    [
        # five rows run, four are left, and four were asked
        "上月销售额前4的ASIN，不算B0C1234567",
        "上月销量前3的ASIN 排除B0C2345678",
    ],
)
def test_a_rank_that_the_rows_left_still_fill_is_not_short(tmp_path, question):
    assert run(question, tmp_path) is None
