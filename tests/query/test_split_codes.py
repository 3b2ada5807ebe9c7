"""A product code written with one blank or dash inside it is the code the pieces spell, where the
account holds that code: the filter takes it, the ledger reads both pieces and the answer says how
it was read. Pieces that spell no code of the account, two codes side by side, and codes that no
list of members can confirm stay as written, and ask or filter as before."""

import pytest

from support.accounts import plan_today as plan
from support.accounts import today  # noqa: F401

RUN, ASK = "planned", "clarify_required"


def sku_filter(contract):
    filters = contract["execution_ref"]["query_template"]["filters"]
    return [f["value"] for f in filters if f["field"] == "qm_sku"]


def joined_notes(contract):
    told = contract["answer_contract"].get("required_disclosures_zh", [])
    return [text for text in told if "两段连写" in text]


@pytest.mark.parametrize("name", ["example", "second"])
@pytest.mark.parametrize(
    ("question", "written"),
    [
        ("QM 10023 本月卖了多少件", "QM 10023"),
        ("qm 10023上周销售额", "qm 10023"),  # lower case
        ("上月 QM-10023 的销量", "QM-10023"),  # a hyphen
        ("QM–10023昨天的销量", "QM–10023"),  # a dash
        ("公司SKU QM 10023 上周卖了多少件", "QM 10023"),  # after the field word
    ],
)
def test_a_code_in_two_pieces_is_the_member_they_spell(tmp_path, name, question, written):
    contract = plan(name, question, tmp_path)
    assert contract["status"] == RUN, contract["model_view"].get("pending_confirmations_zh")
    assert sku_filter(contract) == ["QM10023"]
    notes = joined_notes(contract)
    assert len(notes) == 1 and f"“{written}”" in notes[0] and "“QM10023”" in notes[0]


@pytest.mark.parametrize(
    ("question", "codes"),
    [
        # a split code beside a whole one: both are members, each filtered
        ("上月 qm 20031 和 QM10024 的销量", [["QM20031", "QM10024"]]),
        # two whole codes with a blank between: nothing to join
        ("QM10023 QM10024本月销量", [["QM10023", "QM10024"]]),
    ],
)
def test_codes_beside_each_other_each_stay_a_member(tmp_path, question, codes):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == RUN
    assert sku_filter(contract) == codes
    assert len(joined_notes(contract)) == (1 if " 20031" in question else 0)


@pytest.mark.parametrize(
    "question",
    [
        "QM 99999本月销量",  # the pieces spell no member
        "QM 1002 3本月销量",  # three pieces: no one blank joins them
        "B0D 3456789上个月销量",  # an ASIN: no list of members confirms it
    ],
)
def test_pieces_that_spell_no_member_still_ask(tmp_path, question):
    contract = plan("example", question, tmp_path)
    assert contract["status"] == ASK
    assert contract["model_view"]["clarification_reason_codes"] == ["unread_passage"]
