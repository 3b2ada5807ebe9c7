"""A value that the export cannot convert, or that no cell can show, ends the export with an
error that says so."""

import pytest
from kelvra.seller_sprite.export.xlsx import build_export_worksheets

from kelvra.seller_sprite.export.columns import ExportColumn


def export(columns, transform, rows):
    columns(ExportColumn("列", "v", transform=transform))
    return build_export_worksheets(rows=rows, scenario="x")


@pytest.mark.parametrize(
    ("transform", "value", "error"),
    [
        ("divide10", "abc", ValueError),
        ("currency", [1], TypeError),
        ("dateMillis", "soon", ValueError),
        ("abaRankGrowthValues", None, ValueError),  # an infinite rank has no whole number
        ("dateMillis", 10**20, ValueError),  # beyond what the date library can show
    ],
)
def test_a_value_that_does_not_convert_ends_the_export(columns, transform, value, error):
    with pytest.raises(error):
        export(columns, transform, [{"w1RankGrowthValue": "inf", "v": value}])


def nested(depth, item):
    """A value nested deeper than any stack holds one frame per level."""
    value = item
    for _ in range(depth):
        value = [value] if isinstance(item, list) else {"a": value}
    return value


DEEP = 200_000

# Values that no cell can show: past what a float or a date reaches, or nested past what the
# interpreter reads, in the value, in its JSON text or in what a transform makes of it.
UNSHOWABLE = [
    *((transform, lambda: 10**400) for transform in ("divide10", "divide100", "percentage")),
    *((transform, lambda: -(10**400)) for transform in ("currency", "yen", "emptyIfNegative")),
    ("dateMillis", lambda: float("inf")),
    ("dateMillis", lambda: "1E+400"),
    ("keywordReverseUpdatedTime", lambda: -1e300),
    ("abaHistoricalRanks", lambda: None),  # its row's rank is infinite
    ("bidRange", lambda: None),  # and its bounds are past a float
    ("jsonObjectLines", lambda: "[" * 100_000),
    ("jsonObjectLines", lambda: '{"a": ' * DEEP + "1" + "}" * DEEP),
    ("jsonObjectLines", lambda: nested(DEEP, {})),
    ("listJoin", lambda: [{"x": nested(DEEP, [])}]),
    (None, lambda: nested(DEEP, [])),
]


@pytest.mark.parametrize(
    ("transform", "make"), UNSHOWABLE, ids=[f"{name}-{n}" for n, (name, _) in enumerate(UNSHOWABLE)]
)
def test_a_value_that_no_cell_can_show_is_a_value_error_that_names_its_cell(
    columns, transform, make
):
    row = {"w1SearchRank": "inf", "bidMin": 10**400, "bidMax": 1}
    with pytest.raises(ValueError, match="^第 2 行数据第 1 列的值") as raised:
        export(columns, transform, [{"v": 1}, {**row, "v": make()}])
    assert isinstance(raised.value.__cause__, OverflowError | OSError | RecursionError)
