#!/usr/bin/env bash
# The real program on a real terminal: the main screen as it starts, leaving it
# with Esc and J, the terminal given back with the last screen in view; then
# the hostile cases: an 8-colour terminal in the C locale, a larger and a too
# small window, Ctrl-C and Ctrl-Z as keys, a stop from outside, SIGTERM.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8   # this script's own text handling counts characters
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# Characters from column $2 (1-based), $3 of them, of row $1.
cells() { local line; line=$(row_text "$1"); echo "${line:$(($2 - 1)):$3}"; }
esc=$'\e'

# --- start and leave, on tmux's own terminal type
e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"
check [ "$(cells 14 21 4)" = "1.3e" ] "version 1.3e at column 21 of row 14"
check [ "$(cells 20 3 48)" = "Melding: ZEPO - Gloseprogrammet for DEG!        " ] "message line"
check [ "$(cells 2 1 1)" = "┌" ] "the screen starts at the top-left corner"
wait_info '#{cursor_flag}' 0   # the cursor is hidden in the menu
check [ "$(pane_info '#{alternate_on}')" = 0 ] "drawn on the normal screen"
row14=$(screen_colours | sed -n 14p)
# The blanks before it may carry the colour already: they show none.
check grep -qE "${esc}\[35m *1\.3e" <<<"$row14" "version in magenta"
bar=$(screen_colours | grep -F "Registrere nye gloser")
seg=${bar%%Registrere*}; seg=${seg##*│}
check grep -qF "${esc}[41m" <<<"$seg" "menu bar on red"
check grep -qF "${esc}[93m" <<<"$seg" "menu bar in bright yellow"
press_until Escape "Er du sikker(j/n)?"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0 (was $E2E_STATUS)"
wait_row 24 '^e2e\$'
check [ "$(cells 14 21 4)" = "1.3e" ] "last screen stays in view after the end"
check [ "$(row_text 25)" = "" ] "row 25 cleared"
wait_info '#{cursor_flag}' 1   # the cursor is visible again
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
send_text "echo ok-\$((40 + 2))"; send_keys Enter
wait_for "ok-42"
e2e_stop

# --- 8 colours and no UTF-8: frames in line drawing, the bar kept visible
e2e_start xterm C
wait_row 24 'j$'   # the last row, its corner in line drawing
check grep -qF $'\x0elqqq' <<<"$(screen_colours | sed -n 2p)" "frames in line drawing in the C locale"
check grep -qF "Gloseprove" <<<"$(row_text 9)" "letters the locale lacks become plain ones"
bar=$(screen_colours | grep -F "Registrere nye gloser")
# The renditions in force at the bar's text: those since the last reset
# (tmux writes each change of its cells once, so bold may come from the frame).
seg=${bar%%Registrere*}; seg=${seg##*"${esc}[0m"}
for sgr in 1m 33m 41m; do
  check grep -qF "${esc}[$sgr" <<<"$seg" "bar bold yellow on red with 8 colours ($sgr)"
done
send_keys C-c C-z
press_until Escape "Er du sikker(j/n)?"
check [ -z "$(cat "$E2E_WORK/.exit" 2>/dev/null)" ] "Ctrl-C and Ctrl-Z end nothing"
send_keys N
wait_gone "Er du sikker(j/n)?"
e2e_stop

# --- tmux's own type in the C locale: its line drawing must be switched on
e2e_start tmux-256color C
wait_row 24 'j$'
check grep -qF $'\x0elqqq' <<<"$(screen_colours | sed -n 2p)" "tmux-256color: frames in line drawing"
e2e_stop

# --- a terminal type terminfo does not know, and one that cannot place the cursor
for t in no-such-terminal dumb; do
  e2e_start "$t"
  wait_exit
  check [ "$E2E_STATUS" = 2 ] "TERM=$t: exit code 2 (was $E2E_STATUS)"
  check grep -q "zepo: .*TERM" <<<"$(screen_text)" "TERM=$t: a clear line on standard error"
  check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "TERM=$t: terminal untouched"
  e2e_stop
done

# --- a larger window, then too small, then large enough again
e2e_start tmux-256color C.UTF-8 100 30
wait_row 24 '┘$'
check [ "$(cells 2 1 1)" = "┌" ] "top-left of a larger window"
right=$(screen_text | while IFS= read -r line; do echo "${line:80}"; done | tr -d ' \n')
check [ -z "$right" ] "nothing right of column 80"
send_keys Down
wait_for "Hjelp: Sjå, endre og slette gloser"
help_before=$(row_text 23)
e2e_tmux resize-window -t s -x 60 -y 20
wait_for "Vindauget er for lite: ZEPO treng 80 × 25, no 60 × 20."
e2e_tmux resize-window -t s -x 80 -y 25
wait_gone "Vindauget er for lite"
wait_row 24 '┘$'   # the last row: the whole screen is there again
check [ "$(cells 14 21 4)" = "1.3e" ] "screen drawn again after the resize"
check [ "$(row_text 23)" = "$help_before" ] "a resize is no key: the menu stays where it was"

e2e_stop

# --- Ctrl-C in a program started from zepo (F9) ends that program, not zepo
cat >"$E2E_WORK/slow.sh" <<'EOF_SLOW'
#!/bin/bash
echo "slow started"
sleep 30
EOF_SLOW
chmod +x "$E2E_WORK/slow.sh"
export COMSPEC="$E2E_WORK/slow.sh"
e2e_start
wait_row 24 '┘$'
send_keys F9
wait_for "slow started"
wait_info '#{cursor_flag}' 1   # the program gets the cursor
send_keys C-c
wait_for "Velkommen tilbake frå DOS!"
check [ -n "$(zepo_pid)" ] "zepo lives on after Ctrl-C in its child"
press_until Escape "Er du sikker(j/n)?"
send_keys J
wait_exit
check [ "$E2E_STATUS" = 0 ] "exit code 0 after the child (was $E2E_STATUS)"
unset COMSPEC
e2e_stop

# --- Ctrl-Z in a program started from zepo (F9) stops the whole job, not
# just that program (the shell would wait for zepo for ever); fg goes on
e2e_shell
send_text 'COMSPEC=/bin/cat TERM=tmux-256color "$E2E_ZEPO"'; send_keys Enter
wait_for "Hovedmeny"
send_keys F9
wait_info '#{cursor_flag}' 1
send_text "fyrste linja"; send_keys Enter
wait_for "fyrste linja"
send_keys C-z
wait_for "Stopped"
send_text fg; send_keys Enter
wait_row 6 'E2E_ZEPO"$'   # the shell names the job it brings back
send_keys C-d
wait_for "Velkommen tilbake frå DOS!"
press_until Escape "Er du sikker(j/n)?"
send_keys J
wait_row 24 '^e2e\$'
e2e_stop

# --- stopped from outside and brought back with fg, then SIGTERM
e2e_shell
send_text 'stty -g >.stty-before; TERM=tmux-256color "$E2E_ZEPO"'; send_keys Enter
wait_for "Hovedmeny"
pid=$(zepo_pid)
check [ -n "$pid" ] "zepo is running"
kill -TSTP "$pid"
wait_for "Stopped"
wait_info '#{cursor_flag}' 1   # visible while stopped
check [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] "zepo stopped"
send_text fg; send_keys Enter
wait_gone "Stopped"
wait_row 24 '┘$'
wait_info '#{cursor_flag}' 0   # hidden again after fg
check [ "$(cells 14 21 4)" = "1.3e" ] "screen drawn again after the stop"
send_keys Down
kill -TERM "$pid"
wait_info '#{cursor_flag}' 1   # visible after SIGTERM
send_text 'echo status=$?; stty -g >.stty-after'; send_keys Enter
wait_for "status=143"
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes restored after SIGTERM"
e2e_done
