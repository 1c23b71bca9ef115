#!/usr/bin/env python3
"""Writes data/trall.MUS, the tune of a perfect test, from the score below.

A tune file is a row of 3-byte records: the note (1-35: C D E F G A B of five
octaves, counted from 1 = the lowest C; 36-255: hertz; 0: a rest), then the
duration in milliseconds, low byte first. Run from anywhere:
    python3 sound/make_trall.py
"""
import pathlib
import struct

# Note names of the two octaves the tune uses, as note numbers.
NOTES = {}
for octave, first in ((5, 8), (6, 15)):
    for i, name in enumerate("CDEFGAB"):
        NOTES[f"{name}{octave}"] = first + i
NOTES["-"] = 0  # a rest

EIGHTH = 140

# A bright rising figure, an answer that turns round on A, and a fanfare: the
# two short G's are held apart by rests so that they are heard as two.
SCORE = [
    ("C5", EIGHTH), ("E5", EIGHTH), ("G5", EIGHTH), ("C6", EIGHTH),
    ("E6", 2 * EIGHTH), ("C6", EIGHTH), ("G5", EIGHTH),
    ("A5", EIGHTH), ("F5", EIGHTH), ("A5", EIGHTH), ("C6", EIGHTH),
    ("B5", 2 * EIGHTH), ("G5", 2 * EIGHTH),
    ("C6", EIGHTH), ("E6", EIGHTH), ("D6", EIGHTH), ("B5", EIGHTH),
    ("C6", 2 * EIGHTH), ("-", 60), ("G5", 110), ("-", 30), ("G5", 110), ("-", 30),
    ("C6", 4 * EIGHTH),
]


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "data" / "trall.MUS"
    out.write_bytes(b"".join(struct.pack("<BH", NOTES[name], ms) for name, ms in SCORE))
    print(f"{out}: {len(SCORE)} notes, {sum(ms for _, ms in SCORE)} ms")


if __name__ == "__main__":
    main()
