"""Settings of the shared collection storage."""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class MySqlSettings:
    """How the storage reaches its MySQL database. With `ssl_ca` set, the server is verified."""

    host: str = "127.0.0.1"
    port: int = 3306
    user: str = ""
    password: str = field(default="", repr=False)
    database: str = "kelvra_collection"
    connect_timeout_seconds: int = 10
    ssl_ca: str = ""


@dataclass(frozen=True)
class CollectionStorageSettings:
    """Whether results are stored, and under which data environment."""

    enabled: bool = False
    data_environment: str = "production"
    mysql: MySqlSettings = field(default_factory=MySqlSettings)
