#!/usr/bin/env bash
# SIGTTIN and SIGTTOU (a read or write from the background, or sent from
# outside) stop ZEPO as Ctrl-Z does: the terminal is given back first – cooked
# modes, the cursor shown, keypad mode off – and taken again on fg. Run from
# plain sh, which, unlike an interactive bash, does not mend a stopped job's
# terminal behind its back.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
command -v sh >/dev/null || { echo "SKIP: no sh"; exit 0; }

pane_modes() { stty -g -F "$(pane_info '#{pane_tty}')"; }

e2e_tmux new-session -d -s s -x 80 -y 25 \
  "cd '$E2E_WORK' && ZEPO_SOUND=off ZEPO_COLOURS=terminal ZEPO_DATA='$E2E_WORK/.no-data' TERM=tmux-256color PS1='e2e\$ ' sh -i"
e2e_tmux set-option -g escape-time 10 >/dev/null
wait_for 'e2e$'
before=$(pane_modes)
send_text "'$E2E_ZEPO'"; send_keys Enter
wait_row 24 '┘$'
pid=$(zepo_pid)
check [ -n "$pid" ] "zepo runs"

for sig in TTIN TTOU; do
  check_soon _info_is '#{keypad_flag}' 1 "SIG$sig: keypad mode on before the stop"
  kill -s "$sig" "$pid"
  check_soon _info_is '#{cursor_flag}' 1 "SIG$sig: the cursor is shown while stopped"
  check [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] "SIG$sig: zepo stopped"
  check_soon _info_is '#{keypad_flag}' 0 "SIG$sig: keypad mode off while stopped"
  check [ "$(pane_modes)" = "$before" ] "SIG$sig: the shell's terminal modes while stopped"
  send_text fg; send_keys Enter
  wait_row 24 '┘$'
  wait_info '#{cursor_flag}' 0
  check_soon _info_is '#{keypad_flag}' 1 "SIG$sig: keypad mode on again after fg"
  check [ "$(pane_modes)" != "$before" ] "SIG$sig: raw again after fg"
  check [ "$(cells 14 21 4)" = "1.3e" ] "SIG$sig: the screen drawn again"
done
send_keys Escape
wait_for "Er du sikker"
send_keys J
wait_for 'e2e$'
check [ "$(pane_modes)" = "$before" ] "the shell's terminal modes after ZEPO"
e2e_done
