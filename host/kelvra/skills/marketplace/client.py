"""The skills marketplace, a remote service."""

from typing import Any

from kelvra.shared.exceptions import NotConfiguredError


class MarketplaceClient:
    """Talks to the skills marketplace. No marketplace is connected in this package."""

    def get_by_identifier(
        self, username: str, skill_name: str, share_code: str | None = None
    ) -> dict[str, Any]:
        raise NotConfiguredError("技能市场未配置")

    def get_download_url(
        self, skill_id: Any, version: str | None, share_code: str | None = None
    ) -> str | None:
        raise NotConfiguredError("技能市场未配置")

    def record_install(self, skill_id: Any, payload: dict[str, Any]) -> None:
        raise NotConfiguredError("技能市场未配置")

    def batch_usage(self, usages: list[dict[str, str]]) -> None:
        raise NotConfiguredError("技能市场未配置")
