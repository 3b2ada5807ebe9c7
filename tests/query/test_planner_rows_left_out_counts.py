"""A rank that leaves some ASINs out runs more rows than it asks, so that the ones left out can be
taken away: the answer is told to count what is left against the places asked, the run's own
note of a short result counting the widened rows. The plan carries nothing of it beyond its
notes. On the example account, whose five ASINs all sell."""

import pytest

from kelvra.query.services.planner import entry
from support.accounts import (
    EMAIL,
    TODAY,
    account,
    today,  # noqa: F401  today pins the business day
)


def run(question, folder):
    folder.mkdir(exist_ok=True)
    qm = account("example", folder, TODAY)
    answer = entry.run_flow(question, user_email=EMAIL, base_dir=folder, query_manager=qm)
    assert answer["status"] == "planned"
    return answer


@pytest.mark.parametrize(
    ("question", "plain", "asked", "ran"),
    [
        ("上月销售额前5的ASIN，不算B0C1234567", "上月销售额前5的ASIN", 5, 6),
        ("上个月销量最高的6个asin 除了B0C1234567和B0C2345678", "上个月销量最高的6个asin", 6, 8),
    ],
)
def test_the_rows_left_are_counted_against_the_places_asked(tmp_path, question, plain, asked, ran):
    answer = run(question, tmp_path)
    assert answer["execution_ref"]["query_template"]["limit"] == ran
    # the execution reference holds the keys of the same rank with nothing left out
    assert list(answer["execution_ref"]) == list(run(plain, tmp_path / "plain")["execution_ref"])
    notes = " ".join(answer["answer_contract"]["required_disclosures_zh"])
    assert f"说结果不足 {ran} 行的说明也是" in notes and f"不得说成有所问的 {asked} 个" in notes
    # the rows past the widened cut are no tie at the places asked
    assert "tie_at_limit_zh" not in notes
    short = answer["result_disclosures"]["short_result_zh"]
    assert f"本次取前 {ran} 行，结果只有 5 行" in short


@pytest.mark.parametrize(
    "question",
    [
        # five rows run, four are left, and four were asked
        "上月销售额前4的ASIN，不算B0C1234567",
        "上月销量前3的ASIN 排除B0C2345678",
    ],
)
def test_a_rank_that_the_rows_left_still_fill_is_not_short(tmp_path, question):
    assert run(question, tmp_path)["result_disclosures"].get("short_result_zh") is None
