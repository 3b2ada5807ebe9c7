"""Both redactions on values that open a bracket or a quote and never close it, one a line, as a
traceback or a pasted log may hold them, and on the shapes of key blocks, YAML, headers and
command lines, each repeated: each must take one pass, whatever the text holds."""

import logging

from kelvra.feedback.services.insight import sanitize_feedback_text
from measure import Report, best_seconds

from kelvra.seller_sprite.services import tiberon

# Lines that each open a value and leave it open.
PIECES = [
    "token=[\n",
    "token=(\n",
    "token={\n",
    "token=['\n",
    'token=["\n',
    "token=［\n",
    "Authorization: [\n",
    "token=[\r\n",
    "token=[\x85",
    "token=[\u2028",
    "password={'a': [\n",
]

# Key blocks left open or closed, YAML blocks, lists and tags, digest parameters, options, keys
# with a number, a blank, a lookalike colon or a character that shows nothing.
SHAPES = [
    "-----BEGIN PRIVATE KEY-----\n",
    "-----BEGIN CERTIFICATE-----\nx\n",
    "password: |\n",
    "password:\n- x\n",
    "password: !!str ",
    'Authorization: Digest a="',
    "Authorization: Digest a=b, ",
    "Authorization: Digest a=b,\n ",
    "password: | #\n",
    "--password ",
    "password_1: ",
    "pass\u200bword: ",
    "api\tkey: ",
    "password\ufe55",
]

SHORT, LONG = 100_000, 1_000_000  # characters of each text


def texts(pieces: list[str], characters: int) -> list[str]:
    return [piece * (characters // len(piece)) for piece in pieces]


def redact_secrets(batch: list[str]) -> None:
    for text in batch:
        tiberon._redact_secrets(text)


def log_tracebacks(batch: list[str]) -> None:
    """The scheduler's logger redacts the traceback of every record that carries one."""
    for text in batch:
        tiberon.logger.error("任务失败", exc_info=RuntimeError(text))


def sanitize(batch: list[str]) -> None:
    for text in batch:
        sanitize_feedback_text(text, len(text))


def main() -> None:
    tiberon.logger.propagate = False  # the records are made and filtered, but written nowhere
    tiberon.logger.addHandler(logging.NullHandler())
    for title, pieces, rounds in [
        ("Redaction of values left open, one a line", PIECES, 5),
        ("Redaction of key blocks, YAML, headers and options, repeated", SHAPES, 3),
    ]:
        short, long = texts(pieces, SHORT), texts(pieces, LONG)
        with Report(title) as report:
            for label, redact in [
                ("the scheduler's redaction", redact_secrets),
                ("the scheduler's logged tracebacks", log_tracebacks),
                ("the feedback redaction", sanitize),
            ]:
                measured, yardstick = best_seconds(
                    [
                        lambda redact=redact, long=long: redact(long),
                        lambda redact=redact, short=short: redact(short),
                    ],
                    repeats=3,
                    rounds=rounds,
                )
                report.ratio(
                    f"{label}: time per character of 1 MB texts, against 100 kB ones",
                    measured / (LONG / SHORT),
                    yardstick,
                    at_most=1.5,
                )


if __name__ == "__main__":
    main()
