"""Where the Seller Sprite collector keeps its files."""

import os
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
