"""A top N whose limit cuts through a tie: the result names the rows past the limit that hold the
last kept row's figure, read off the wider window that the order check fetches anyway, and says
"at least" where that window was not the whole result."""

from datetime import date

import pytest

from kelvra.query.services.planner import entry, time_scope
from support.sample_account import sample

EMAIL = "seller@example.com"
TODAY = date(2026, 12, 30)


@pytest.fixture(autouse=True)
def today(monkeypatch):
    monkeypatch.setattr(time_scope.clock, "_today", lambda: TODAY)


class Answers(sample.SqliteQueryManager):
    """The example account, whose first answers to templates with a limit are given."""

    def __init__(self, path, answers):
        super().__init__(path)
        self.answers = list(answers)

    def run_query_template(self, execution_ref):
        if self.answers and execution_ref["query_template"].get("limit"):
            return self.answers.pop(0)
        return super().run_query_template(execution_ref)


def page(rows, total=None):
    return {
        "data": {"result": {"data": rows, "meta": {} if total is None else {"totalCount": total}}}
    }


def flow(qm, question, **page_of):
    answer = entry.run_flow(
        question, user_email=EMAIL, base_dir=qm.path.parent, query_manager=qm, **page_of
    )
    return answer["result_disclosures"]


@pytest.mark.parametrize(
    ("question", "tied"),
    [
        # four ASINs hold 120 in transit on 12-29: a top 3 keeps two of them, a top 2 one
        (
            "在途最多的top3 asin 截至昨天",
            "第 2、3 行的“在途库存”为 120，限制之外还有 2 行也是 120（B0E5678901、B0E6789012）",
        ),
        ("昨天在途库存前两名的asin", "第 2 行的“在途库存”为 120，限制之外还有 3 行也是 120"),
        # from the lowest, the places are counted from the bottom
        (
            "截至昨天在途最少的两个asin",
            "所取最低的 2 行中第 1、2 行的“在途库存”为 120，限制之外还有 2 行也是 120"
            "（B0E5678901、B0E6789012），与之并列而没有列出。作答时须说明倒数第 2 名有并列",
        ),
        # no tie at the cut
        ("上个月销量前3的国家", None),
    ],
)
def test_a_limit_that_cuts_a_tie_names_the_rows_left_out(tmp_path, question, tied):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    disclosures = flow(qm, question)
    if tied is None:
        assert "tie_at_limit_zh" not in disclosures
    else:
        assert tied in disclosures["tie_at_limit_zh"], disclosures["tie_at_limit_zh"]
        assert "至少" not in disclosures["tie_at_limit_zh"]


def test_a_window_short_of_the_whole_result_says_at_least(tmp_path):
    rows = [
        {"asin": f"B0TEST000{n}", "sales_amount": value}
        for n, value in enumerate([9, 7, 5, 5, 5, 5])
    ]
    qm = Answers(
        sample.create(tmp_path / "account.db", today=TODAY),
        # the first page, in order, with no total; then the wider window of the order check
        [page(rows[:5]), page(rows)],
    )
    told = flow(qm, "上月销售额前5名的ASIN")["tie_at_limit_zh"]
    assert "第 3、4、5 行的“销售额”为 5，限制之外还有至少 1 行也是 5（B0TEST0005）" in told


@pytest.mark.parametrize(
    ("page_of", "tied"),
    [
        # the caller's first two rows: the second of the four at 120 kept
        ({"limit": 2}, "所取前 2 行中第 2 行的“在途库存”为 120，限制之外还有 3 行也是 120"),
        # rows 2 and 3 of the order are no top 2: no place is told of them
        ({"limit": 2, "offset": 1}, None),
    ],
)
def test_a_tie_is_told_of_the_rows_from_the_first_alone(tmp_path, page_of, tied):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    disclosures = flow(qm, "昨天各ASIN在途库存从多到少排", **page_of)
    assert disclosures["order_disclosure_zh"]
    if tied is None:
        assert "tie_at_limit_zh" not in disclosures
    else:
        assert tied in disclosures["tie_at_limit_zh"], disclosures["tie_at_limit_zh"]


def plan_notes(qm, question):
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=qm.path.parent, query_manager=qm)
    assert contract["status"] == "planned"
    return " ".join(contract["answer_contract"]["required_disclosures_zh"])


@pytest.mark.parametrize(
    ("question", "told"),
    [
        # the plan cannot see past its cut: it tells the answer where the run says so
        ("在途最多的top3 asin 截至昨天", "本次按名次只取前 3 行"),
        ("上月销量前2的国家", "本次按名次只取前 2 行"),
        ("上个月哪个部门销售额最高", "本次按名次只取排在最前的 1 行"),
        # no cut: every row comes back, each member named, or the rows of every group
        ("上个月各国家销量从高到低", None),
        ("上个月美国和日本哪个国家销量最高", None),
        ("上月每个国家销量最高的ASIN", None),
    ],
)
def test_a_rank_cut_to_its_first_rows_tells_how_a_tie_is_seen(tmp_path, question, told):
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    notes = plan_notes(qm, question)
    if told is None:
        assert "tie_at_limit_zh" not in notes
    else:
        assert told in notes and "tie_at_limit_zh" in notes, notes


def test_a_cut_sorted_by_day_counts_its_places_from_the_first_row(tmp_path):
    # the earliest days are no lowest places: three countries sold on 11-01, and two are kept
    qm = sample.SqliteQueryManager(sample.create(tmp_path / "account.db", today=TODAY))
    order = [{"field": "biz_date", "desc": False}]
    tie = flow(qm, "上个月每天各国家的销量", order_by=order, limit=2)["tie_at_limit_zh"]
    assert "所取前 2 行中第 1、2 行的“日期”为 2026-11-01" in tie, tie
    assert "须说明第 2 名有并列" in tie and "倒数" not in tie and "最低" not in tie
