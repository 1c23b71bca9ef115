#!/usr/bin/env bash
# Alt and a digit act as the function key of that number (Alt-0 as F10), for
# the desktop terminals that keep F1 and F10 for their menus: in the main menu
# and in the setup window alike. Esc alone still acts at once.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"

# Alt-1: the documentation, as F1.
send_keys M-1
wait_for "Kva er ZEPO?"
wait_row 25 'PgUp, PgDn, Home, End for å scrolle. Esc går tilbake'
send_keys Escape
wait_for "Hovedmeny"

# Alt-0: the information window, as F10.
send_keys M-0
wait_for "ZEPO er eit gloseprogram"
send_keys a
wait_gone "ZEPO er eit gloseprogram"

# Alt-3: the demo words loaded, as F3.
send_keys M-3
wait_for "DEMOFIL henta frå disk!"

# In the setup window Alt-1 changes the language, as F1 does there.
send_keys Down Down Enter
wait_for "F1 - Aktivt språk:"
send_keys M-1
send_text "Tysk"
send_keys Enter
wait_row 10 'Zepo\. rekkefølgje: Norsk - Tysk +│'
send_keys Escape
wait_for "Hovedmeny"

# Esc alone keeps its meaning, without a wait one would notice.
start=$(date +%s%N)
send_keys Escape
wait_for "Er du sikker(j/n)?"
took=$((($(date +%s%N) - start) / 1000000))
check [ "$took" -lt 1000 ] "Esc acts at once (took $took ms)"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0 (was $E2E_STATUS)"
e2e_done
