"""The days before or after a festival that the question named earlier, said again as 节:
国庆7天跟节前7天比, 双十一和节后三天, 黑五与节前一周. 节前 counts back from the festival's first
day and 节后 on from its last, the festival's own days left out, as 圣诞节前一周 does. Where 节
follows the festival right away (黑五节前三天, 元旦节后一周), it ends the festival's name, and the
days counted take the festival's place, as they do after 圣诞节."""

import bisect
import re
from datetime import date

from kelvra.query.services.planner.time_scope.readers import _holds
from kelvra.query.services.planner.time_scope.relative import _Counted, _days_counted, _gap_start
from kelvra.query.services.planner.time_scope.windows import _Found

# The words that say the festival again right before the count: 节前, 节日后.
_FESTIVAL_SAID = ("节日", "节")


def _said_at(text: str, start: int) -> int | None:
    """Where the word that says the festival again starts, when it ends at `start`, the blanks
    and 的 between left aside; None where none does."""
    end = _gap_start(text, start)
    for word in _FESTIVAL_SAID:
        if text.startswith(word, end - len(word)):
            return end - len(word)
    return None


def _festival(item: _Found) -> bool:
    return item.window.source == "festival" or item.window.festival is not None


def _from_festival_said(
    text: str, found: list[_Found], counted: list[_Counted], today: date
) -> tuple[list[_Found], list[_Counted]]:
    """Each count after 节 that no expression holds, read as the days counted from the last
    festival before it, and added to what was found, or put in the festival's place where 节
    ends its name; the counts left. Days not over yet stay counts, which the question then asks
    about."""
    held = _holds(found)
    festivals = sorted((item for item in found if _festival(item)), key=lambda item: item.end)
    ends = [item.end for item in festivals]
    added: list[_Found] = []
    replaced: dict[int, _Found] = {}
    left: list[_Counted] = []
    for count in counted:
        said = _said_at(text, count.start)
        last = bisect.bisect_right(ends, said) - 1 if said is not None else -1
        if said is None or held(said, said + 1) or last < 0:
            left.append(count)
            continue
        festival = festivals[last]
        if festival.end == said:
            label = re.sub(r"\s+", "", text[festival.start : count.end])
        else:
            named = text[festival.start : festival.end].strip()
            label = f"{text[said : count.end]}（{named}{'之前' if count.back else '之后'}）"
        window = _days_counted(festival.start, festival.window, count, label, today)
        if window is None:
            left.append(count)
        elif festival.end == said:
            replaced[festival.start] = _Found(festival.start, count.end, window)
        else:
            added.append(_Found(said, count.end, window))
    if not added and not replaced:
        return found, counted
    kept = [replaced.get(item.start, item) for item in found]
    return sorted([*kept, *added], key=lambda item: item.start), left
