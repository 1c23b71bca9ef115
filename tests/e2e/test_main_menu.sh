#!/bin/bash
# The main menu in a real terminal: the bar, the information window, a refusal,
# the question before leaving, and a clean end.
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

wait_for "Registrere nye gloser"
wait_for "ZEPO - Gloseprogrammet for DEG!"
wait_row 23 "Skrive inn gloser"

# The bar follows Down and wraps with Up from the first item.
send_keys Down
wait_row 23 "Sjå, endre og slette gloser"
check _row_matches 7 "Editere gloser" "item 2 on row 7"
send_keys Up Up
wait_row 23 "Gå tilbake til DOS"
send_keys Home

# The highlighted row carries the bar colour (yellow on red).
bar_row=$(screen_colours | sed -n 6p)
check grep -q "41m" <<<"$bar_row" "the bar is red on row 6"

# F10 shows the information window until a key.
send_keys F10
wait_for "ZEPO er eit gloseprogram"
wait_row 23 "Trykk ein tast..."
send_keys a
wait_gone "ZEPO er eit gloseprogram"
wait_row 23 "Skrive inn gloser"

# F4 with no words refuses.
send_keys F4
wait_for "Ingen gloser registrert!"

# Esc asks; N returns to the same item; the next Esc and J end the program.
send_keys Down Down Escape
wait_for "Er du sikker(j/n)?"
wait_row 23 "Trykk 'J' for å avslutte. 'N' går tilbake"
send_keys n
wait_row 23 "Endre opsjoner"
wait_gone "Er du sikker(j/n)?"
send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0"
# The shell's prompt comes where the program left the cursor: column 1, row 24.
wait_row 24 '^e2e\$'
e2e_done
