#!/usr/bin/env bash
# A pupil's first start: reads the documentation a page at a time, loads the
# demo list, pages through it in the drill, takes the test the other way round
# (one answer in capitals with Å, one wrong), breaks it off and sees the grade
# on the MessageLine; then leaves with Esc and J and gets the terminal back as
# it was, the command line going on from row 24.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # the script counts characters, not bytes
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

# The demo pairs as the word file holds them: 32-byte records, each a length
# byte and 15 bytes for the Norwegian word, then the same for the foreign word,
# in code page 865.
mapfile -t pairs < <(python3 - "$E2E_WORK/DEMOFIL.ZPS" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
for at in range(0, len(data), 32):
    r = data[at:at + 32]
    print(r[1:1 + r[0]].decode('cp865') + '\t' + r[17:17 + r[16]].decode('cp865'))
PY
)
[ "${#pairs[@]}" -ge 5 ] || fail "the demo list has too few pairs to make the journey (${#pairs[@]})"
nor=(); foreign=()
for p in "${pairs[@]}"; do nor+=("${p%%$'\t'*}"); foreign+=("${p#*$'\t'}"); done
count=${#pairs[@]}

# The documentation's lines as text, to know what each page must show.
mapfile -t doc < <(iconv -f CP865 -t UTF-8 "$E2E_WORK/ZEPO.DOC" | tr -d '\r')

e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"
wait_row 24 '┘$'

# F1: the first page starts with the document's first line (text from column
# 5, inside the frame); Page Down shows the next 23 lines.
send_keys F1
wait_cells 2 5 "${doc[0]}"
check_soon _cells_are 24 5 "${doc[22]}" "the first page ends with line 23 of the document"
send_keys PageDown
wait_cells 2 5 "${doc[23]}"
check_soon _lacks_text "${doc[3]}" "Page Down has left the first page"
send_keys Escape
wait_for "Hovedmeny"
wait_row 15 'Antall gloser: +0 '

# F3: the demo list, its count and its comment.
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 "Antall gloser: +$count "
check_soon _has_text "Kommentar: Døme:" "the demo list's comment on the StatusPanel"

# F7: the drill starts on the first pair; Down, Down, Up page through them.
# The left word ends in column 35, the right one starts in column 45.
show_pair() { _cells_are 14 $((35 - ${#nor[$1]})) " ${nor[$1]}" && _word_at 14 45 "${foreign[$1]}"; }
wait_drill() { _poll "$E2E_WAIT" show_pair "$1" || fail "the drill never showed pair $(($1 + 1)) (${nor[$1]} / ${foreign[$1]})"; }
send_keys F7
wait_drill 0
send_keys Down
wait_drill 1
send_keys Down
wait_drill 2
send_keys Up
wait_drill 1
send_keys Escape
wait_for "Hovedmeny"

# F8: the options; F2 turns the test round so that the Norwegian word is asked
# for, F4 starts it. The first answer in capitals, the second in capitals with
# a letter outside a-z, the third wrong; Esc at the fourth breaks off.
send_keys F8
wait_cells 7 54 "Norsk -> Engelsk"
send_keys F2
wait_cells 7 54 "Engelsk -> Norsk"
send_keys F4
wait_word 11 50 "${foreign[0]}"
check_soon _cells_are 13 30 "Norsk " "the Norwegian word is asked for"
send_text "${nor[0]^^}"; send_keys Enter
wait_for "Rett svar!"
wait_word 11 50 "${foreign[1]}"
check_soon _cells_are 18 36 "  1" "the capitals were right"
send_text "${nor[1]^^}"; send_keys Enter
wait_word 11 50 "${foreign[2]}"
check_soon _cells_are 18 36 "  2" "the capitals with a letter outside a-z were right"
wrong="feil"
[ "$wrong" != "${nor[2]}" ] || wrong="gale"
send_text "$wrong"; send_keys Enter
wait_for "Rett svar er ---------->"
check_soon _word_at 15 50 "${nor[2]}" "the right answer is shown as stored"
check_soon _cells_are 18 36 "  2" "the wrong answer is not counted right"
send_keys Space
wait_word 11 50 "${foreign[3]}"
check_soon _lacks_text "Rett svar er" "the right answer goes with the key"
send_keys Escape

# Broken off at the fourth question: 4 asked, 2 right, 50 %, the rest left;
# no comment, only the prompt for a key.
wait_for "Trykk ein tast..."
check_soon _cells_are 17 36 "  4" "four asked, the broken-off one among them"
check_soon _cells_are 18 36 "  2" "two right"
check_soon _cells_are 19 36 " 50" "50 per cent"
check_soon _cells_are 21 36 "$(printf '%3d' $((count - 4)))" "the rest left"
check_soon _lacks_text "...  Trykk ein tast..." "no comment after a broken-off test"
send_keys Space
wait_for "Hovedmeny"
# 50 % on the lower secondary scale is a plain G.
wait_row 20 'Melding: Karakteren du fekk vart: G +│'
wait_row 15 "Antall gloser: +$count "

# Leaving: Esc asks, J ends with exit code 0. The last screen stays, row 25
# is cleared, and the shell's prompt comes at column 1 of row 24, where the
# program left the cursor; the terminal modes are as they were.
leave_zepo
wait_row 24 '^e2e\$'
check [ "$(pane_info '#{cursor_y}')" = 23 ] "the cursor on row 24"
check [ "$(row_text 25)" = "" ] "row 25 cleared"
check_soon _row_matches 23 '^│ Hjelp:' "the main screen stays in view above the prompt"
wait_info '#{cursor_flag}' 1
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
# The terminal answers typed lines again: echo is back, in cooked mode.
send_text 'echo fram-$((6 * 7))'; send_keys Enter
wait_for "fram-42"
e2e_done
