#!/bin/bash
# A pupil types a pair and presses F3 before saving: ZEPO asks first. N keeps
# the pair; J loads the demo list over it. Just after a load F3 asks nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
e2e_start
demo_pairs=$(( $(stat -c %s "$E2E_WORK/DEMOFIL.ZPS") / 32 ))

wait_for "Registrere nye gloser"
send_keys F5
wait_for "Skriv inn glosa på Norsk:"
send_text "fjell"
send_keys Enter
wait_for "Skriv inn glosa på Engelsk:"
send_text "mountain"
send_keys Enter
wait_row 15 'Antall gloser: +1 '
send_keys Escape
wait_for "1 ny glose registrert!"

send_keys F3
wait_for "Ulagra gloser går tapt! Hente(j/n)?"
wait_for "Trykk 'J' for å henta glosene frå disk"
send_keys n
wait_for "Operasjon avbroten!"
wait_row 15 'Antall gloser: +1 '

send_keys F3
wait_for "Ulagra gloser går tapt! Hente(j/n)?"
send_keys j
wait_for "DEMOFIL henta frå disk!"
wait_row 15 "Antall gloser: +$demo_pairs "

# Nothing new since the load: F3 loads at once.
send_keys Down
wait_gone "DEMOFIL henta frå disk!"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
check [ "$(screen_text | grep -c 'Hente(j/n)')" = 0 ] "no question right after a load"

leave_zepo
e2e_done
