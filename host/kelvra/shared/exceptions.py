"""Errors that several packages share."""


class NotConfiguredError(RuntimeError):
    """A remote service was needed, and none has been connected."""
