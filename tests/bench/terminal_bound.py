"""The least any stream can send for one update of the screen, under a
terminal's terminfo entry: the screens before and after come from replaying
the program's own stream through a small terminal model, and the bound is the
sum of three costs that every stream writing each run of changed cells in one
pass, each cell once, must pay at least:

- glyphs: each piece of one glyph and rendition at the lesser of its bytes or
  the glyph and a repeat; a trailing blank piece erased where the erase takes
  the background colour;
- positioning: for each run the shortest path, over every move the entry has,
  from the best place a stream could come from (the cursor at the start or the
  end of another run);
- rendition: each forced change inside a run at its cheapest single SGR (with
  the reset, 22, 25, 27 and 24 allowed), and the entry into each run from the
  cheapest predecessor, at least one entry per rendition that nothing leaves in.

Plus 6 bytes when the cursor's visibility changes and the move to the final
cursor where it is shown. Used by terminal_bytes.py."""
import json
import subprocess
import sys

ROWS, COLUMNS = 25, 80
FAR = 1 << 20

_CAPS_SCRIPT = r"""
import curses, json, os, sys
term = sys.argv[1]
curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))
def s(name):
    v = curses.tigetstr(name)
    return v.decode('latin-1') if v else ''
def p(name, *a):
    v = curses.tigetstr(name)
    return curses.tparm(v, *a).decode('latin-1') if v else ''
caps = {k: s(k) for k in ('cr', 'cud1', 'cub1', 'cuf1', 'cuu1', 'ht', 'ri', 'nel', 'el', 'home', 'clear')}
caps['cup'] = [[p('cup', r, c) for c in range(80)] for r in range(25)]
caps['hpa'] = [p('hpa', c) for c in range(80)]
caps['vpa'] = [p('vpa', r) for r in range(25)]
for k in ('cuf', 'cub', 'cud', 'cuu', 'ech'):
    caps[k] = [''] + [p(k, n) for n in range(1, 81)]
rep = curses.tigetstr('rep')
caps['rep'] = [''] + [curses.tparm(rep, ord('X'), n).decode('latin-1') if rep else '' for n in range(1, 81)]
caps['bce'] = curses.tigetflag('bce') > 0
caps['colors'] = curses.tigetnum('colors')
caps['tabs'] = curses.tigetnum('it')
print(json.dumps(caps))
"""


def load_caps(term):
    """What the entry of term offers, formatted (one process per entry:
    terminfo is set up once per process)."""
    out = subprocess.run([sys.executable, "-c", _CAPS_SCRIPT, term], capture_output=True, check=True, text=True)
    return json.loads(out.stdout)


# ---------------------------------------------------------------- the model

class Cell:
    __slots__ = ("glyph", "fg", "bg", "bold", "blink", "rev", "ul")

    def __init__(self, glyph=" ", pen=None):
        self.glyph = glyph
        pen = pen or DEFAULT_PEN
        self.fg, self.bg, self.bold, self.blink, self.rev, self.ul = pen

    def look(self):
        """What shows: a blank shows its background only (and the rest where
        reverse or underline make it visible)."""
        if self.glyph == " " and not self.rev and not self.ul:
            return (" ", None, self.bg, None, None, False, False)
        return (self.glyph, self.fg, self.bg, self.bold, self.blink, self.rev, self.ul)


DEFAULT_PEN = (-1, -1, False, False, False, False)


