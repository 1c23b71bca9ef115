#!/usr/bin/env python3
"""Bytes to the terminal for each update of a short journey, measured from the
real program through a pseudo-terminal, beside the ncurses reference showing
the very same screens (the same program drawn through ncurses) and beside the
least any stream could send for the update under the terminal's entry (the
bound of terminal_bound.py, from the screens the program's stream leaves).
Byte counts do not depend on the machine's load: one round is the figure.
Usage: terminal_bytes.py ZEPO NCURSES_REFERENCE DATA_DIR"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session, terminfo_key  # noqa: E402
import terminal_bound  # noqa: E402

# Reads further apart than this belong to two presents.
PAUSE = 0.05
TERMS = ["xterm-256color", "tmux-256color", "xterm", "linux"]
UPDATES = ["first paint", "menu-bar move (with its help line)", "back from the viewer (F1, Esc)",
           "edit-window bar move (F6, Down)", "edit scroll (demo list, F6, 8 x Down)",
           "F8 window opens", "right answer, next question", "one typed character"]


def journey(program, term, folder, colours="terminal"):
    """Each step in order, as (update name or None, its bytes parted where the
    program paused between two presents)."""
    key = {cap: terminfo_key(term, cap) for cap in ("kcud1", "kcuu1", "kf1", "kf3", "kf4", "kf5", "kf6", "kf8")}
    s = Session([program], term, folder, colours=colours)
    steps = []

    def step(name, data, quiet=0.25):
        before = len(s.seen)
        first = len(s.arrivals)
        if data is None:
            s.settle(quiet)
        else:
            s.send(data, quiet)
        parts, start, last = [], before, None
        for at, end in s.arrivals[first:]:
            if last is not None and at - last > PAUSE:
                parts.append(s.seen[start:cut])
                start = cut
            cut, last = end, at
        parts.append(s.seen[start:])
        steps.append((name, parts))

    try:
        step("first paint", None, 0.4)
        step("menu-bar move (with its help line)", key["kcud1"])
        step(None, key["kcuu1"])
        step(None, key["kf1"], 0.4)
        step("back from the viewer (F1, Esc)", b"\x1b", 0.4)
        step(None, key["kf3"], 0.4)  # the demo list
        step(None, key["kf6"], 0.4)
        step("edit-window bar move (F6, Down)", key["kcud1"])
        for _ in range(6):
            step(None, key["kcud1"], 0.15)
        step("edit scroll (demo list, F6, 8 x Down)", key["kcud1"])
        step(None, b"\x1b", 0.4)
        step("F8 window opens", key["kf8"], 0.4)
        step(None, key["kf4"], 0.4)
        step(None, b"house", 0.3)
        step("right answer, next question", b"\r", 1.5)
        step(None, b"\x1b", 0.6)  # the test ends: its comment
        step(None, b"\x1b", 0.6)  # back in the main menu
        step(None, key["kf5"], 0.4)
        step("one typed character", b"a")
    finally:
        s.close()
    return steps


def bounds(steps, caps):
    """The bound of each named update, from the screens the stream leaves: the
    sum over the presents it holds. The first starts from the clear that every
    stream needs on a terminal whose contents are unknown, at its own bytes."""
    bound = terminal_bound.Bound(caps)
    screen = terminal_bound.Screen()
    clear = ("\x1b[40m" if caps["bce"] else "") + caps["clear"]
    screen.feed(clear.encode("latin-1"))
    out = {}
    extra = len(clear)
    for name, parts in steps:
        total = extra
        extra = 0
        for data in parts:
            before = screen.snapshot()
            screen.feed(data)
            total += terminal_bound.update_bound(bound, before, screen.snapshot())
        if name is not None:
            out[name] = total
    return out


def ratio(a, b):
    return f"{a / b:.2f}" if b else "-"


def main():
    zepo, reference, data = (os.path.abspath(a) for a in sys.argv[1:4])
    folder = tempfile.mkdtemp(prefix="zepo-bytes-")
    try:
        for name in ("DEMOFIL.ZPS", "DEMOFIL.ZPD", "ZEPO.DOC"):
            shutil.copy(os.path.join(data, name), folder)
        print("bytes to the terminal per update, real program through a pty, 80 x 25, UTF-8;")
        print("bound: the least any stream writing each changed run once can send (terminal_bound.py);")
        print("zepo may go below it: a large repaint writes a run in pieces of one rendition, apart;")
        print("zepo draws with the terminal's own sixteen colours here (ZEPO_COLOURS=terminal), as the")
        print("reference and the bound's colour sequences do; the 256-colour palette's cost follows")
        print(f"{'update':40} {'TERM':15} {'zepo':>6} {'bound':>6} {'z/bound':>7} {'ncurses':>8} {'z/nc':>6}")
        for term in TERMS:
            ours = journey(zepo, term, folder)
            theirs = dict((n, sum(map(len, p))) for n, p in journey(reference, term, folder) if n)
            least = bounds(ours, terminal_bound.load_caps(term))
            mine = dict((n, sum(map(len, p))) for n, p in ours if n)
            for update in UPDATES:
                a, b, lb = mine.get(update, 0), theirs.get(update, 0), least.get(update, 0)
                print(f"{update:40} {term:15} {a:6d} {lb:6d} {ratio(a, lb):>7} {b:8d} {ratio(a, b):>6}")
        print()
        print("the same updates with the colours zepo chooses itself (the VGA colours from the 256-colour")
        print("cube on these entries), beside the terminal's own sixteen")
        print(f"{'update':40} {'TERM':15} {'cube':>6} {'own':>6} {'ratio':>7}")
        for term in ("xterm-256color", "tmux-256color"):
            own = dict((n, sum(map(len, p))) for n, p in journey(zepo, term, folder) if n)
            cube = dict((n, sum(map(len, p))) for n, p in journey(zepo, term, folder, colours=None) if n)
            for update in UPDATES:
                a, b = cube.get(update, 0), own.get(update, 0)
                print(f"{update:40} {term:15} {a:6d} {b:6d} {ratio(a, b):>7}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
