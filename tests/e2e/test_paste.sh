#!/bin/bash
# A pupil pastes a long text into a word field: it is taken in at once (the
# refused characters past the full field cost no beep each), the field keeps its
# first 15 characters, and Enter keys inside a later paste still end the fields;
# a letter pasted in decomposed form arrives as the code page's letter.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
e2e_start

python3 -c "import sys; sys.stdout.write(('glosetekst' * 10240)[:102400])" >"$E2E_WORK/.paste-big"
# The second pair's Norwegian word comes decomposed: "e" and a combining acute.
printf 'dog\nkafe\xcc\x81\ncoffee\n' >"$E2E_WORK/.paste-lines"

wait_for "Registrere nye gloser"
send_keys F5
wait_for "Skriv inn glosa på Norsk:"

start=$(date +%s%N)
e2e_tmux load-buffer -b big "$E2E_WORK/.paste-big"
e2e_tmux paste-buffer -d -b big -t s
send_keys Enter
wait_for "Skriv inn glosa på Engelsk:" 20
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "100 KB paste taken in ${ms} ms"
check [ "$ms" -lt 2000 ] "a 100 KB paste is taken in well under the old hours (${ms} ms)"
check _has_text "glosetekstglose" "the field holds the first 15 characters"

# One paste with line ends: the foreign word, then a whole second pair.
e2e_tmux load-buffer -b lines "$E2E_WORK/.paste-lines"
e2e_tmux paste-buffer -d -b lines -t s
wait_row 15 'Antall gloser: +2 ' 10
send_keys Escape
wait_for "2 nye gloser registrert!"

send_keys F6
wait_for "Editere gloser i minnet"
check _has_text "glosetekstglose" "the first pair's Norwegian word is the paste's start"
check _has_text "dog" "the first pair's foreign word came from the second paste"
check _has_text "kafé" "the second pair came from the same paste, its accent composed"
check [ "$(screen_text | grep -c 'glosetekstglosete')" = 0 ] "nothing past 15 characters was stored"
send_keys Escape
wait_gone "Editere gloser i minnet"

# Two hundred pairs in one paste are stored at once, not 400 ms a pair; the
# pause after a pair is for one typed by hand.
for i in $(seq 200); do printf 'ord%d\nword%d\n' "$i" "$i"; done >"$E2E_WORK/.paste-pairs"
send_keys F5
wait_for "Skriv inn glosa på Norsk:"
start=$(date +%s%N)
e2e_tmux load-buffer -b pairs "$E2E_WORK/.paste-pairs"
e2e_tmux paste-buffer -d -b pairs -t s
wait_row 15 'Antall gloser: +202 ' 60
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "200 pasted pairs stored in ${ms} ms"
check [ "$ms" -lt 10000 ] "200 pasted pairs are stored in well under the 80 s of the pauses (${ms} ms)"
send_keys Escape
wait_for "200 nye gloser registrert!"

leave_zepo
e2e_done
