#!/usr/bin/env bash
# A pupil on an 8-colour terminal (TERM=xterm) opens the setup menu from the
# main menu, names another language and turns the entry order round, then
# registers pairs: the foreign word is asked first, under the new name, and
# the pairs are stored the right way round. On the way the highlight bars and
# the frames must be visible with eight colours.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # the script counts characters, not bytes
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# n characters of row r from column c (all 1-based).
cells() { local line; line=$(row_text "$1"); printf '%s' "${line:$(($2 - 1)):$3}"; }
# Like check, for a screen that may still be being painted: polls the
# condition for up to E2E_SOON seconds (default 3) before it counts a failure.
check_soon() { _poll "${E2E_SOON:-3}" "${@:1:$#-1}" || check false "${*: -1}"; }
# The word at column c of row r, followed by a blank or by nothing (the
# capture drops trailing blanks), so that a longer word does not pass.
_cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }
_word_at() { local s; s=$(cells "$1" "$2" $((${#3} + 1))); [ "${s% }" = "$3" ]; }
wait_word() { _poll "$E2E_WAIT" _word_at "$1" "$2" "$3" || fail "row $1 from column $2 never read the word '$3'"; }

# The look of cell (column c, row r) as the terminal holds it, from the SGR
# sequences of the capture: "fg bg bold shown char", where fg and bg are the
# SGR numbers in force and shown says whether the glyph's colour differs from
# the background's (bold black is dark grey on eight colours); a blank reads _.
style_at() {
  screen_colours | python3 -c '
import re, sys
row, col = int(sys.argv[1]), int(sys.argv[2])
fg, bg, bold = "39", "49", 0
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
        print(fg, bg, bold, int(f != b and ch != " "), ch if ch != " " else "_")
        sys.exit(0)
    c += 1
print("none")
' "$2" "$1"
}
# check_style col row "what" field=value...: like check_soon; fields char fg bg bold shown.
_style_is() {
  local col=$1 row=$2; shift 2
  local fg bg bold shown char
  read -r fg bg bold shown char <<<"$(style_at "$col" "$row")"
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

e2e_start xterm C.UTF-8
wait_for "ZEPO - Gloseprogrammet for DEG!"
wait_row 24 '┘$'

# Eight colours: the bar is yellow on red as bold 33 on 41, the frames are
# drawn and stand out from the black.
check_style 30 6 "the bar's first cell" char=_ bg=41
check_style 32 6 "the first item's text in the bar" char=R bg=41 fg=33 bold=1
check_style 1 2 "the main screen's corner" char=┌ shown=1
check_style 28 5 "the menu's frame" char=│ shown=1
# A frame line is a run of one glyph: all of it must reach the screen.
line50=$(printf '─%.0s' $(seq 50))
check_soon _cells_are 18 1 "└${line50}┘" "the StatusPanel's bottom frame drawn whole"
check_style 35 7 "an item off the bar" char=E bg=40 shown=1

# To the setup menu through the main menu: the bar follows to its item.
send_keys Down Down
wait_row 23 'Hjelp: Endre opsjoner'
check_style 37 8 "the bar on Setup-meny" char=S bg=41 fg=33 bold=1
check_style 32 6 "the bar has left the first item" char=R bg=40 shown=1
send_keys Enter
wait_for "F1 - Aktivt språk:"
check_style 28 2 "the setup window's corner" char=┌ shown=1
check_style 30 6 "the setup labels" char=F shown=1
check_soon _cells_are 15 28 "└${line50}┘" "the setup window's bottom frame drawn whole"

# F1: a new language, shown at once in the order lines too.
send_keys F1
send_text "Fransk"; send_keys Enter
wait_word 6 49 "Fransk"
wait_word 10 54 "Norsk - Fransk"
check_soon _word_at 11 53 "Norsk - Fransk" "the entry order names the new language"
# F6: the entry order turns round; the drill order stays.
send_keys F6
wait_word 11 53 "Fransk - Norsk"
check_soon _word_at 10 54 "Norsk - Fransk" "the drill order is left alone"
send_keys Escape
wait_for "Hovedmeny"
wait_row 16 'Språk: Fransk '

# F5: the upper prompt asks for the French word, the lower one for the
# Norwegian word.
pairs=("fromage:ost" "pain:brød")
send_keys F5
wait_for "Registrering av nye gloser"
n=0
for pair in "${pairs[@]}"; do
  wait_word 7 30 "Skriv inn glosa på Fransk:"
  send_text "${pair%%:*}"; send_keys Enter
  wait_word 9 30 "Skriv inn glosa på Norsk:"
  send_text "${pair#*:}"; send_keys Enter
  n=$((n + 1))
  wait_row 15 "Antall gloser: +$n "
done
send_keys Escape
wait_for "2 nye gloser registrert!"

# The edit window: Norwegian words on the left, French on the right, under
# the new heading; its bar is visible with eight colours too.
send_keys F6
wait_for "Editere gloser i minnet"
wait_for "Fransk"
check_soon _word_at 7 31 "ost" "the Norwegian word of the first pair"
check_soon _word_at 7 52 "fromage" "the French word of the first pair"
check_soon _word_at 8 31 "brød" "the Norwegian word of the second pair"
check_soon _word_at 8 52 "pain" "the French word of the second pair"
check_style 31 7 "the edit bar" char=o bg=41 fg=33 bold=1
check_style 31 8 "a word off the edit bar" bg=40 shown=1
send_keys Escape
wait_for "Hovedmeny"

# The drill keeps Norwegian on the left (its own order was not changed).
send_keys F7
wait_word 14 45 "fromage"
check_soon _cells_are 14 32 " ost" "the Norwegian word ends in column 35"
check_soon _word_at 12 45 "Fransk" "the drill's heading names the new language"
send_keys Escape
wait_for "Hovedmeny"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0 (was $E2E_STATUS)"
e2e_done
