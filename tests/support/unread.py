"""What a plan that asks about passages that no reader took quotes back: each passage as the user
wrote it, and the kind of word that stopped it."""

import re

QUOTED = re.compile(r"“(.*?)”（(.*?)）")
CONFIRMATION = re.compile(r"未能识别原文中的(.*)：确认去掉这部分后查询，或换一种说法重新提问")


def unread_quoted(contract) -> list[tuple[str, str]]:
    """The passages of the plan's last confirmation, and the kind named after each."""
    found = CONFIRMATION.fullmatch(contract["model_view"]["pending_confirmations_zh"][-1])
    assert found, contract["model_view"]["pending_confirmations_zh"]
    return QUOTED.findall(found.group(1))


def unread_passages(contract) -> list[str]:
    return [passage for passage, _ in unread_quoted(contract)]
