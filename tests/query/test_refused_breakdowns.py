"""A breakdown that one question both asks for and refuses is asked about; one refused alone, or
beside a breakdown by another field, is honoured. On both accounts."""

import pytest

from support.accounts import plan_today, today  # noqa: F401

ACCOUNTS = ["example", "second"]


def dimensions(contract):
    assert contract["status"] == "planned", contract["model_view"]["clarification_messages_zh"]
    return [item["field"] for item in contract["execution_ref"]["query_template"]["dimensions"]]


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "label"),
    [
        ("上月销售额按渠道，不要按渠道", "渠道"),
        ("上月每个渠道的销售额，不要按渠道分", "渠道"),
        ("上月各渠道销售额，不按渠道", "渠道"),
        ("上月各渠道销售额，渠道不用分", "渠道"),
        ("上月销售额前5名的ASIN，不要按ASIN", "ASIN"),
        ("上月各ASIN销售额，不用分ASIN", "ASIN"),
        # a row per day, refused by its own words
        ("上月每天的销售额，不要按天", "日期"),
        ("上月每天的销售额，不要按日期拆分", "日期"),
    ],
)
def test_a_breakdown_asked_for_and_refused_is_asked_about(tmp_path, name, question, label):
    contract = plan_today(name, question, tmp_path)
    view = contract["model_view"]
    assert contract["status"] == "clarify_required"
    assert "grain" in view["clarification_reason_codes"]
    assert "query_template" not in contract["execution_ref"]
    assert view["pending_confirmations_zh"][-1] == (
        f"原文既要求按「{label}」拆分，又说不要按「{label}」拆分：确认是否按「{label}」拆分"
    )


def test_a_refused_word_for_the_field_asked_for_is_asked_about_too(tmp_path):
    contract = plan_today("example", "上月各站点销售额，不要按国家", tmp_path)
    assert contract["model_view"]["pending_confirmations_zh"][-1].startswith("原文既要求按「国家」")


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    ("question", "expected"),
    [
        ("上月各渠道销售额，不要按ASIN", ["channel_name"]),
        ("上月销售额，不要按渠道", []),
        ("上月各渠道销售额，不用每天列出来", ["channel_name"]),
        # an average per day is read off the day's rows, which the refusal does not ask to see
        ("上月日均销售额，不要按天列出来", ["biz_date"]),
    ],
)
def test_a_breakdown_refused_alone_is_honoured(tmp_path, name, question, expected):
    assert dimensions(plan_today(name, question, tmp_path)) == expected


@pytest.mark.parametrize("name", ACCOUNTS)
@pytest.mark.parametrize(
    "question",
    [
        "今年每月的销售额，不要按天",
        "上月销售额按周汇总，不要按天",
        "上月销售额趋势，不要按天",
    ],
)
def test_a_refused_grain_other_than_the_one_kept_is_no_contradiction(tmp_path, name, question):
    view = plan_today(name, question, tmp_path)["model_view"]
    pending = view.get("pending_confirmations_zh", [])
    assert not [text for text in pending if text.startswith("原文既要求")], pending
