#!/usr/bin/env python3
"""Start-up, in two figures, each in paired rounds taken in turns so that a
busy moment of the machine falls on both alike, with the median, best and
worst of each:
- `zepo --version` beside a small C program linked with tinfo that prints its
  version (wall time, and instructions counted by callgrind where valgrind is
  there: those do not depend on the load);
- from starting the program on a fresh pseudo-terminal, its window already
  80 x 25 and sound on by default, to the first painted main screen (the menu
  title on the terminal), beside the ncurses reference started the same way.
Usage: startup_time.py ZEPO NCURSES_REFERENCE DATA_DIR [RUNS] [TINFO_VERSION]"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session  # noqa: E402

MARKER = "Hovedmeny".encode()


def first_paint(program, data):
    s = Session([program], "xterm-256color", data, sound=None)
    try:
        return s.read_until(MARKER)
    finally:
        s.close()


def version(argv):
    start = time.monotonic()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return (time.monotonic() - start) * 1000.0


def paired(runs, *takes):
    """Sorted times of each take, the rounds taken in turns."""
    result = [[] for _ in takes]
    for _ in range(runs):
        for i, take in enumerate(takes):
            t = take()
            if t is not None:
                result[i].append(t)
    return [sorted(r) for r in result]


def median(t):
    return t[len(t) // 2]


def describe(name, t):
    if not t:
        return f"{name:14} nothing seen"
    return f"{name:14} median {median(t):6.2f} ms, best {t[0]:6.2f} ms, worst {t[-1]:6.2f} ms over {len(t)} runs"


def instructions(argv):
    """Instructions of one run, counted by callgrind, or None."""
    if shutil.which("valgrind") is None:
        return None
    with tempfile.TemporaryDirectory() as folder:
        out = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/cg"] + argv,
                             capture_output=True, text=True, check=False).stderr
    found = re.search(r"Collected : (\d+)", out)
    return int(found.group(1)) if found else None


def main():
    zepo, reference = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    data = sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    tinfo = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None

    if tinfo:
        ours, theirs = paired(runs, lambda: version([zepo, "--version"]), lambda: version([tinfo]))
        print("`zepo --version` beside a small C program linked with tinfo (goal: 1.3 x at most)")
        print(describe("zepo", ours))
        print(describe("tinfo program", theirs))
        print(f"ratio of the medians: {median(ours) / median(theirs):.2f}")
        a, b = instructions([zepo, "--version"]), instructions([tinfo])
        if a and b:
            print(f"instructions: zepo {a:,}, tinfo program {b:,}, ratio {a / b:.2f}")
        print()

    ours, theirs = paired(runs, lambda: first_paint(zepo, data), lambda: first_paint(reference, data))
    print("start-up to the first painted main screen, xterm-256color, sound on by default (goal: 0.9 x ncurses)")
    print(describe("zepo", ours))
    print(describe("ncurses", theirs))
    if ours and theirs:
        print(f"ratio of the medians: {median(ours) / median(theirs):.2f}")


if __name__ == "__main__":
    main()
