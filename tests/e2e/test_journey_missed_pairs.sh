#!/usr/bin/env bash
# A pupil takes a test, misses two pairs, chooses "Berre feil" with F3, is
# asked exactly those two again in list order, answers them right and gets S;
# then nothing is missed and F3 toggles the two usual orders again.
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
e2e_start

wait_for "Hovedmeny"

send_keys F5
register_pairs Norsk Engelsk "hus:house" "katt:cat" "hund:dog" "bil:car"
send_keys Escape
wait_for "4 nye gloser registrert!"

# The first test, in list order: katt and bil answered wrong.
send_keys F8
wait_cells 8 54 "Kronologisk"
send_keys F4
for answer in house kitten dog bus; do
  case $answer in
    house) wait_cells 11 50 "hus" ;;
    kitten) wait_cells 11 50 "katt" ;;
    dog) wait_cells 11 50 "hund" ;;
    bus) wait_cells 11 50 "bil" ;;
  esac
  send_text "$answer"; send_keys Enter
  case $answer in
    kitten | bus) wait_for "Rett svar er ---------->"; send_keys Space; wait_gone "Rett svar er" ;;
    *) wait_for "Rett svar!"; wait_gone "Rett svar!" ;;
  esac
done
wait_for "...  Trykk ein tast..."
check _cells_are 18 36 "  2" "two right in the first test"
send_keys Space
wait_for "Karakteren du fekk vart:"
wait_for "Hovedmeny"

# The options now offer the third order, and say what it does.
send_keys F8
wait_cells 8 54 "Kronologisk"
send_keys F3
wait_cells 8 54 "Tilfeldig  "
send_keys F3
wait_cells 8 54 "Berre feil "
check _cells_are 14 30 "Berre feil: spør berre dei du svara feil på sist" "the help row says what it does"
send_keys F4

# Only katt and bil, in list order; the count left starts from two.
wait_cells 11 50 "katt"
send_text "cat"; send_keys Enter
wait_for "Rett svar!"
wait_cells 11 50 "bil"
check _cells_are 17 36 "  1" "one answered"
check _cells_are 21 36 "  1  " "one left of the two"
send_text "car"; send_keys Enter
wait_for "...  Trykk ein tast..."
check _cells_are 17 36 "  2" "two answered"
check _cells_are 19 36 "100" "100 per cent"
check _cells_are 21 36 "  0" "none left"
check _cells_are 17 52 " ▒▒▒▌" "the S in block figures"
if ! screen_text | grep -qE "(MAGNIFICENT|PERFIC)\.\.\.  Trykk ein tast\.\.\."; then
  check false "the comment for 100 %"
fi
send_keys Space
wait_for "Karakteren du fekk vart: S"
wait_for "Hovedmeny"

# All right: nothing is remembered, F3 toggles the two usual orders.
send_keys F8
wait_cells 8 54 "Kronologisk"
send_keys F3
wait_cells 8 54 "Tilfeldig  "
send_keys F3
wait_cells 8 54 "Kronologisk"
check _cells_are 14 30 "Trykk F-Tast for å skifte/velge. Esc går tilbake" "the usual help row"
send_keys Escape
wait_for "Gloseprøve avbroten"

e2e_done
