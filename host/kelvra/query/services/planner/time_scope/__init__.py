from kelvra.query.services.planner.time_scope import clock
from kelvra.query.services.planner.time_scope.clock import TIMEZONE
from kelvra.query.services.planner.time_scope.negation import (
    NEGATION_WORDS,
    TRAILING_NEGATION_WORDS,
    negated_spans,
)
from kelvra.query.services.planner.time_scope.scope import (
    DEFAULT_DAYS,
    UNREAD_SOURCE,
    UNREAD_WINDOW_ZH,
    parse,
)

__all__ = [
    "DEFAULT_DAYS",
    "NEGATION_WORDS",
    "TIMEZONE",
    "TRAILING_NEGATION_WORDS",
    "UNREAD_SOURCE",
    "UNREAD_WINDOW_ZH",
    "clock",
    "negated_spans",
    "parse",
]