class Screen:
    """Enough of an xterm-like terminal to see what a stream leaves."""

    def __init__(self):
        self.cells = [[Cell() for _ in range(COLUMNS)] for _ in range(ROWS)]
        self.r = self.c = 0
        self.pending = False
        self.visible = True
        self.pen = list(DEFAULT_PEN)
        self.last = " "
        self.g = {"0": "B", "1": "B"}
        self.shifted = False

    def snapshot(self):
        return [[c.look() for c in row] for row in self.cells], (self.r, self.c, self.pending), self.visible, tuple(self.pen)

    def feed(self, data):
        text = data.decode("utf-8", errors="replace")
        i = 0
        n = len(text)
        while i < n:
            ch = text[i]
            if ch == "\x1b":
                i = self._escape(text, i)
                continue
            if ch == "\r":
                self.c, self.pending = 0, False
            elif ch == "\n":
                self.r, self.pending = min(ROWS - 1, self.r + 1), False
            elif ch == "\b":
                self.c, self.pending = max(0, self.c - 1), False
            elif ch == "\t":
                self.c, self.pending = min(COLUMNS - 1, (self.c // 8 + 1) * 8), False
            elif ch in "\x0e\x0f":
                self.shifted = ch == "\x0e"
            elif ord(ch) < 0x20:
                pass
            else:
                self._print(ch)
            i += 1

    def _print(self, glyph):
        if self.pending:
            self.c = 0
            self.r = min(ROWS - 1, self.r + 1)
            self.pending = False
        if (self.g["1"] if self.shifted else self.g["0"]) == "0":
            glyph = "\x00" + glyph  # a line-drawing letter, kept apart from text
        self.cells[self.r][self.c] = Cell(glyph, tuple(self.pen))
        self.last = glyph
        if self.c == COLUMNS - 1:
            self.pending = True
        else:
            self.c += 1

    def _erase(self, r, c0, c1):
        for c in range(c0, c1):
            self.cells[r][c] = Cell(" ", (-1, self.pen[1], False, False, False, False))

    def _sgr(self, params):
        if not params:
            params = [0]
        k = 0
        while k < len(params):
            v = params[k]
            pen = self.pen
            if v == 0:
                self.pen = list(DEFAULT_PEN)
            elif v == 1:
                pen[2] = True
            elif v == 22:
                pen[2] = False
            elif v == 5:
                pen[3] = True
            elif v == 25:
                pen[3] = False
            elif v == 7:
                pen[4] = True
            elif v == 27:
                pen[4] = False
            elif v == 4:
                pen[5] = True
            elif v == 24:
                pen[5] = False
            elif 30 <= v <= 37:
                pen[0] = v - 30
            elif 90 <= v <= 97:
                pen[0] = v - 90 + 8
            elif 40 <= v <= 47:
                pen[1] = v - 40
            elif 100 <= v <= 107:
                pen[1] = v - 100 + 8
            elif v == 39:
                pen[0] = -1
            elif v == 49:
                pen[1] = -1
            elif v in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                pen[0 if v == 38 else 1] = params[k + 2]
                k += 2
            elif v == 10:
                pass  # the linux console's primary font
            k += 1

    def _escape(self, s, i):
        if i + 1 >= len(s):
            return len(s)
        kind = s[i + 1]
        if kind in "()":
            self.g["0" if kind == "(" else "1"] = s[i + 2] if i + 2 < len(s) else "B"
            return i + 3
        if kind == "M":
            self.r, self.pending = max(0, self.r - 1), False
            return i + 2
        if kind == "E":
            self.r, self.c, self.pending = min(ROWS - 1, self.r + 1), 0, False
            return i + 2
        if kind != "[":
            return i + 2
        k = i + 2
        private = k < len(s) and s[k] in "?>"
        if private:
            k += 1
        start = k
        while k < len(s) and (s[k].isdigit() or s[k] == ";"):
            k += 1
        raw = s[start:k]
        params = [int(x) if x else 0 for x in raw.split(";")] if raw else []
        final = s[k] if k < len(s) else ""

        def arg(n, default):
            return params[n] if n < len(params) and params[n] > 0 else default

        if private:
            if params and params[0] == 25 and final in "hl":
                self.visible = final == "h"
            return k + 1
        if final in "Hf":
            self.r, self.c = min(ROWS, arg(0, 1)) - 1, min(COLUMNS, arg(1, 1)) - 1
        elif final == "G":
            self.c = min(COLUMNS, arg(0, 1)) - 1
        elif final == "d":
            self.r = min(ROWS, arg(0, 1)) - 1
        elif final == "A":
            self.r = max(0, self.r - arg(0, 1))
        elif final == "B":
            self.r = min(ROWS - 1, self.r + arg(0, 1))
        elif final == "C":
            self.c = min(COLUMNS - 1, self.c + arg(0, 1))
        elif final == "D":
            self.c = max(0, self.c - arg(0, 1))
        elif final == "m":
            self._sgr(params)
            return k + 1
        elif final == "K":
            self._erase(self.r, self.c, COLUMNS)
            return k + 1
        elif final == "X":
            self._erase(self.r, self.c, min(COLUMNS, self.c + arg(0, 1)))
            return k + 1
        elif final == "J":
            if arg(0, 0) == 2:
                for r in range(ROWS):
                    self._erase(r, 0, COLUMNS)
            else:
                self._erase(self.r, self.c, COLUMNS)
                for r in range(self.r + 1, ROWS):
                    self._erase(r, 0, COLUMNS)
            return k + 1
        elif final == "b":
            glyph = self.last[1:] if self.last.startswith("\x00") else self.last
            for _ in range(arg(0, 1)):
                self._print(glyph)
            return k + 1
        elif final == "r":
            self.r = self.c = 0
        else:
            return k + 1
        self.pending = False
        return k + 1


# ---------------------------------------------------------------- the bound

class Bound:
    def __init__(self, caps):
        self.caps = caps
        ansi = caps["cup"][4][9] == "\x1b[5;10H"
        self.ansi = ansi
        self.cup = [[self._cup_len(r, c) for c in range(COLUMNS)] for r in range(ROWS)]
        self.v = self._vertical()
        self.h = self._horizontal()
        self.colours = caps["colors"]

    def _cup_len(self, r, c):
        best = len(self.caps["cup"][r][c]) or FAR
        if self.ansi:
            # The default parameters: a missing row or column is 1.
            rs = "" if r == 0 else str(r + 1)
            form = "\x1b[" + rs + ("" if c == 0 else ";" + str(c + 1)) + "H"
            best = min(best, len(form))
        return best

    @staticmethod
    def _all_pairs(n, edges_from):
        dist = [[FAR] * n for _ in range(n)]
        for a in range(n):
            d = dist[a]
            d[a] = 0
            # Small costs: a plain Dijkstra over a list is quick enough.
            done = [False] * n
            for _ in range(n):
                u, best = -1, FAR
                for x in range(n):
                    if not done[x] and d[x] < best:
                        u, best = x, d[x]
                if u < 0:
                    break
                done[u] = True
                for w, cost in edges_from(u):
                    if best + cost < d[w]:
                        d[w] = best + cost
        return dist

    def _vertical(self):
        caps = self.caps

        def edges(r):
            out = []
            for t in range(ROWS):
                if t != r and caps["vpa"][t]:
                    n = len(caps["vpa"][t])
                    if self.ansi and t == 0:
                        n = 3
                    out.append((t, n))
            for t in range(r + 1, ROWS):
                if caps["cud"][t - r]:
                    out.append((t, 3 if self.ansi and t - r == 1 else len(caps["cud"][t - r])))
            for t in range(r):
                if caps["cuu"][r - t]:
                    out.append((t, 3 if self.ansi and r - t == 1 else len(caps["cuu"][r - t])))
            if r + 1 < ROWS and caps["cud1"]:
                out.append((r + 1, len(caps["cud1"])))
            if r > 0:
                for up in (caps["cuu1"], caps["ri"]):
                    if up:
                        out.append((r - 1, len(up)))
            return out

        return self._all_pairs(ROWS, edges)

    def _horizontal(self):
        caps = self.caps
        tabs = caps["tabs"] if caps["tabs"] > 0 else 8

        def edges(c):
            out = []
            for t in range(COLUMNS):
                if t != c and caps["hpa"][t]:
                    out.append((t, 3 if self.ansi and t == 0 else len(caps["hpa"][t])))
            for t in range(c + 1, COLUMNS):
                if caps["cuf"][t - c]:
                    out.append((t, 3 if self.ansi and t - c == 1 else len(caps["cuf"][t - c])))
            for t in range(c):
                if caps["cub"][c - t]:
                    out.append((t, 3 if self.ansi and c - t == 1 else len(caps["cub"][c - t])))
            if caps["cr"] and c > 0:
                out.append((0, len(caps["cr"])))
            if caps["cub1"] and c > 0:
                out.append((c - 1, len(caps["cub1"])))
            if caps["cuf1"] and c + 1 < COLUMNS:
                out.append((c + 1, len(caps["cuf1"])))
            if caps["ht"] and c + 1 < COLUMNS:
                out.append((min(COLUMNS - 1, (c // tabs + 1) * tabs), len(caps["ht"])))
            return out

        return self._all_pairs(COLUMNS, edges)

    # -- positioning

    def prepare(self, new, changed):
        """Per row, the bytes of rewriting each unchanged cell as it is."""
        self.rewrite = []
        for r in range(ROWS):
            row = []
            for c in range(COLUMNS):
                look = new[r][c]
                row.append(FAR if changed[r][c] else glyph_bytes(look[0]))
            self.rewrite.append(row)
        self.abs_cache = {}

    def _h_on(self, r, a, b):
        """Columns a to b on row r: moves, or unchanged cells written over as
        they are (at most 10, after an optional move)."""
        best = self.h[a][b]
        if b > a:
            cost = 0
            for j in range(b - 1, max(a, b - 10) - 1, -1):
                cost += self.rewrite[r][j]
                if cost >= best:
                    break
                best = min(best, cost + self.h[a][j])
        return best

    def _absolute(self, t):
        if t in self.abs_cache:
            return self.abs_cache[t]
        r1, c1 = t
        best = FAR
        for rx in range(ROWS):
            vx = self.v[rx][r1]
            for cx in range(COLUMNS):
                cost = self.cup[rx][cx] + vx
                if cost >= best:
                    continue
                cost += min(self._h_on(r1, cx, c1), self.h[cx][c1])
                if cost < best:
                    best = cost
        self.abs_cache[t] = best
        return best

    def distance(self, origin, t):
        """Bytes of the shortest path from origin (row, column, pending) to t."""
        r0, c0, pending = origin
        r1, c1 = t
        best = self._absolute(t)
        if pending:
            if r1 == r0 + 1 and c1 == 0:
                return 0  # the next glyph wraps there by itself
            if not self.caps["cr"]:
                return best
            return min(best, len(self.caps["cr"]) + self.distance((r0, 0, False), t))
        if (r0, c0) == (r1, c1):
            return 0
        vert = self.v[r0][r1]
        best = min(best, vert + self._h_on(r1, c0, c1))
        if r0 != r1:
            best = min(best, vert + self._h_on(r0, c0, c1))
            if r1 == r0 + 1 and c1 == 0 and COLUMNS - c0 <= 10:
                # Unchanged cells to the margin, then the wrap.
                best = min(best, sum(self.rewrite[r0][c0:]))
        return best

    # -- renditions

    def param(self, attr, value):
        if attr in ("fg", "bg"):
            if value < 0 or value < 16:
                return 2
            return 6 + len(str(value))
        return {("bold", True): 1, ("bold", False): 2, ("blink", True): 1, ("blink", False): 2,
                ("rev", True): 1, ("rev", False): 2, ("ul", True): 1, ("ul", False): 2}[(attr, value)]

    def sgr(self, src, dst):
        """The cheapest single SGR from a pen known as src to one that serves
        dst (attributes not named are free on either side)."""
        changes = [a for a, v in dst.items() if a in src and src[a] != v]
        if not changes:
            return 0
        plain = 3 + sum(self.param(a, dst[a]) for a in changes) + len(changes) - 1
        kept = [a for a, v in dst.items() if v != DEFAULTS[a]]
        reset = 4 + sum(self.param(a, dst[a]) + 1 for a in kept) if kept else 3
        return min(plain, reset)


DEFAULTS = {"fg": -1, "bg": -1, "bold": False, "blink": False, "rev": False, "ul": False}


def need_of(look):
    glyph, fg, bg, bold, blink, rev, ul = look
    if fg is None:
        return {"bg": bg, "rev": False, "ul": False}
    return {"fg": fg, "bg": bg, "bold": bold, "blink": blink, "rev": rev, "ul": ul}


def merge(a, b):
    """One need serving both, or None where they conflict."""
    out = dict(a)
    for k, v in b.items():
        if k in out and out[k] != v:
            return None
        out[k] = v
    return out


def glyph_bytes(glyph):
    if glyph.startswith("\x00"):
        return 1
    return len(glyph.encode("utf-8"))


def pen_need(pen):
    fg, bg, bold, blink, rev, ul = pen
    return {"fg": fg, "bg": bg, "bold": bold, "blink": blink, "rev": rev, "ul": ul}


def update_bound(bound, before, after):
    """The bound for going from the snapshot before to the one after."""
    old, cursor0, visible0, pen0 = before
    new, cursor1, visible1, _ = after
    caps = bound.caps
    changed = [[old[r][c] != new[r][c] for c in range(COLUMNS)] for r in range(ROWS)]
    bound.prepare(new, changed)
    runs = []
    for r in range(ROWS):
        c = 0
        while c < COLUMNS:
            if not changed[r][c]:
                c += 1
                continue
            e = c
            while e < COLUMNS and changed[r][e]:
                e += 1
            runs.append((r, c, e))
            c = e

    glyphs = 0
    inner = 0
    ends = []  # per run: the places the cursor may be left
    firsts, lasts, groups_of = [], [], []
    for r, c, e in runs:
        cells = new[r][c:e]
        # Pieces of one glyph and look.
        pieces = []
        k = 0
        while k < len(cells):
            j = k
            while j < len(cells) and cells[j] == cells[k]:
                j += 1
            pieces.append((k, j - k, cells[k]))
            k = j
        cost = 0
        erase_at = None
        for idx, (k, n, look) in enumerate(pieces):
            g = glyph_bytes(look[0])
            piece = n * g
            if n > 1 and caps["rep"][n]:
                piece = min(piece, g + len(caps["rep"][n]) - 1)
            last_piece = idx == len(pieces) - 1
            if last_piece and look[1] is None and caps["bce"]:
                erase = FAR
                if e == COLUMNS and caps["el"]:
                    erase = len(caps["el"])
                if caps["ech"][n]:
                    erase = min(erase, len(caps["ech"][n]))
                if erase < piece:
                    piece = erase
                    erase_at = c + k
            cost += piece
        glyphs += cost
        if erase_at is not None:
            ends.append([(r, erase_at, False)])
        elif e == COLUMNS:
            ends.append([(r, COLUMNS - 1, True)])
        else:
            ends.append([(r, e, False)])
        # Groups of cells one pen serves; a change between them is forced.
        groups = []
        for look in cells:
            need = need_of(look)
            joined = merge(groups[-1], need) if groups else None
            if joined is None:
                groups.append(need)
            else:
                groups[-1] = joined
        for a, b in zip(groups, groups[1:]):
            inner += bound.sgr(a, b)
        firsts.append(groups[0])
        lasts.append(groups[-1])
        groups_of.append(len(groups))

    # Entering each run from its cheapest predecessor, and at least once for
    # each rendition from outside it.
    start_pen = pen_need(pen0)
    entering = 0
    by_first = {}
    for j, first in enumerate(firsts):
        best = bound.sgr(start_pen, first)
        for i, last in enumerate(lasts):
            if i != j:
                best = min(best, bound.sgr(last, first))
        key = tuple(sorted(first.items()))
        by_first.setdefault(key, []).append((j, best))
    for key, members in by_first.items():
        first = dict(key)
        total = sum(best for _, best in members)
        js = {j for j, _ in members}
        outside = bound.sgr(start_pen, first)
        for i, last in enumerate(lasts):
            if i not in js or groups_of[i] > 1:
                outside = min(outside, bound.sgr(last, first))
        # Each run follows one other (or the start) and is followed by at most
        # one: no more runs enter free than there are pens that serve them.
        costs = [bound.sgr(start_pen, first)] + [bound.sgr(last, first) for last in lasts]
        free = sum(1 for c in costs if c == 0)
        dearer = [c for c in costs if c > 0]
        paid = max(0, len(members) - free) * (min(dearer) if dearer else 0)
        entering += max(total, outside, paid)
    # Needs left free on both sides can make every entry above look free; but
    # the pen the update starts with is known whole, and the first run it
    # does not serve is entered from it.
    from_start = [bound.sgr(start_pen, first) for first in firsts]
    entering = max(entering, min((c for c in from_start if c > 0), default=0))

    # Positioning: each run from the cursor at the start or another run's end.
    moves = 0
    for j, (r, c, e) in enumerate(runs):
        best = bound.distance(cursor0, (r, c))
        for i, places in enumerate(ends):
            if i != j:
                for place in places:
                    best = min(best, bound.distance(place, (r, c)))
                    if best == 0:
                        break
        moves += best

    final = 0
    if visible1:
        target = (cursor1[0], cursor1[1])
        origins = [p for places in ends for p in places] or [cursor0]
        final = min(bound.distance(p, target) for p in origins)
    visibility = 6 if visible0 != visible1 else 0
    if DEBUG:
        print("runs", runs)
        print("glyphs", glyphs, "inner", inner, "entering", entering, "moves", moves, "final", final, "visibility", visibility)
    return glyphs + inner + entering + moves + final + visibility


DEBUG = False
