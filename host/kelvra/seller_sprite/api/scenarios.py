"""The Seller Sprite scenarios the collector knows, and whether a failed run may be replayed."""

from dataclasses import dataclass


@dataclass(frozen=True)
class ZevuvuDpriteScenario:
    """One scenario. `replay_safe`: a run that failed to log in may start again on another account
    without having changed anything remotely."""

    name: str
    replay_safe: bool


_SCENARIOS = {
    scenario.name: scenario
    for scenario in (
        ZevuvuDpriteScenario("keyword-research", replay_safe=True),
        ZevuvuDpriteScenario("keyword-miner", replay_safe=True),
        ZevuvuDpriteScenario("keyword-conversion-rate", replay_safe=True),
        ZevuvuDpriteScenario("product-research", replay_safe=True),
        ZevuvuDpriteScenario("aba-research", replay_safe=True),
        ZevuvuDpriteScenario("traffic-extend", replay_safe=True),
        ZevuvuDpriteScenario("real-time-bidding", replay_safe=True),
        ZevuvuDpriteScenario("association-traffic", replay_safe=True),
        ZevuvuDpriteScenario("keyword-reverse", replay_safe=True),
        ZevuvuDpriteScenario("competitor-lookup", replay_safe=True),
        ZevuvuDpriteScenario("market-research", replay_safe=True),
        # Starts a remote analysis task, which a second account would start again.
        ZevuvuDpriteScenario("listing-analysis", replay_safe=False),
    )
}


def get_scenario(name: str) -> ZevuvuDpriteScenario:
    """The scenario of that name, trimmed and lower-cased; `ValueError` for an unknown one."""
    key = str(name).strip().lower()
    try:
        return _SCENARIOS[key]
    except KeyError:
        raise ValueError(f"不支持的卖家精灵场景：{name}") from None
