#!/usr/bin/env bash
# A pupil registers three pairs, pages through them, takes the test answering
# one in capitals and one wrong, and sees the grade figures and the message.
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
e2e_start


wait_for "Hovedmeny"

# Three pairs through the register window (F5).
send_keys F5
register_pairs Norsk Engelsk "hus:house" "katt:cat" "hund:dog"
send_keys Escape
wait_for "3 nye gloser registrert!"

# The drill (F7): the first pair, then the next with Down; Down past the end
# leaves the last pair on the screen.
send_keys F7
wait_cells 14 33 "hus"
check _cells_are 14 45 "house" "the drill starts on the first pair"
send_keys Down
wait_cells 14 32 "katt"
send_keys Down Down Down
wait_cells 14 32 "hund"
check _cells_are 14 45 "dog " "the drill does not wrap around"
send_keys Escape
wait_for "Hovedmeny"

# The test (F8): the options with their defaults, then F4.
send_keys F8
wait_cells 6 54 "Ungdomsskule"
check _cells_are 7 54 "Norsk -> Engelsk" "the default direction"
check _cells_are 8 54 "Kronologisk" "the default order"
send_keys F3
wait_cells 8 54 "Tilfeldig"
send_keys F3
wait_cells 8 54 "Kronologisk"
send_keys F4

wait_cells 11 50 "hus"
send_text "HOUSE"; send_keys Enter
wait_for "Rett svar!"
wait_cells 11 50 "katt"
check _cells_are 17 36 "  1" "one answered"
send_text "cat"; send_keys Enter
wait_cells 11 50 "hund"
send_text "cow"; send_keys Enter
wait_for "Rett svar er ---------->"
check _cells_are 15 50 "dog" "the right answer is shown"
send_keys Space

# Two of three: 67 %, M- in block figures (M from column 52, the minus sign
# in row 19 from column 58) and a comment of the 61-70 band.
wait_for "...  Trykk ein tast..."
check _cells_are 17 36 "  3" "three answered"
check _cells_are 18 36 "  2" "two right"
check _cells_are 19 36 " 67" "67 per cent"
check _cells_are 21 36 "  0" "none left"
check _cells_are 17 52 "▒▌  ▒▌" "the M's top row"
check _cells_are 18 52 "▒▒▌▒▒▌" "the M's second row"
check _cells_are 19 58 "▒▒▒▌" "the minus sign"
if ! screen_text | grep -qE "(Over 60% er jo litt|Du greier betre enn dette)\.\.\.  Trykk ein tast\.\.\."; then
  check false "the comment of the 61-70 band"
fi
send_keys Space
wait_for "Karakteren du fekk vart: M-"
wait_for "Hovedmeny"

e2e_done
