#!/bin/bash
# A pupil types two pairs with æ, ø and å, sees them counted, corrects a typo in
# the edit window, deletes a pair and leaves the program.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

wait_for "Registrere nye gloser"

send_keys F5
wait_for "Registrering av nye gloser"
wait_for "Skriv inn glosa på Norsk:"
send_text "blåbær"
send_keys Enter
wait_for "Skriv inn glosa på Engelsk:"
send_text "bluebrry"
send_keys Enter
wait_row 15 'Antall gloser: +1 '
wait_gone "bluebrry"
send_text "sjø"
send_keys Enter
send_text "sea"
send_keys Enter
wait_row 15 'Antall gloser: +2 '
send_keys Escape
wait_for "2 nye gloser registrert!"
wait_gone "Registrering av nye gloser"

send_keys F6
wait_for "Editere gloser i minnet"
wait_for "blåbær"
wait_for "sjø"
# The bar starts on "blåbær"; Right takes it to "bluebrry".
send_keys Right Enter End Left Left Left Insert
send_text "e"
send_keys Enter
wait_for "blueberry"
# Right from the foreign word goes to the next pair: delete "sjø"/"sea".
send_keys Right Delete
wait_gone "sjø"
check [ "$(screen_text | grep -c 'sea')" = 0 ] "the deleted pair's foreign word is gone too"
send_keys Escape
wait_gone "Editere gloser i minnet"
wait_row 15 'Antall gloser: +1 '
wait_for "Avslutte programmet"

send_keys Escape
wait_for "Er du sikker"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0"
e2e_done
