# Helpers the journeys share, on top of lib.sh (source lib.sh first).
#   cells R C N           N characters of row R from column C (1-based)
#   check_soon COND "what" like check, for a screen that may still be being
#                          painted: polls up to E2E_SOON seconds (default 3)
#   wait_cells R C TEXT   until row R reads TEXT from column C
#   wait_word R C WORD    until the word WORD stands at column C of row R
#   check_style C R "what" field=value...   the look of one cell (see style_at)
#   leave_zepo            Esc and J from the main menu; zepo must end with 0
#   register_pairs UPPER LOWER PAIR...   in the register window (F5): each PAIR
#                         "upper:lower" typed into the prompts for UPPER and LOWER
#                         (language names); each stored pair is counted on row 15
#                         and the window is cleared before the next

cells() { local line; line=$(row_text "$1"); printf '%s' "${line:$(($2 - 1)):$3}"; }
check_soon() { _poll "${E2E_SOON:-3}" "${@:1:$#-1}" || check false "${*: -1}"; }
_cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }
wait_cells() { _poll "${4:-$E2E_WAIT}" _cells_are "$1" "$2" "$3" || fail "row $1 from column $2 never read '$3'"; }
# The word followed by a blank or by nothing (the capture drops trailing
# blanks), so that a longer word does not pass.
_word_at() { local s; s=$(cells "$1" "$2" $((${#3} + 1))); [ "${s% }" = "$3" ]; }
leave_zepo() {
  send_keys Escape
  wait_for "Er du sikker(j/n)?"
  send_keys J
  wait_exit
  check [ "$E2E_STATUS" = 0 ] "exit code 0 (was $E2E_STATUS)"
}
register_pairs() {
  local upper=$1 lower=$2 pair n
  shift 2
  n=$(row_text 15 | sed -n 's/.*Antall gloser: *\([0-9][0-9]*\).*/\1/p')
  for pair in "$@"; do
    wait_word 7 30 "Skriv inn glosa på $upper:"
    send_text "${pair%%:*}"; send_keys Enter
    wait_word 9 30 "Skriv inn glosa på $lower:"
    send_text "${pair#*:}"; send_keys Enter
    n=$((${n:-0} + 1))
    wait_row 15 "Antall gloser: +$n "
    check_soon _lacks_text "Skriv inn glosa på $lower:" "the window is cleared after pair $n"
  done
}
wait_word() { _poll "$E2E_WAIT" _word_at "$1" "$2" "$3" || fail "row $1 from column $2 never read the word '$3'"; }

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
