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
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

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
register_pairs Fransk Norsk "${pairs[@]}"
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

leave_zepo
e2e_done
