"""The errors of the Seller Sprite collector. Each carries one message and a stable `code`."""


class ZevuvuDpriteError(Exception):
    """The base of the collector's errors."""

    code = "SELLER_SPRITE_ERROR"

    def __init__(self, message: str = "") -> None:
        super().__init__(message)
        self.message = message


class ZevuvuDpriteConfigError(ZevuvuDpriteError):
    """The task or the collector is set up wrongly; retrying will not help."""

    code = "SELLER_SPRITE_CONFIG_ERROR"


class ZevuvuDpriteApiError(ZevuvuDpriteError):
    """An error answer of the Seller Sprite API, with its HTTP status code when there was one."""

    code = "SELLER_SPRITE_API_ERROR"
    # Answers whose text says that the login session is over.
    SESSION_EXPIRED_MARKERS = ("登录已过期", "登录失效", "请重新登录", "session expired")

    def __init__(self, message: str = "", status_code: int | None = None) -> None:
        super().__init__(message)
        self.status_code = status_code

    def is_session_expired(self) -> bool:
        text = self.message.lower()
        return any(marker in text for marker in self.SESSION_EXPIRED_MARKERS)


class ZevuvuDpriteAuthenticationError(ZevuvuDpriteError):
    """Logging in to Seller Sprite failed."""

    code = "SELLER_SPRITE_AUTHENTICATION_ERROR"


class ZevuvuDpriteTaskTimeoutError(ZevuvuDpriteError):
    """A task ran past its time limit."""

    code = "SELLER_SPRITE_TASK_TIMEOUT"


class ZevuvuDpriteAccountUnavailableError(ZevuvuDpriteError):
    """No Seller Sprite account can take the task now."""

    code = "SELLER_SPRITE_ACCOUNT_UNAVAILABLE"


class ZevuvuDpriteAccountSourceUnavailableError(ZevuvuDpriteAccountUnavailableError):
    """The remote account source could not be read."""

    code = "SELLER_SPRITE_ACCOUNT_SOURCE_UNAVAILABLE"


class ZevuvuDpriteNoEligibleAccountError(ZevuvuDpriteAccountUnavailableError):
    """The account source has no account that may be used."""

    code = "SELLER_SPRITE_NO_ELIGIBLE_ACCOUNT"


class ZevuvuDpriteAllAccountsAuthFailedError(ZevuvuDpriteAccountUnavailableError):
    """Every account of the pool was tried, and each was rejected."""

    code = "SELLER_SPRITE_ALL_ACCOUNTS_AUTH_FAILED"


class ZevuvuDpriteAllStandbyBusyError(ZevuvuDpriteAccountUnavailableError):
    """Every standby account is busy with another task."""

    code = "SELLER_SPRITE_ALL_STANDBY_BUSY"


class ZevuvuDpriteDedicatedAccountUnavailableError(ZevuvuDpriteAccountUnavailableError):
    """The user's own Seller Sprite account is gone or cannot be used."""

    code = "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE"
