#!/usr/bin/env python3
"""Bytes to the terminal for each update of a short journey, measured from the
real program through a pseudo-terminal, beside the ncurses reference showing
the very same screens (the same program drawn through ncurses), with the ratio.
Usage: terminal_bytes.py ZEPO NCURSES_REFERENCE DATA_DIR"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session, terminfo_key  # noqa: E402

TERMS = ["xterm-256color", "tmux-256color", "xterm", "linux"]
UPDATES = ["first paint", "menu bar move (with its help line)", "one typed character",
           "edit-window scroll (demo list, F6, 8 x Down)", "back from the viewer (F1, Esc)"]


def journey(program, term, folder):
    """The bytes of each update, by name."""
    key = {cap: terminfo_key(term, cap) for cap in ("kcud1", "kcuu1", "kf1", "kf3", "kf5", "kf6")}
    s = Session([program], term, folder)
    got = {}
    try:
        got["first paint"] = s.settle(0.4)
        got["menu bar move (with its help line)"] = s.send(key["kcud1"])
        s.send(key["kcuu1"])
        s.send(key["kf1"], 0.4)
        got["back from the viewer (F1, Esc)"] = s.send(b"\x1b", 0.4)
        s.send(key["kf3"], 0.4)  # the demo list
        s.send(key["kf6"], 0.4)
        for _ in range(7):
            s.send(key["kcud1"], 0.15)
        got["edit-window scroll (demo list, F6, 8 x Down)"] = s.send(key["kcud1"])
        s.send(b"\x1b", 0.4)
        s.send(key["kf5"], 0.4)
        got["one typed character"] = s.send(b"a")
    finally:
        s.close()
    return got


def main():
    zepo, reference, data = (os.path.abspath(a) for a in sys.argv[1:4])
    folder = tempfile.mkdtemp(prefix="zepo-bytes-")
    try:
        for name in ("DEMOFIL.ZPS", "DEMOFIL.ZPD", "ZEPO.DOC"):
            shutil.copy(os.path.join(data, name), folder)
        print("bytes to the terminal per update, real program through a pty, 80 x 25, UTF-8")
        print(f"{'update':46} {'TERM':15} {'zepo':>6} {'ncurses':>8} {'ratio':>6}")
        for term in TERMS:
            ours = journey(zepo, term, folder)
            theirs = journey(reference, term, folder)
            for update in UPDATES:
                a, b = ours.get(update, 0), theirs.get(update, 0)
                ratio = f"{a / b:.2f}" if b else "-"
                print(f"{update:46} {term:15} {a:6d} {b:8d} {ratio:>6}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
