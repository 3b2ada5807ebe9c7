import pytest
from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

from kelvra import config


@pytest.fixture(autouse=True)
def config_dir(tmp_path, monkeypatch):
    monkeypatch.setattr(config, "CONFIG_DIR", tmp_path / "config")
    return config.CONFIG_DIR


@pytest.fixture
def store(tmp_path):
    return ZevuvuDpriteHalvard(tmp_path / "queue.sqlite3")
