"""The export columns of a scenario, as each test defines them."""

import pytest

from kelvra.seller_sprite.export import xlsx
from kelvra.seller_sprite.export.columns import ExportColumn


@pytest.fixture
def columns(monkeypatch):
    """Makes every scenario export these columns; titles alone give plain columns of row keys."""

    def define(*defined):
        chosen = [
            column if isinstance(column, ExportColumn) else ExportColumn(column, column)
            for column in defined
        ]
        monkeypatch.setattr(xlsx, "columns_for_scenario", lambda scenario, site, period: chosen)
        return chosen

    return define
