#!/usr/bin/env bash
# A pupil in the C locale (no UTF-8: frames in the terminal's line drawing,
# letters outside ASCII as plain ones) loads the demo list, goes out to an
# interactive shell with F9, runs a command there and comes back with "exit":
# the main screen is whole again, with the word list as it was.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # the script's own text handling; zepo gets the C locale
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

_top_row_drawn() { [ "$(cells 2 1 26 | tr -d ' ' | wc -m)" -ge 25 ]; }
_cleared_below_row1() { [ -z "$(screen_text | sed 1d | tr -d ' \n')" ]; }
_has_line() { screen_text | grep -qx -- "$1"; }
wait_line() { _poll "$E2E_WAIT" _has_line "$1" || fail "no line reading just '$1'"; }

# The main screen in the C locale: frames and shades in line drawing (the
# capture shows the set's letters: l corner, q line, a shade), the bar
# bright yellow on red.
check_main_screen() {
  check_style 1 2 "the top-left corner in line drawing ($1)" char=l acs=1 shown=1
  check_style 2 2 "the top frame line in line drawing ($1)" char=q acs=1 shown=1
  check_style 2 4 "the shade of the block letters in line drawing ($1)" char=a acs=1 shown=1
  check_soon _top_row_drawn "the top frame row is drawn, not blanks ($1)"
  check_style 32 "$2" "the bar ($1)" char=R bg=41 fgi=11
}

# F9 finds no COMSPEC here, so it runs the interactive SHELL.
unset COMSPEC
export SHELL=/bin/sh
e2e_start tmux-256color C
wait_for "ZEPO - Gloseprogrammet for DEG!"
wait_row 24 'j$'   # the last row, its corner in line drawing
check_main_screen "at the start" 6

# The demo list; letters outside ASCII shown as plain ones (å as a, ø as o).
send_keys F3
wait_for "DEMOFIL henta fra disk!"
wait_row 15 'Antall gloser: +32 '
check_soon _row_matches 17 'Kommentar: Dome: 32 gloser' "the comment with its ø as o"

# F9: the greeting on row 1 (exit in light green, the rest in light
# magenta), the cursor shown, the shell's prompt after it.
send_keys F9
wait_row 1 '^Have a nice DOS!       Skriv exit for a komme tilbake til ZEPO!'
check_style 1 1 "the greeting's colour" char=H fgi=13
check_style 30 1 "exit in its own colour" char=e fgi=10
wait_info '#{cursor_flag}' 1
check_soon _cleared_below_row1 "the screen is cleared below the greeting"
# The quotes make the shell's answer differ from the typed line.
send_text 'echo "hei" fra skalet'; send_keys Enter
wait_line "hei fra skalet"
send_text "exit"; send_keys Enter

# Back: the main screen whole, the message, the list as it was.
wait_for "Velkommen tilbake fra DOS!"
wait_row 24 'j$'
check_soon _lacks_text "hei fra skalet" "the shell's lines are gone"
check_soon _row_matches 15 'Antall gloser: +32 ' "the 32 pairs are still there"
check_soon _row_matches 17 'Kommentar: Dome: 32 gloser' "the comment is still there"
check_soon _has_text "Hovedmeny" "the menu is drawn again"
wait_info '#{cursor_flag}' 0
check_main_screen "after the shell" 6

# The drill still shows the first pair of the demo list.
send_keys F7
wait_word 14 45 "house"
check_soon _cells_are 14 32 " hus" "the first pair's Norwegian word"
send_keys Escape
wait_for "Hovedmeny"

leave_zepo
wait_row 24 '^e2e\$'
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
e2e_done
