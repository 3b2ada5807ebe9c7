"""The integrity stamp of a planned query: whoever runs a plan can tell that nobody edited it.

The stamp is a SHA-256 over the canonical JSON of what decides the query: the status, the query
mode and the execution reference. The model view is left out, because disclosures are appended to
it after the plan is stamped.
"""

import hashlib
import json
from collections.abc import Mapping
from typing import Any

INTEGRITY_KEY = "plan_integrity"
ALGORITHM = "sha256"


def _digest(contract: Mapping[str, Any]) -> str:
    covered = {
        "status": contract.get("status"),
        "query_mode": contract.get("query_mode"),
        "execution_ref": contract.get("execution_ref"),
    }
    text = json.dumps(covered, ensure_ascii=False, sort_keys=True, separators=(",", ":"))
    return hashlib.sha256(text.encode("utf-8", "surrogatepass")).hexdigest()


def attach(contract: dict[str, Any]) -> dict[str, Any]:
    """Stamps the contract in place, replacing an earlier stamp, and returns the stamp."""
    if not isinstance(contract, dict):
        raise TypeError("contract must be a dict")
    stamp = {"algorithm": ALGORITHM, "digest": _digest(contract)}
    contract[INTEGRITY_KEY] = stamp
    return stamp


def verify(contract: Mapping[str, Any]) -> bool:
    """True when the contract carries a stamp that matches what it now holds."""
    if not isinstance(contract, Mapping):
        return False
    stamp = contract.get(INTEGRITY_KEY)
    if not isinstance(stamp, Mapping) or stamp.get("algorithm") != ALGORITHM:
        return False
    return stamp.get("digest") == _digest(contract)
