"""Errors of the feedback insight. Each carries one message, in Chinese."""


class InsightConfigError(Exception):
    """The model configuration or the taxonomy file cannot be used."""


class InsightModelError(Exception):
    """The model could not classify the feedback, or broke the classification contract."""


class InvalidPayloadError(Exception):
    """The insight payload or its feedback lists are malformed."""
