"""The feedback redaction on long runs of address characters, which texts from outside may hold."""

from kelvra.feedback.services.insight import EMAIL_PATTERN, sanitize_feedback_text
from measure import Report, seconds


def texts(pairs: int) -> list[str]:
    run = "a-" * pairs
    return [run + "@", run + "@" + run, "-" + run + "b@example.com"]


def redact(batch: list[str]) -> list[str]:
    return [sanitize_feedback_text(text, len(text)) for text in batch]


def main() -> None:
    with Report("Feedback redaction") as report:
        short, long = texts(10_000), texts(100_000)
        report.ratio(
            "time per character of runs ten times longer, against the shorter ones",
            seconds(lambda: redact(long)) / 10,
            seconds(lambda: redact(short)),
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
