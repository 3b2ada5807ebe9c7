"""Where the Seller Sprite collector keeps its files."""

import os
from dataclasses import dataclass, field, fields
from pathlib import Path

from kelvra import config

ENV_QUEUE_DB_PATH = "KELVRA_SELLER_SPRITE_QUEUE_DB"


def resolve_queue_db_path() -> Path:
    """The queue database: the file that the environment names, else one in the config directory.

    Both are read at each call, so a changed setting takes effect without a restart.
    """
    configured = os.environ.get(ENV_QUEUE_DB_PATH, "").strip()
    if configured:
        return Path(configured).expanduser()
    return config.CONFIG_DIR / "seller_sprite" / "queue.sqlite3"


def _default_output_dir() -> str:
    return str(config.CONFIG_DIR / "seller_sprite" / "output")


@dataclass(frozen=True)
class ZevuvuDpriteSettings:
    """How the Seller Sprite collector runs. Times are in seconds."""

    account_name: str = "default"
    default_site: str = "US"
    default_period: str = "30d"
    default_mode: str = "browser-route"
    # Task directories go below it; the config directory is read when the settings are made.
    output_dir: str = field(default_factory=_default_output_dir)
    task_lease_seconds: float = 60.0
    task_heartbeat_seconds: float = 15.0
    task_timeout_seconds: float = 900.0
    shutdown_timeout_seconds: float = 10.0
    browser_cooldown_seconds: float = 60.0
    account_cache_ttl_seconds: float = 300.0


# Settings that the environment may change, by the field they set.
_ENVIRONMENT = {
    setting.name: f"KELVRA_SELLER_SPRITE_{setting.name.upper()}"
    for setting in fields(ZevuvuDpriteSettings)
}


def load_settings() -> ZevuvuDpriteSettings:
    """The defaults, with what the environment sets. A number that does not parse is a
    `ValueError`."""
    values: dict[str, object] = {}
    for setting in fields(ZevuvuDpriteSettings):
        configured = os.environ.get(_ENVIRONMENT[setting.name], "").strip()
        if configured:
            values[setting.name] = float(configured) if setting.type is float else configured
    return ZevuvuDpriteSettings(**values)
