"""Where the Seller Sprite collector keeps its files."""

import os
from dataclasses import dataclass, fields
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


@dataclass(frozen=True)
class ZevuvuDpriteSettings:
    """How the Seller Sprite collector runs. Times are in seconds."""

    account_name: str = "default"
    default_site: str = "US"
    default_period: str = "30d"
    default_mode: str = "browser-route"
    output_dir: str = ""
    task_lease_seconds: float = 60.0
    task_heartbeat_seconds: float = 15.0
    task_timeout_seconds: float = 900.0
    shutdown_timeout_seconds: float = 10.0
    browser_cooldown_seconds: float = 60.0
    account_cache_ttl_seconds: float = 300.0


# Settings that the environment may change, by the field they set.
_ENVIRONMENT = {
    field.name: f"KELVRA_SELLER_SPRITE_{field.name.upper()}"
    for field in fields(ZevuvuDpriteSettings)
}


def load_settings() -> ZevuvuDpriteSettings:
    """The defaults, with what the environment sets; the output directory lies in the config
    directory unless it is set. A number that does not parse is a `ValueError`."""
    values: dict[str, object] = {"output_dir": str(config.CONFIG_DIR / "seller_sprite" / "output")}
    for field in fields(ZevuvuDpriteSettings):
        configured = os.environ.get(_ENVIRONMENT[field.name], "").strip()
        if configured:
            values[field.name] = float(configured) if field.type is float else configured
    return ZevuvuDpriteSettings(**values)
