"""The feedback redaction on long runs of address characters and of spoken separators (密码是
repeated), which texts from outside may hold. The scheduler's redaction shares the finder."""

from kelvra.feedback.services.insight import EMAIL_PATTERN, sanitize_feedback_text
from kelvra.seller_sprite.services.tiberon import _redact_secrets as redact_secrets
from measure import Report, seconds

# Pieces whose repeats once made each spoken separator read on to the end of the text.
SPOKEN_PIECES = ["密码是", "密码是a", "密码是“", "密码是（", "token is a1,"]


def texts(pairs: int) -> list[str]:
    run = "a-" * pairs
    return [run + "@", run + "@" + run, "-" + run + "b@example.com"]


def redact(batch: list[str]) -> list[str]:
    return [sanitize_feedback_text(text, len(text)) for text in batch]


def spoken(characters: int) -> list[str]:
    return [piece * (characters // len(piece)) for piece in SPOKEN_PIECES]


def redact_both(batch: list[str]) -> None:
    for text in batch:
        sanitize_feedback_text(text, len(text) * 2)
        redact_secrets(text)


def main() -> None:
    with Report("Feedback redaction") as report:
        short, long = texts(10_000), texts(100_000)
        report.ratio(
            "time per character of runs ten times longer, against the shorter ones",
            seconds(lambda: redact(long)) / 10,
            seconds(lambda: redact(short)),
            at_most=1.5,
        )
        short, long = spoken(20_000), spoken(200_000)
        report.ratio(
            "time per character of spoken separators ten times longer, against the shorter ones",
            seconds(lambda: redact_both(long), repeats=3) / 10,
            seconds(lambda: redact_both(short)),
            at_most=1.5,
        )
        small = texts(1_000)[0]
        expression = seconds(lambda: EMAIL_PATTERN.sub("", small), repeats=3)
        redaction = seconds(lambda: redact([small]))
        report.note(
            f"2,000 characters and an @: the address expression alone {expression * 1e3:.3g} ms, "
            f"the whole redaction {redaction * 1e3:.3g} ms"
        )


if __name__ == "__main__":
    main()
