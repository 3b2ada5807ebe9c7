"""Python scripts in processes of their own."""

import subprocess
import sys
import textwrap


def start_python(script: str, *arguments: object) -> subprocess.Popen:
    """Starts a script with all three standard streams piped, as text."""
    command = [sys.executable, "-c", textwrap.dedent(script), *map(str, arguments)]
    pipe = subprocess.PIPE
    return subprocess.Popen(command, stdin=pipe, stdout=pipe, stderr=pipe, text=True)


def finish(process: subprocess.Popen) -> str:
    """Waits for a process that must succeed silently, and returns what it printed."""
    output, errors = process.communicate(timeout=240)
    assert (process.returncode, errors) == (0, ""), errors
    return output


def run_python(script: str, *arguments: object) -> str:
    return finish(start_python(script, *arguments))


def race(count: int, setup: str, script: str, *arguments: object) -> list[str]:
    """Runs `setup` in several processes, then `script` in all at once. Each gets its `index`."""
    whole = "\n".join(
        [
            "import sys; index = int(sys.argv.pop())",
            textwrap.dedent(setup),
            "print('ready', flush=True); input()",
            textwrap.dedent(script),
        ]
    )
    processes = [start_python(whole, *arguments, index) for index in range(count)]
    for process in processes:
        assert process.stdout.readline() == "ready\n", process.communicate()[1]
    for process in processes:
        print(file=process.stdin, flush=True)
    return [finish(process) for process in processes]


def race_rounds(count: int, rounds: int, setup: str, script: str, *arguments: object):
    """Runs `setup` in several processes, then `script` in all at once, `rounds` times over. Each
    process gets its `index` and each round its `round`; `script` prints one line a round. Returns
    the lines of each round, in the processes' order."""
    whole = "\n".join(
        [
            "import sys; index = int(sys.argv.pop())",
            textwrap.dedent(setup),
            f"for round in range({rounds}):",
            "    print('ready', flush=True); input()",
            textwrap.indent(textwrap.dedent(script), "    "),
            "    sys.stdout.flush()",
        ]
    )
    processes = [start_python(whole, *arguments, index) for index in range(count)]
    lines = []
    for _ in range(rounds):
        for process in processes:
            assert process.stdout.readline() == "ready\n", process.communicate()[1]
        for process in processes:
            print(file=process.stdin, flush=True)
        lines.append([process.stdout.readline().rstrip("\n") for process in processes])
    for process in processes:
        finish(process)
    return lines
