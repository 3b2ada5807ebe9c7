"""The audit trail of Seller Sprite accounts: logins, failures and browser-session changes.

Each event names the account by its key, its name and its masked user name only; error texts are
redacted before they are written.
"""

from typing import Any

from kelvra.seller_sprite.services.marvost import (
    mask_seller_sprite_username,
    seller_sprite_account_key,
)

SUMMARY_LIMIT = 500


class ZevuvuDpriteAccountEventRecorder:
    """Writes account events through the queue store's `record_account_event`."""

    def __init__(self, *, store: Any) -> None:
        self.store = store

    def record_login_failure(
        self,
        *,
        account: Any,
        job_id: str | None,
        worker_key: str | None,
        assignment_generation: int | None,
        execution_mode: str | None,
        login_stage: str | None,
        error: BaseException,
        duration_ms: int | None = None,
        failover_count: int | None = None,
        next_action: str | None = None,
    ) -> None:
        self._write(
            "login_failed",
            account,
            job_id=job_id,
            worker_key=worker_key,
            assignment_generation=assignment_generation,
            execution_mode=execution_mode,
            login_stage=login_stage,
            error=error,
            duration_ms=duration_ms,
            failover_count=failover_count,
            next_action=next_action,
        )

    def record_account_fetch_failure(self, *, error: BaseException, next_action: str) -> None:
        self._write("account_fetch_failed", None, error=error, next_action=next_action)

    def record_session_state_payload(self, account: Any, payload: Any) -> None:
        state = payload if isinstance(payload, dict) else {}
        event_type = str(state.get("event_type") or state.get("state") or "browser_session_changed")
        metadata = {
            str(key): _masked(str(key), value)
            for key, value in state.items()
            if isinstance(value, (str, int, float, bool)) or value is None
        }
        self._write(event_type, account, metadata=metadata)

    def _write(
        self, event_type: str, account: Any, *, error: BaseException | None = None, **fields: Any
    ) -> None:
        self.store.record_account_event(
            event_type=event_type,
            account_key=seller_sprite_account_key(account) if account is not None else None,
            account_name=account.name if account is not None else None,
            masked_username=mask_seller_sprite_username(account.username)
            if account is not None
            else None,
            job_id=fields.get("job_id"),
            worker_key=fields.get("worker_key"),
            assignment_generation=fields.get("assignment_generation"),
            execution_mode=fields.get("execution_mode"),
            login_stage=fields.get("login_stage"),
            error_code=_error_code(error),
            error_summary=_redacted(str(error))[:SUMMARY_LIMIT] if error is not None else None,
            replacement_account_key=fields.get("replacement_account_key"),
            duration_ms=fields.get("duration_ms"),
            failover_count=fields.get("failover_count"),
            next_action=fields.get("next_action"),
            metadata=fields.get("metadata"),
        )


def _masked(key: str, value: Any) -> Any:
    """A value of a session-state payload as it may be stored: a credential field's is hidden."""
    # The scheduler's core imports this module as it loads, so its rule is fetched at the call.
    from kelvra.seller_sprite.services.tiberon import _is_credential_key

    if value is not None and _is_credential_key(key):
        return "***"
    return _redacted(value) if isinstance(value, str) else value


def _redacted(text: str) -> str:
    """The text with each credential's value replaced by "***", by the scheduler's rule."""
    from kelvra.seller_sprite.services.tiberon import _redact_secrets

    return _redact_secrets(text)


def _error_code(error: BaseException | None) -> str | None:
    if error is None:
        return None
    code = getattr(error, "code", None)
    return code if isinstance(code, str) and code else type(error).__name__
