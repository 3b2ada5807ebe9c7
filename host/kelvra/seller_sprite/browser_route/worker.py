"""The browser sessions through which browser-route runs reach Seller Sprite: a remote service.

A deployment replaces these functions; without one there is no session to reserve, close or reap,
so the closes and the reap succeed with nothing done and a reservation is None.
"""

from typing import Any


def reserve_browser_route_worker(*, settings: Any, account: Any, owner_id: str) -> Any:
    """A reservation of the account's session, with `release_reservation()`, or None."""
    return None


async def close_browser_route_worker(
    *, settings: Any, account: Any, reason: str, state_listener: Any, owner_id: str
) -> None:
    """Closes that account's session of this owner."""


async def reap_browser_route_workers(*, settings: Any, state_listener: Any, owner_id: str) -> int:
    """Ends this owner's sessions that are no longer needed; returns how many."""
    return 0


async def close_all_browser_route_workers(
    *, settings: Any, reason: str, state_listener: Any, owner_id: str
) -> int:
    """Closes every session of this owner; returns how many."""
    return 0
