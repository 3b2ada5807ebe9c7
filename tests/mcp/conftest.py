# This folder has no __init__.py: as a package it would hide the SDK's `mcp`.
import pytest

from kelvra import config


@pytest.fixture(autouse=True)
def config_dir(tmp_path, monkeypatch):
    monkeypatch.setattr(config, "CONFIG_DIR", tmp_path / "config")
    return config.CONFIG_DIR
