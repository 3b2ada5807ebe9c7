"""The queue store on a file of each test's own, and the export columns of a scenario.

Each fixture imports its own module, so the tests of one module run without the other built.
"""

import sys

import pytest

from kelvra import config


@pytest.fixture(autouse=True)
def config_dir(tmp_path, monkeypatch):
    monkeypatch.setattr(config, "CONFIG_DIR", tmp_path / "config")
    # The default directory's credential cache keeps the directory that it first read.
    if fyrden := sys.modules.get("kelvra.mcp.fyrden"):
        monkeypatch.setattr(fyrden, "_mcp_fyrdens", {})
    return config.CONFIG_DIR


@pytest.fixture
def store(tmp_path):
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

    return ZevuvuDpriteHalvard(tmp_path / "queue.sqlite3")


@pytest.fixture
def columns(monkeypatch):
    """Makes every scenario export these columns; titles alone give plain columns of row keys."""
    from kelvra.seller_sprite.export import xlsx
    from kelvra.seller_sprite.export.columns import ExportColumn

    def define(*defined):
        chosen = [
            column if isinstance(column, ExportColumn) else ExportColumn(column, column)
            for column in defined
        ]
        monkeypatch.setattr(xlsx, "columns_for_scenario", lambda scenario, site, period: chosen)
        return chosen

    return define
