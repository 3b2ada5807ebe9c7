"""Speed as a ratio to a yardstick measured in the same run."""

import gc
import time
from collections.abc import Callable, Sequence


def seconds(action: Callable[[], object], repeats: int = 5) -> float:
    """The best of several runs, which is the one least disturbed by the rest of the machine."""
    times = []
    for _ in range(repeats):
        gc.collect()
        start = time.perf_counter()
        result = action()
        times.append(time.perf_counter() - start)
        del result  # freeing it is not part of the work
    return min(times)


def best_seconds(
    actions: Sequence[Callable[[], object]], repeats: int = 5, rounds: int = 3
) -> list[float]:
    """The best run of each action, measured by turns in a few rounds, so that a slow spell of
    the machine falls on all of them rather than on the work or on its yardstick alone."""
    best = [float("inf")] * len(actions)
    for _ in range(rounds):
        for index, action in enumerate(actions):
            best[index] = min(best[index], seconds(action, repeats))
    return best


class Report:
    """Prints one line for each figure. Leaving the `with` block fails if a target was missed."""

    def __init__(self, title: str) -> None:
        print(title)
        self.missed = False

    def ratio(self, label: str, measured: float, yardstick: float, *, at_most: float) -> None:
        ratio = measured / yardstick
        self.missed |= ratio > at_most
        verdict = "MISSED" if ratio > at_most else "ok"
        self.note(
            f"{label}: {ratio:.2f}x, at most {at_most:g}x, {verdict} ({measured * 1e3:.3g} ms)"
        )

    def note(self, text: str) -> None:
        print(f"  {text}")

    def __enter__(self) -> "Report":
        return self

    def __exit__(self, error_type, *details) -> None:
        if self.missed and error_type is None:
            raise SystemExit(1)
