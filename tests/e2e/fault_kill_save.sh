#!/usr/bin/env bash
# Fault journey: the real program is killed with SIGKILL at random moments of
# a save of a large list over another. After each kill a fresh start must find
# one whole list (comment and pairs of the same save) and no temporary file;
# the list loads, and the next save leaves no temporary file either.
# Too slow for the normal test run; .ci/run runs it.
# Arguments: path of the zepo binary, path of the data folder.
# FAULT_ROUNDS sets the number of kills (default 24).
set -u
here=$(dirname "$0")
source "$here/lib.sh"
e2e_init "$1" "$2"
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 0; }
lists() { python3 "$here/fault_lists.py" "$@"; }
rounds=${FAULT_ROUNDS:-24}
temporaries() { find "$E2E_WORK" -maxdepth 1 -iname '.DEMOFIL.*'; }

# The program holds the largest list there can be.
lists write "$E2E_WORK" 0 65535
e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 'Antall gloser: +65535 '
held=0

# Saves the list in memory over what is on disk, answering the question with
# J; the caller waits for the outcome.
open_save() {
  send_keys F2
  wait_row 9 'DEMOFIL'
  send_keys Enter
  wait_for "Fil eksisterer! Erstatt(j/n)?"
}

# How long a save of this size takes here, from the J on: the kills fall
# across that time and a little beyond.
lists write "$E2E_WORK" m 60000
open_save
span=$(lists time "$E2E_SOCKET" "$E2E_WORK") || fail "the measured save did not end"
E2E_WAIT=20 wait_for "Gloser lagra til ZEPO fil: (DEMOFIL)."
echo "a save of 65535 pairs, seen from outside: ${span} us"
[ "$span" -lt 2000 ] && span=2000
check [ "$(lists check "$E2E_WORK")" = "0 65535" ] "the first save wrote the list in memory"

olds=0 news=0
for ((round = 1; round <= rounds; round++)); do
  # Another whole list on disk, which the save replaces.
  count=$((65535 - round))
  lists write "$E2E_WORK" "$round" "$count"
  open_save
  delay=$(( RANDOM * 32768 + RANDOM ))
  delay=$(( delay % (span * 5 / 4) ))
  lists kill "$E2E_SOCKET" "$(zepo_pid)" "$delay"
  wait_exit
  e2e_stop

  # A fresh start finds one whole list and nothing else of ours.
  e2e_start
  wait_for "ZEPO - Gloseprogrammet for DEG!"
  found=$(lists check "$E2E_WORK") || fail "round $round, killed after $delay us: $found"
  case "$found" in
    "$round $count") olds=$((olds + 1)) ;;
    "$held 65535"|"$held $((65535 - held))") news=$((news + 1)) ;;
    *) fail "round $round: the folder holds list '$found', neither the old nor the saved one" ;;
  esac
  check [ -z "$(temporaries)" ] "round $round: no temporary file after the start"
  held=${found% *}
  n=${found#* }

  send_keys F3
  wait_for "DEMOFIL henta frå disk!"
  wait_row 15 "Antall gloser: +$n "
  check grep -qF "lista $found" <(screen_text) "round $round: the comment of list $held is shown"

  # The next save goes through and leaves only the two files.
  open_save
  send_keys j
  E2E_WAIT=20 wait_for "Gloser lagra til ZEPO fil: (DEMOFIL)."
  check [ "$(lists check "$E2E_WORK")" = "$found" ] "round $round: the next save wrote list $held whole"
  check [ -z "$(temporaries)" ] "round $round: no temporary file after the next save"
done
echo "after $rounds kills: $olds times the old list, $news times the new one"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "zepo ended with exit code 0"
e2e_done
