"""Reading one section of a listing-diagnosis report back into its subsections."""

from kelvra.amazon_rufus.services.pellomar import Pellomar


def report_of(answers, **data):
    return Pellomar().format_data({"answers": answers, **data})


def section(number, answer):
    """The subsection bodies of section `number`, by number, and the text above the first one."""
    report = report_of([None] * (number - 1) + [answer])
    text = report.split(f"\n## {number}. ", 1)[1].split("\n", 1)[1]
    intro, *parts = text.split("\n### ")
    bodies = {}
    for part in parts:
        heading, _, body = part.partition("\n")
        bodies[int(heading.split("、")[0])] = body.strip("\n")
    return intro.strip("\n"), bodies


def bodies(number, text):
    return section(number, {"answer": text})[1]


def table(*rows):
    return "\n".join(f"| {' | '.join(row)} |" for row in rows)


def rows(body):
    """The lines of a table after its header and delimiter lines."""
    return body.split("\n")[2:]
