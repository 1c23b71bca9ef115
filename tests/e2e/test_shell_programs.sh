#!/usr/bin/env bash
# F9 with the interpreter named the way a Linux user names it: a bare name is
# found on PATH; a program that cannot be started is explained in a pop-up
# before the way back. A program that switches on mouse reports, the
# alternate screen, keypad and cursor-key modes or bracketed paste and exits
# leaves none of them on in ZEPO (but keypad mode, which is ZEPO's own),
# nor in the shell after ZEPO.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
# No rc files of the machine's user in the interpreters started here.
export HOME="$E2E_WORK"

back_from_dos() {
  wait_for "Velkommen tilbake frå DOS!"
  wait_row 24 '┘$'
  wait_info '#{cursor_flag}' 0
}

# --- a bare name, found on PATH
export COMSPEC=bash
e2e_start
wait_row 24 '┘$'
# Keypad-transmit mode while ZEPO has the terminal, off while the shell has it.
check_soon _info_is '#{keypad_flag}' 1 "keypad mode on at the start"
send_keys F9
wait_row 1 '^Have a nice DOS!'
check_soon _info_is '#{keypad_flag}' 0 "keypad mode off for the shell"
check_soon _info_is '#{keypad_cursor_flag}' 0 "cursor keys in normal mode for the shell"
send_text 'echo "i $0 ${BASH_VERSION%%.*}" | tr a-z A-Z'; send_keys Enter
wait_for "I BASH $(bash -c 'echo ${BASH_VERSION%%.*}')"
send_text "exit"; send_keys Enter
back_from_dos
check_soon _info_is '#{keypad_flag}' 1 "keypad mode on again after the shell"
check_soon _lacks_text "Kan ikkje starte" "no pop-up for a program that ran"
leave_zepo
e2e_stop

# --- programs that cannot be started: why, in a pop-up, then the way back
printf 'echo x\n' >"$E2E_WORK/notexec"
chmod -x "$E2E_WORK/notexec"
for k in "nosuchshell|finst ikkje" "./notexec|du har ikkje lov til å køyre det"; do
  export COMSPEC=${k%%|*}
  why=${k#*|}
  e2e_start
  wait_row 24 '┘$'
  send_keys F9
  wait_for "Kan ikkje starte $COMSPEC"
  check_soon _has_text ": $why" "the reason for $COMSPEC: $why"
  check_soon _row_matches 1 '^Have a nice DOS!' "the greeting under the pop-up"
  back_from_dos
  check_soon _lacks_text "Kan ikkje starte" "the pop-up is gone ($COMSPEC)"
  leave_zepo
  e2e_stop
done

# --- modes left on by the program
cat >"$E2E_WORK/modes.sh" <<'SH'
#!/bin/sh
# Alternate screen, mouse reports (SGR), bracketed paste, cursor keys and
# keypad in application mode; then, once the test says go, the same again
# from a program still running behind it. Run again, it reads one line.
cd "$(dirname "$0")"
if [ -e .ran ]; then
  IFS= read -r line
  printf '%s' "$line" >.pasted
  exit 0
fi
touch .ran
printf '\033[?1049h\033[?1000h\033[?1006h\033[?2004h\033[?1h\033='
(while [ ! -e go ]; do sleep 0.1; done; printf '\033[?1002h\033[?2004h\033[?1h\033=') &
exit 0
SH
chmod +x "$E2E_WORK/modes.sh"
export COMSPEC="$E2E_WORK/modes.sh"
e2e_start
wait_row 24 '┘$'
send_keys F9
back_from_dos
for f in alternate_on mouse_any_flag; do
  check_soon _info_is "#{$f}" 0 "#{$f} off after taking the terminal back"
done
# Keypad and cursor keys in application mode are ZEPO's own while it has the
# terminal: terminfo's key strings are what the keys send then.
for f in keypad_cursor_flag keypad_flag; do
  check_soon _info_is "#{$f}" 1 "#{$f} ZEPO's own after taking the terminal back"
done
check [ "$(pane_info '#{alternate_on}')" = 0 ] "the main screen on the normal screen"

# Bracketed paste off: run again, the program reads a pasted line as it
# arrives, which is the text alone.
send_keys F9
wait_row 1 '^Have a nice DOS!'
e2e_tmux set-buffer -b p "hus"
e2e_tmux paste-buffer -p -b p -t s
send_keys Enter
back_from_dos
check [ "$(cat "$E2E_WORK/.pasted" 2>/dev/null)" = hus ] "a paste without brackets (got $(od -c "$E2E_WORK/.pasted" 2>/dev/null | head -2))"

# The program behind turns modes on again while ZEPO runs; leaving ZEPO
# switches them off for the shell.
touch "$E2E_WORK/go"
wait_info '#{mouse_any_flag}' 1 5
leave_zepo
wait_row 24 '^e2e\$'
for f in alternate_on mouse_any_flag keypad_cursor_flag keypad_flag; do
  check_soon _info_is "#{$f}" 0 "#{$f} off after ZEPO ended"
done
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
e2e_done
