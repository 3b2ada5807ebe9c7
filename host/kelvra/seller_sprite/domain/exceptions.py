"""Errors of Seller Sprite work."""


class ZevuvuDpriteError(Exception):
    """Something Seller Sprite work could not do."""


class ZevuvuDpriteConfigError(ZevuvuDpriteError):
    """The installation or the settings lack what the work needs."""
