#!/usr/bin/env bash
# The usual 80 x 24 terminal: ZEPO says what size it needs and what it has,
# keys typed meanwhile wait until the window fits instead of acting unseen,
# and Ctrl-C there ends ZEPO with the terminal given back. A terminal that
# takes the window-size request (xterm's kind, not inside tmux or screen) is
# asked once to make room; inside tmux it is not asked.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

e2e_start tmux-256color C.UTF-8 80 24
wait_for "Vindauget er for lite: ZEPO treng 80 × 25, no 80 × 24."
check_soon _has_text "Gjer vindauget større, så kjem skjermen att." "what to do about it"

# Esc and J would end the program unseen; they wait instead.
send_keys Escape
sleep 0.3
send_keys j
sleep 1
check [ -n "$(zepo_pid)" ] "zepo still runs: the keys did not act while the window was too small"
check [ ! -s "$E2E_WORK/.exit" ] "zepo has not ended"

# The window fits: the screen comes, then the keys act. (The question drops
# keys typed before it, as it always does: the J is not taken for an answer.)
e2e_tmux resize-window -t s -x 80 -y 25
wait_for "Er du sikker(j/n)?"
wait_row 24 '┘$'
send_keys n
wait_for "Hovedmeny"
check [ -n "$(zepo_pid)" ] "zepo lives on after N"

# Smaller again, at another size: the message follows; Ctrl-C ends ZEPO.
e2e_tmux resize-window -t s -x 70 -y 20
wait_for "Vindauget er for lite: ZEPO treng 80 × 25, no 70 × 20."
send_keys C-c
wait_exit
check [ "$E2E_STATUS" = 130 ] "ended as an interrupt (exit code $E2E_STATUS)"
wait_row 20 '^e2e\$'
wait_info '#{cursor_flag}' 1
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
e2e_stop

# The request, as the program writes it, through script(1)'s log: sent once
# for an xterm outside a multiplexer, never inside tmux or screen.
if ! command -v script >/dev/null; then
  echo "note: script(1) not installed, the size request is not checked"
  e2e_done
fi
# run_logged NAME ENVIRONMENT...: zepo in an 80 x 24 window, its output logged.
run_logged() {
  local name=$1; shift
  cat >"$E2E_WORK/.run" <<RUN
cd "$E2E_WORK"
env -u TMUX -u STY LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEPO_SOUND=off $* script -qfec '$E2E_ZEPO' '$E2E_WORK/$name.log'
echo \$? >.exit
PS1='e2e\$ ' exec bash --norc --noprofile -i
RUN
  e2e_tmux new-session -d -s s -x 80 -y 24 "bash --norc --noprofile $E2E_WORK/.run"
  wait_for "Vindauget er for lite"
  send_keys C-c
  wait_exit
  e2e_stop
}
requests() { grep -ao $'\e\\[8;[0-9]*;[0-9]*t' "$E2E_WORK/$1.log" | tr -d '\033' | tr '\n' ' '; }
run_logged xterm TERM=xterm-256color
check [ "$(requests xterm)" = "[8;25;80t " ] "xterm: asked once for 80 x 25 (asked: '$(requests xterm)')"
run_logged tmux TERM=xterm-256color TMUX=/tmp/tmux-0/default,1,0
check [ -z "$(requests tmux)" ] "inside tmux: not asked"
run_logged screen TERM=screen-256color
check [ -z "$(requests screen)" ] "TERM=screen: not asked"
e2e_done
