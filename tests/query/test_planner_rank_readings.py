"""The ranks of a question are read once while it is planned, and what was read for it goes when
the planning ends: no later question sees it, and the question's text is not held."""

import gc
import sys

import pytest

from kelvra.query.services.planner import corvane
from kelvra.query.services.planner.metadata_adapter import MetadataAdapter
from kelvra.query.services.planner.time_scope import negation
from support.accounts import plan_today, today  # noqa: F401
from support.read_plans import planned


@pytest.mark.parametrize("text", ["上个月销售额前7名", "last month top 7 asin by sales"])
def test_planning_holds_no_reference_to_the_question(text):
    # A text of its own, made at run time, that the planner reads as it stands (no character folds).
    question = text + "!"
    held = sys.getrefcount(question)
    corvane.build_model_corvane(MetadataAdapter({}), question)
    corvane.build_corvane(MetadataAdapter({}), question)
    negation._read_negated_spans.cache_clear()  # the time parser's own last readings
    gc.collect()
    assert sys.getrefcount(question) == held


@pytest.mark.parametrize(
    ("first", "then", "limit", "ascending"),
    [
        # Each question is read for itself, whatever the one before it read.
        ("上月各ASIN销售额前7名", "上月各ASIN销售额后7名", 7, True),
        ("上月各ASIN销售额后7名", "上月各ASIN销售额前7名", 7, False),
        ("上月各ASIN销售额前7名", "上月各ASIN销售额前3名", 3, False),
    ],
)
def test_a_question_planned_after_another_reads_its_own_ranks(
    tmp_path, first, then, limit, ascending
):
    (tmp_path / "first").mkdir()
    plan_today("example", first, tmp_path / "first")
    template = planned(plan_today("example", then, tmp_path))
    assert template["limit"] == limit
    assert [order["desc"] for order in template["orderBy"]] == [not ascending]
