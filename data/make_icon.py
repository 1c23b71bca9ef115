#!/usr/bin/env python3
"""Writes data/zepo.svg, the desktop icon, from the ZEPO letters of the name
panel in screen/main_screen_image.cpp: the same cells, glyphs and colours as
the main screen shows, so the icon follows the picture when the picture changes.

A ▒ cell is drawn as a checkerboard of its foreground on its background, a ▌
cell as its left half in the foreground; the letters sit on the panel's blue
inside a black, rounded screen. Run from anywhere:
    python3 data/make_icon.py          # writes the icon
    python3 data/make_icon.py --check  # exit 1 when the committed icon is stale
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICTURE = ROOT / "screen" / "main_screen_image.cpp"
ICON = ROOT / "data" / "zepo.svg"

# The name panel's letters: rows 17-21, right of column 54 (the panel's frame).
PANEL_ROWS = range(17, 22)
PANEL_FIRST_COLUMN = 55
FIRST_PICTURE_ROW = 2  # the picture is drawn from row 2

# The sixteen text colours as VGA shows them.
VGA = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
       "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"]

SIZE = 256
CELL_W, CELL_H = 10, 20  # a text cell is twice as high as wide
SHADE = 5  # side of one square of the ▒ checkerboard: 2 x 4 squares a cell
PAD_W, PAD_H = 1, 1  # blue cells around the letters


def string_array(source, name):
    """The string literals of `static constexpr std::string_view NAME[] = {...};`."""
    block = re.search(r"\b" + name + r"\[\]\s*=\s*\{(.*?)\};", source, re.S)
    if not block:
        sys.exit(f"{PICTURE}: no {name}[] found")
    return re.findall(r'"((?:[^"\\]|\\.)*)"', block.group(1))


def inks(source):
    """Colour letter -> (foreground, background): the named inks, then hex digits on black."""
    table = {f"{n:x}": (n, 0) for n in range(16)}
    for letter, fg, bg in re.findall(r"\{'(.)',\s*(\d+),\s*(\d+)", source):
        table[letter] = (int(fg), int(bg))
    return table


def letter_cells():
    """[(column, row, glyph, fg, bg)] of the panel's ▒ and ▌ cells, 0-based from the first."""
    source = PICTURE.read_text(encoding="utf-8")
    glyphs, colours, table = string_array(source, "glyphs"), string_array(source, "colours"), inks(source)
    cells = []
    for row in PANEL_ROWS:
        line, paint = glyphs[row - FIRST_PICTURE_ROW], colours[row - FIRST_PICTURE_ROW]
        for column in range(PANEL_FIRST_COLUMN, len(line) + 1):
            glyph = line[column - 1]
            if glyph in "▒▌":
                cells.append((column, row, glyph) + table[paint[column - 1]])
    if not cells:
        sys.exit(f"{PICTURE}: the name panel has no letters")
    left, top = min(c[0] for c in cells), min(c[1] for c in cells)
    return [(c - left, r - top, g, fg, bg) for c, r, g, fg, bg in cells]


def svg(cells):
    columns = max(c[0] for c in cells) + 1 + 2 * PAD_W
    rows = max(c[1] for c in cells) + 1 + 2 * PAD_H
    panel_w, panel_h = columns * CELL_W, rows * CELL_H
    px, py = (SIZE - panel_w) // 2, (SIZE - panel_h) // 2
    backgrounds = {bg for *_, bg in cells}
    if len(backgrounds) != 1:
        sys.exit(f"{PICTURE}: the letters stand on more than one background")
    blue = VGA[backgrounds.pop()]
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
        "  <title>ZEPO</title>",
        f'  <rect width="{SIZE}" height="{SIZE}" rx="24" fill="#000000"/>',
        # The panel's frame, as the box lines run through the middle of their cells.
        f'  <rect x="{px - CELL_W // 2}" y="{py - CELL_H // 2}" width="{panel_w + CELL_W}" '
        f'height="{panel_h + CELL_H}" fill="none" stroke="{VGA[8]}" stroke-width="2"/>',
        f'  <rect x="{px}" y="{py}" width="{panel_w}" height="{panel_h}" fill="{blue}"/>',
    ]
    for column, row, glyph, fg, _ in cells:
        x, y = px + (column + PAD_W) * CELL_W, py + (row + PAD_H) * CELL_H
        if glyph == "▌":
            out.append(f'  <rect x="{x}" y="{y}" width="{CELL_W // 2}" height="{CELL_H}" fill="{VGA[fg]}"/>')
            continue
        # ▒: the squares whose place on the panel is even, so that neighbours join up.
        squares = []
        for sy in range(0, CELL_H, SHADE):
            for sx in range(0, CELL_W, SHADE):
                if ((x + sx - px) // SHADE + (y + sy - py) // SHADE) % 2 == 0:
                    squares.append(f"M{x + sx} {y + sy}h{SHADE}v{SHADE}h-{SHADE}z")
        out.append(f'  <path d="{"".join(squares)}" fill="{VGA[fg]}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    text = svg(letter_cells())
    if sys.argv[1:] == ["--check"]:
        if not ICON.exists() or ICON.read_text(encoding="utf-8") != text:
            print(f"{ICON} is not what {PICTURE.name} gives: run python3 data/make_icon.py")
            sys.exit(1)
        return
    ICON.write_text(text, encoding="utf-8")
    print(f"{ICON}: {len(text)} bytes")


if __name__ == "__main__":
    main()
