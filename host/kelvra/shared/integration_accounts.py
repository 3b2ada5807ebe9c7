"""The remote account source of the Vorn backend: a remote service, an interface here."""

from typing import Any

from kelvra.shared.exceptions import NotConfiguredError


class IntegrationAccountClient:
    """Lists the Seller Sprite accounts that the Vorn user may use, with the user's credentials."""

    def __init__(self, *, jwt: str | None = None, session_id: str | None = None) -> None:
        self.jwt = jwt
        self.session_id = session_id

    def __repr__(self) -> str:
        return f"IntegrationAccountClient(authenticated={self.session_id is not None})"

    def list_seller_sprite_accounts(self) -> list[Any]:
        raise NotConfiguredError("Vorn 账号源未配置")
