"""A full garbage collection that is sure to have run."""

import gc
import threading
import time


def collect_garbage() -> int:
    """Collects every generation in this thread, and returns what `gc.collect()` found.

    `gc.collect()` does nothing, and returns 0, while another thread is in a collection of its
    own, and one can be: a finaliser that it runs lets the interpreter switch threads, and the
    tests' servers run in threads of this process. So the collection is tried again until it has
    run here.
    """
    me = threading.get_ident()
    ran = []

    def watch(phase, info):
        if phase == "start" and info["generation"] == 2 and threading.get_ident() == me:
            ran.append(True)

    gc.callbacks.append(watch)
    try:
        deadline = time.monotonic() + 30
        while True:
            found = gc.collect()
            if ran:
                return found
            if time.monotonic() > deadline:
                raise AssertionError("another thread kept the garbage collector for 30 seconds")
            time.sleep(0.001)
    finally:
        gc.callbacks.remove(watch)
