#!/usr/bin/env bash
# A pupil makes a list of their own: types four pairs with æ, ø and å, corrects
# a word and deletes a pair in the edit window, writes a comment, saves the
# list under a name of their own and exports it as text (the bytes on disk are
# checked), changes the language, removes all words, and loads the list back:
# the same pairs, count, comment and language.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # the script counts characters, not bytes
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

_blank() { [ -z "$(cells "$1" "$2" "$3" | tr -d ' ')" ]; }

# What the pupil types, and what the list must hold in the end.
typed=("blåbær:blueberry" "sjo:sea" "hytte:cabin" "ørret:trout")
final=("blåbær:blueberry" "sjø:sea" "ørret:trout")
comment="Fjell og fjord, æøå ÆØÅ"

e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"

# F5: four pairs, each counted on the StatusPanel as it is stored; the window
# is cleared for the next pair.
send_keys F5
wait_for "Registrering av nye gloser"
register_pairs Norsk Engelsk "${typed[@]}"
send_keys Escape
wait_for "4 nye gloser registrert!"

# F6: the second pair's Norwegian word gets its ø (End, Backspace, ø), the
# third pair goes with Del; the fourth moves up into its row.
send_keys F6
wait_for "Editere gloser i minnet"
wait_word 7 31 "blåbær"
check_soon _word_at 10 52 "trout" "the fourth pair on the fourth row"
send_keys Down Enter End BSpace
send_text "ø"
send_keys Enter
wait_word 8 31 "sjø"
send_keys Down Delete
wait_gone "hytte"
check_soon _lacks_text "cabin" "the deleted pair's foreign word is gone too"
check_soon _word_at 9 31 "ørret" "the pair after the deleted one moves up"
check_soon _word_at 9 52 "trout" "with its foreign word"
check_soon _blank 10 30 17 "the row under the last pair is empty (Norwegian)"
check_soon _blank 10 51 17 "the row under the last pair is empty (foreign)"
send_keys Escape
wait_for "Hovedmeny"
wait_row 15 'Antall gloser: +3 '

# The setup menu (third item): a comment with æøå in both cases.
send_keys Home Down Down Enter
wait_for "F2 - Kom:"
send_keys F2
send_text "$comment"; send_keys Enter
wait_word 7 40 "$comment"
send_keys Escape
wait_row 17 "Kommentar: $comment +│"

# F2: a name of our own with F4, then Enter writes the word files.
send_keys F2
wait_row 9 'DEMOFIL'
send_keys F4
wait_for "Filnamn: 1-8 teikn"
send_text "MINE"; send_keys Enter
wait_row 9 'MINE    '
send_keys Enter
wait_for "Gloser lagra til ZEPO fil: (MINE)."

# The word files hold the pairs in order (length byte and 15 bytes each,
# code page 865) and the comment and language; bytes after a string's last
# character are not looked at.
read_pairs() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
if len(data) % 32:
    print("size %d is no multiple of 32" % len(data))
for at in range(0, len(data) - len(data) % 32, 32):
    r = data[at:at + 32]
    print(r[1:1 + r[0]].decode('cp865') + ':' + r[17:17 + r[16]].decode('cp865'))
PY
}
read_header() {
  python3 - "$1" <<'PY'
import sys
h = open(sys.argv[1], 'rb').read()
print("%d bytes" % len(h))
print(h[1:1 + h[0]].decode('cp865') + '|' + h[39:39 + h[38]].decode('cp865'))
PY
}
check [ "$(read_pairs "$E2E_WORK/MINE.ZPS")" = "$(printf '%s\n' "${final[@]}")" ] "MINE.ZPS holds the three pairs in order"
check [ "$(read_header "$E2E_WORK/MINE.ZPD")" = "54 bytes"$'\n'"$comment|Engelsk" ] "MINE.ZPD holds the comment and the language"

# F2, F1, Enter: the text export. Each line: the Norwegian word in code page
# 865 and blanks up to 20 bytes, the foreign word, CR LF.
send_keys F2
wait_row 9 'MINE'
send_keys F1 Enter
wait_for "Gloser lagra til ASCII fil (MINE.TXT)."
python3 - "$E2E_WORK/expected.txt" "${final[@]}" <<'PY'
import sys
with open(sys.argv[1], 'wb') as out:
    for pair in sys.argv[2:]:
        nor, foreign = pair.split(':')
        out.write(nor.encode('cp865').ljust(20, b' ') + foreign.encode('cp865') + b'\r\n')
PY
check test -f "$E2E_WORK/MINE.txt" "the text file is named in small letters"
if ! cmp "$E2E_WORK/expected.txt" "$E2E_WORK/MINE.txt"; then
  check false "MINE.txt byte for byte"
  od -c "$E2E_WORK/MINE.txt" | head -8
fi
bytes_at() { od -An -tx1 -j "$1" -N "$2" "$E2E_WORK/MINE.txt" | tr -d ' \n'; }
check [ "$(bytes_at 0 6)" = "626c86629172" ] "blåbær with å and æ as the bytes 86 and 91"
check [ "$(bytes_at 29 5)" = "0d0a736a9b" ] "CR LF after the first line, then sjø with ø as 9B"

# Another language in the setup menu, then F4 and J: no words, the comment
# back to its start value; the language stays until a load.
send_keys Home Down Down Enter
wait_for "F1 - Aktivt språk:"
send_keys F1
send_text "Tysk"; send_keys Enter
wait_word 6 49 "Tysk"
send_keys Escape
wait_row 16 'Språk: Tysk '
send_keys F4
wait_for "Vil du virkeleg fjerne glosene(j/n)?"
send_keys J
wait_for "Glosene fjerna frå RAM!"
wait_row 15 'Antall gloser: +0 '
check_soon _lacks_text "$comment" "removing all words resets the comment"

# F3 loads MINE, the name given in the save window: count, comment, language.
send_keys F3
wait_for "MINE henta frå disk!"
wait_row 15 'Antall gloser: +3 '
check_soon _row_matches 16 'Språk: Engelsk ' "the language comes back from the file"
check_soon _row_matches 17 "Kommentar: $comment +│" "the comment comes back from the file"

# The edit window shows the same pairs under the language's heading.
send_keys F6
wait_for "Editere gloser i minnet"
wait_word 5 57 "Engelsk"
row=7
for pair in "${final[@]}"; do
  check_soon _word_at $row 31 "${pair%%:*}" "row $row: ${pair%%:*}"
  check_soon _word_at $row 52 "${pair#*:}" "row $row: ${pair#*:}"
  row=$((row + 1))
done
check_soon _blank 10 30 17 "nothing after the third pair (Norwegian)"
check_soon _blank 10 51 17 "nothing after the third pair (foreign)"
send_keys Escape
wait_for "Hovedmeny"

leave_zepo
e2e_done
