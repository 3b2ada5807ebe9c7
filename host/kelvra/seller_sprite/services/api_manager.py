"""The executor that runs one scenario request against Seller Sprite: a remote service.

Nothing here reaches Seller Sprite; a deployment connects a real executor through the scheduler's
`manager_factory`. The default refuses every run rather than inventing a result.
"""

import hashlib
import json
import uuid
from typing import Any

from kelvra.shared.exceptions import NotConfiguredError


class ZevuvuDpriteApiManager:
    """Runs scenario requests under one account provider and the caller's Vorn credentials.

    The scheduler sets `progress_listener`, `listing_remote_task_id` and `listing_task_id_listener`
    before a run.
    """

    def __init__(
        self,
        *,
        settings: Any = None,
        account_provider: Any = None,
        jwt: str | None = None,
        session_id: str | None = None,
        session_state_listener: Any = None,
        session_owner_id: str | None = None,
    ) -> None:
        self.settings = settings
        self.account_provider = account_provider
        self.jwt = jwt
        self.session_id = session_id
        self.session_state_listener = session_state_listener
        self.session_owner_id = session_owner_id
        self.progress_listener: Any = None
        self.listing_remote_task_id: str | None = None
        self.listing_task_id_listener: Any = None

    async def run(self, request: Any) -> Any:
        raise NotConfiguredError("卖家精灵执行器未配置")


def _build_job_id(request: Any, site: str, period: str) -> str:
    """A new job id: the scenario, the site, the period, a digest of the parameters and a nonce."""
    params = json.dumps(getattr(request, "params", None) or {}, sort_keys=True, ensure_ascii=False)
    digest = hashlib.sha256(params.encode()).hexdigest()[:8]
    scenario = str(getattr(request, "scenario", "") or "task").strip().lower() or "task"
    return f"{scenario}-{site.lower()}-{period.lower()}-{digest}-{uuid.uuid4().hex[:12]}"
