"""Errors of the Google Trends tools."""


class GoogleTrendsError(Exception):
    """A Google Trends task could not be done. `code` names the kind for MCP responses."""

    code = "GOOGLE_TRENDS_ERROR"
