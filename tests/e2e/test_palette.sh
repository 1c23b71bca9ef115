#!/usr/bin/env bash
# With 256 colours the sixteen text colours are drawn as the nearest entries
# of the cube and grey ramp, which colour themes leave alone: the bar's yellow
# on red, the frames' dark grey, brown as brown. ZEPO_COLOURS=terminal keeps
# the terminal's own sixteen.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

E2E_COLOURS='' e2e_start
wait_row 24 '┘$'
check_style 32 6 "the bar in the cube's yellow on red" char=R fg='38;5;227' bg='48;5;124'
check_style 1 2 "the frame in the ramp's dark grey" char=┌ fg='38;5;240' bg='48;5;16'
check_style 35 7 "an item off the bar on black" char=E bg='48;5;16'
leave_zepo
e2e_stop

E2E_COLOURS=terminal e2e_start
wait_row 24 '┘$'
check_style 32 6 "the terminal's own red under the bar" char=R bg=41
leave_zepo
e2e_done
