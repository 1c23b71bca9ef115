#!/bin/bash
# A pupil with a list of 65 535 pairs reaches its end in the edit window with
# one key, pages back and forth by eight pairs, and corrects the last pair.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

python3 - "$E2E_WORK" <<'PY'
import sys
def field(text, size):
    b = bytes([len(text)]) + text.encode()
    return b + bytes(size - len(b))
with open(sys.argv[1] + "/DEMOFIL.ZPS", "wb") as f:
    f.write(b"".join(field("ord%d" % i, 16) + field("word%d" % i, 16) for i in range(1, 65536)))
with open(sys.argv[1] + "/DEMOFIL.ZPD", "wb") as f:
    f.write(field("Lang liste", 38) + field("Engelsk", 16))
PY

e2e_start
wait_for "Registrere nye gloser"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 'Antall gloser: +65535 '

send_keys F6
wait_for "Editere gloser i minnet"
wait_row 7 ' ord1 +│ +word1 '
send_keys End
wait_row 14 ' ord65535 +│ +word65535 '
wait_row 7 ' ord65528 +│ +word65528 '
send_keys PPage
wait_row 7 ' ord65520 +│ +word65520 '
send_keys PPage PPage
wait_row 7 ' ord65504 +│ +word65504 '
send_keys NPage
wait_row 7 ' ord65512 +│ +word65512 '
send_keys Home
wait_row 7 ' ord1 +│ +word1 '
send_keys NPage NPage
wait_row 7 ' ord17 +│ +word17 '
wait_row 14 ' ord24 +│ +word24 '

# The bar keeps its column: End from the foreign column, then edit that word.
send_keys Right End Enter
send_text "siste"
send_keys Enter
wait_row 14 ' ord65535 +│ +siste '
send_keys Escape
wait_gone "Editere gloser i minnet"

leave_zepo
e2e_done
