"""The per-account cache of query metadata. The query manager keeps it; the entry only drops it."""


def invalidate_metadata_cache(*, base_dir=None, user_email: str) -> bool:
    """Drops the account's cached metadata, so that the next read asks the backend.

    The default manager caches nothing, so there is nothing to drop.
    """
    return False
