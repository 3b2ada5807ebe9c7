"""A fiscal year (本财年, 上个财年, 2026财年): the account sets no fiscal year, so its months are
not known, and the user is asked, told the calendar year that can be given in its place."""

import re
from datetime import date

from kelvra.query.services.planner.time_scope.dates import _iso
from kelvra.query.services.planner.time_scope.windows import _OpenTime

_FISCAL_YEAR_RE = re.compile(
    r"(?:(?<![0-9])(?P<year>(?:20)?[0-9]{2})\s{0,3}年?\s{0,3}"
    r"|(?P<back>(?:今|去|前|明)年的?|本|今|这一?个?|当前|上上个?|上一?个?|去|前|明|下下个?|下一?个?))?"
    r"(?:财年|财政年度?|会计年度?)"
)
_YEARS_BACK = {"上": 1, "去": 1, "前": 2, "明": -1, "下": -1}


def _ask_about_fiscal_years(text: str, today: date) -> None:
    """Raises _OpenTime at the first fiscal year the text names, with the calendar year that
    stands where the words name it: a year named, the one before (上财年), or this one."""
    match = _FISCAL_YEAR_RE.search(text)
    if not match:
        return
    if match["year"]:
        year = int(match["year"]) + (2000 if len(match["year"]) == 2 else 0)  # 25财年
    else:
        back = match["back"] or "本"
        twice = {"上上": 2, "下下": -2}.get(back[:2])
        year = today.year - (twice if twice else _YEARS_BACK.get(back[0], 0))
    why = "是财年，当前账号没有设置财年（起止月份未知），无法确定它的日期"
    if year > today.year:
        why += f"；可改按自然年查询，但 {year} 年还没有到，没有数据"
    elif year == today.year:
        why += f"；可改按自然年查询：{year} 年（{year}-01-01 至今天 {_iso(today)}）"
    else:
        why += f"；可改按自然年查询：{year} 年（{year}-01-01 至 {year}-12-31）"
    raise _OpenTime(*match.span(), why)
