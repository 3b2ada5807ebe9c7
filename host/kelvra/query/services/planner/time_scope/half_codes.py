"""H1 and H2 written without a year, which staff use for a half of this year (H1的销量, H2销售额)
as often as goods carry them in a name or a model (华为H1手机壳, AirPods H2, 型号H1): such a
half is read only where what stands around it is no part of a name, and asked about elsewhere."""

import re

from kelvra.query.services.planner.time_scope.windows import _OpenTime

# What may follow a half that stands for the days of one: the end, a stop, 的, or a word that
# goes on with a period or names a figure (H1销量, H2以来, H1和H2, H1累计).
_HALF_FOLLOWED_RE = re.compile(
    r"\s*+(?:$|[的，,。.？?！!、；;：:）)]|期间|以来|至今|到|至|和|跟|与|同|环|累|整|全|各|每|按|分"
    r"|销|卖|售|出|库|营|收|订|利|广|退|总|共|业|vs|VS)"
)
# What before it makes it part of a name: a Latin word (AirPods H2) or a model word (型号H1).
_NAME_BEFORE_RE = re.compile(r"(?:[A-Za-z]\s++|型号?\s*+|款\s*+|版\s*+|代\s*+)$")
_NAME_REACH = 8
WHY_ZH = "可指上半年或下半年，也可指商品的型号或名称"


def _check_bare_half(text: str, start: int, end: int) -> None:
    """Raises when the half written without a year from `start` to `end` may be part of a name."""
    before = _NAME_BEFORE_RE.search(text, max(0, start - _NAME_REACH), start)
    if before or not _HALF_FOLLOWED_RE.match(text, end):
        raise _OpenTime(start, end, WHY_ZH)
