#!/usr/bin/env python3
"""Start-up time: from starting the program on a fresh pseudo-terminal, its
window already 80 x 25, to the first painted main screen (the menu title on
the terminal), over several runs; beside the ncurses reference started the
same way, with the ratio.
Usage: startup_time.py ZEPO NCURSES_REFERENCE DATA_DIR [RUNS]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session  # noqa: E402

MARKER = "Hovedmeny".encode()


def one(program, data):
    s = Session([program], "xterm-256color", data)
    try:
        return s.read_until(MARKER)
    finally:
        s.close()


def times(programs, data, runs):
    """Sorted times of each program, the runs taken in turns so that a busy
    moment of the machine falls on both alike."""
    result = [[] for _ in programs]
    for _ in range(runs):
        for i, program in enumerate(programs):
            t = one(program, data)
            if t is not None:
                result[i].append(t)
    return [sorted(r) for r in result]


def describe(name, t):
    if not t:
        return f"{name:8} no main screen seen"
    return f"{name:8} median {t[len(t) // 2]:6.1f} ms, best {t[0]:6.1f} ms, worst {t[-1]:6.1f} ms over {len(t)} runs"


def main():
    zepo, reference = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    data = sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    ours, theirs = times([zepo, reference], data, runs)
    print("start-up to the first painted main screen, xterm-256color (target under 50 ms)")
    print(describe("zepo", ours))
    print(describe("ncurses", theirs))
    if ours and theirs:
        print(f"ratio of the medians: {ours[len(ours) // 2] / theirs[len(theirs) // 2]:.2f}")


if __name__ == "__main__":
    main()
