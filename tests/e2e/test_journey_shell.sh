#!/usr/bin/env bash
# A pupil in the C locale (no UTF-8: frames in the terminal's line drawing,
# letters outside ASCII as plain ones) loads the demo list, goes out to an
# interactive shell with F9, runs a command there and comes back with "exit":
# the main screen is whole again, with the word list as it was.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # the script's own text handling; zepo gets the C locale
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# n characters of row r from column c (all 1-based).
cells() { local line; line=$(row_text "$1"); printf '%s' "${line:$(($2 - 1)):$3}"; }
# Like check, for a screen that may still be being painted: polls the
# condition for up to E2E_SOON seconds (default 3) before it counts a failure.
check_soon() { _poll "${E2E_SOON:-3}" "${@:1:$#-1}" || check false "${*: -1}"; }
_cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }
# The word at column c of row r, followed by a blank or by nothing (the
# capture drops trailing blanks), so that a longer word does not pass.
_word_at() { local s; s=$(cells "$1" "$2" $((${#3} + 1))); [ "${s% }" = "$3" ]; }
wait_word() { _poll "$E2E_WAIT" _word_at "$1" "$2" "$3" || fail "row $1 from column $2 never read the word '$3'"; }
_top_row_drawn() { [ "$(cells 2 1 26 | tr -d ' ' | wc -m)" -ge 25 ]; }
_cleared_below_row1() { [ -z "$(screen_text | sed 1d | tr -d ' \n')" ]; }
_has_line() { screen_text | grep -qx -- "$1"; }
wait_line() { _poll "$E2E_WAIT" _has_line "$1" || fail "no line reading just '$1'"; }

# The look of cell (column c, row r) as the terminal holds it, from the SGR
# sequences of the capture: "fg bg bold shown acs fgi char" – fg and bg the
# SGR numbers in force, shown whether the glyph's colour differs from the
# background's, acs whether the cell is in the line-drawing set (between SO
# and SI), fgi the foreground as one of the 16 ANSI colours (yellow is 3, bold
# brightens 0-7 by 8);
# a blank reads _.
style_at() {
  screen_colours | python3 -c '
import re, sys
row, col = int(sys.argv[1]), int(sys.argv[2])
fg, bg, bold, acs = "39", "49", 0, 0
r, c = 1, 1
text = sys.stdin.read()
i = 0
while i < len(text):
    m = re.match(r"\x1b\[([0-9;]*)m", text[i:])
    if m:
        ps = (m.group(1) or "0").split(";")
        while ps:
            p = int(ps.pop(0) or 0)
            if p == 0: fg, bg, bold = "39", "49", 0
            elif p == 1: bold = 1
            elif p == 22: bold = 0
            elif p in (38, 48):
                v = ps[0] + ";" + ps[1] if ps[0] == "5" else ";".join(ps[:4])
                ps = ps[2:] if ps[0] == "5" else ps[4:]
                if p == 38: fg = "38;" + v
                else: bg = "48;" + v
            elif 30 <= p <= 37 or 90 <= p <= 97 or p == 39: fg = str(p)
            elif 40 <= p <= 47 or 100 <= p <= 107 or p == 49: bg = str(p)
        i += len(m.group(0))
        continue
    ch = text[i]
    i += 1
    if ch == "\x0e": acs = 1
    elif ch == "\x0f": acs = 0
    if ch == "\n":
        r, c = r + 1, 1
        continue
    if ch < " ":
        continue
    if (r, c) == (row, col):
        def index(code, base):
            n = int(code)
            if n == base + 9: return 7 if base == 30 else 0
            if n >= base + 60: return n - base - 60 + 8
            return n - base
        f = index(fg, 30) if ";" not in fg else -1
        b = index(bg, 40) if ";" not in bg else -2
        if bold and 0 <= f < 8: f += 8
        print(fg, bg, bold, int(f != b and ch != " "), acs, f, ch if ch != " " else "_")
        sys.exit(0)
    c += 1
print("none")
' "$2" "$1"
}
# check_style col row "what" field=value...: like check_soon; fields fg bg bold shown acs fgi char.
_style_is() {
  local col=$1 row=$2; shift 2
  local fg bg bold shown acs fgi char
  read -r fg bg bold shown acs fgi char <<<"$(style_at "$col" "$row")"
  local want field
  for want in "$@"; do
    field=${want%%=*}
    [ "${!field:-}" = "${want#*=}" ] || return 1
  done
}
check_style() {
  local col=$1 row=$2 what=$3; shift 3
  _poll "${E2E_SOON:-3}" _style_is "$col" "$row" "$@" ||
    check false "$what (column $col, row $row: $(style_at "$col" "$row"); wanted $*)"
}
# The main screen in the C locale: frames and shades in line drawing (the
# capture shows the set's letters: l corner, q line, a shade), the bar
# bright yellow on red.
check_main_screen() {
  check_style 1 2 "the top-left corner in line drawing ($1)" char=l acs=1 shown=1
  check_style 2 2 "the top frame line in line drawing ($1)" char=q acs=1 shown=1
  check_style 2 4 "the shade of the block letters in line drawing ($1)" char=a acs=1 shown=1
  check_soon _top_row_drawn "the top frame row is drawn, not blanks ($1)"
  check_style 32 "$2" "the bar ($1)" char=R bg=41 fgi=11
}

# F9 finds no COMSPEC here, so it runs the interactive SHELL.
unset COMSPEC
export SHELL=/bin/sh
e2e_start tmux-256color C
wait_for "ZEPO - Gloseprogrammet for DEG!"
wait_row 24 'j$'   # the last row, its corner in line drawing
check_main_screen "at the start" 6

# The demo list; letters outside ASCII shown as plain ones (å as a, ø as o).
send_keys F3
wait_for "DEMOFIL henta fra disk!"
wait_row 15 'Antall gloser: +32 '
check_soon _row_matches 17 'Kommentar: Dome: 32 gloser' "the comment with its ø as o"

# F9: the greeting on row 1 (EXIT in light green, the rest in light
# magenta), the cursor shown, the shell's prompt after it.
send_keys F9
wait_row 1 '^Have a nice DOS!       Skriv EXIT for a komme tilbake til ZEPO!'
check_style 1 1 "the greeting's colour" char=H fgi=13
check_style 30 1 "EXIT in its own colour" char=E fgi=10
wait_info '#{cursor_flag}' 1
check_soon _cleared_below_row1 "the screen is cleared below the greeting"
# The quotes make the shell's answer differ from the typed line.
send_text 'echo "hei" fra skalet'; send_keys Enter
wait_line "hei fra skalet"
send_text "exit"; send_keys Enter

# Back: the main screen whole, the message, the list as it was.
wait_for "Velkommen tilbake fra DOS!"
wait_row 24 'j$'
check_soon _lacks_text "hei fra skalet" "the shell's lines are gone"
check_soon _row_matches 15 'Antall gloser: +32 ' "the 32 pairs are still there"
check_soon _row_matches 17 'Kommentar: Dome: 32 gloser' "the comment is still there"
check_soon _has_text "Hovedmeny" "the menu is drawn again"
wait_info '#{cursor_flag}' 0
check_main_screen "after the shell" 6

# The drill still shows the first pair of the demo list.
send_keys F7
wait_word 14 45 "house"
check_soon _cells_are 14 32 " hus" "the first pair's Norwegian word"
send_keys Escape
wait_for "Hovedmeny"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0 (was $E2E_STATUS)"
wait_row 24 '^e2e\$'
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
e2e_done
