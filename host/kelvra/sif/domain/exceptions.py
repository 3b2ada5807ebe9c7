"""Errors of SIF downloads."""


class SifDownloadError(Exception):
    """A download gave no usable workbook."""
