#!/usr/bin/env bash
# Signals whose default action ends the process, sent to the real program
# started from plain sh (no interactive shell between to mend the terminal):
# each ends ZEPO as that signal, with the terminal given back first – cooked
# modes, the cursor shown.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

for sig in USR1 USR2 ALRM VTALRM PROF XCPU SYS TRAP PWR STKFLT IO RTMIN; do
  e2e_start
  wait_row 24 '┘$'
  wait_info '#{cursor_flag}' 0
  pid=$(zepo_pid)
  check [ -n "$pid" ] "SIG$sig: zepo runs"
  [ -n "$pid" ] && kill -s "$sig" "$pid"
  wait_exit
  number=$(kill -l "$sig")
  check [ "$E2E_STATUS" = $((128 + number)) ] "SIG$sig: ended by the signal (exit code $E2E_STATUS)"
  wait_for 'e2e$'   # bash's word on the signal may come first
  check_soon _info_is '#{cursor_flag}' 1 "SIG$sig: the cursor is shown"
  check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "SIG$sig: terminal modes as before"
  e2e_stop
done
e2e_done
