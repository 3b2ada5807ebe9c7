"""What a plan that asks about passages that no reader took quotes back: each passage as the user
wrote it, and the kind of word that stopped it, or what the account lacks that it names."""

import re

# a long passage is quoted by its first characters and its length: “颜色颜色…”（共8000字）
QUOTED = re.compile(r"“(.*?)”(?:（共[0-9]+字）)?（(.*?)）")
CONFIRMATION = re.compile(r"未能识别原文中的(.*)：确认去掉这部分后查询，或换一种说法重新提问")
# 原文中的“厨房类目”指类目：当前账号的数据集没有类目字段…
LACKING = re.compile(r"原文中的(.*?)：当前账号的数据集")
PASSAGE = re.compile(r"“(.*?)”")


def unread_quoted(contract) -> list[tuple[str, str]]:
    """The passages of the plan's last confirmation, and the kind named after each."""
    found = CONFIRMATION.fullmatch(contract["model_view"]["pending_confirmations_zh"][-1])
    assert found, contract["model_view"]["pending_confirmations_zh"]
    return QUOTED.findall(found.group(1))


def lacking_passages(contract) -> list[str]:
    """The passages that the plan's asks say name something the account keeps no field of."""
    passages = []
    for text in contract["model_view"].get("clarification_messages_zh", []):
        if found := LACKING.match(text):
            passages += PASSAGE.findall(found.group(1))
    return passages


def unread_passages(contract) -> list[str]:
    """The passages that the plan asks about: those that name a field the account lacks first."""
    pending = contract["model_view"].get("pending_confirmations_zh", [])
    quoted = (
        [p for p, _ in unread_quoted(contract)]
        if pending and CONFIRMATION.fullmatch(pending[-1])
        else []
    )
    lacking = lacking_passages(contract)
    assert lacking or quoted, pending
    return lacking + quoted
