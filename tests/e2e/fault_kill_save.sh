#!/usr/bin/env bash
# Fault journey: the real program is killed with SIGKILL at random moments of
# a save of a large list over another. After each kill a fresh start must find
# one whole list (comment and pairs of the same save) and no temporary file;
# the list loads, and the next save leaves no temporary file either.
# Then the same as a pupil (another user) in a class folder the pupil may not
# add files to, with lists the pupil may write: there the new contents wait
# in the pupil's state folder, which must be empty after each fresh start.
# Too slow for the normal test run; .ci/run runs it.
# Arguments: path of the zepo binary, path of the data folder.
# FAULT_ROUNDS sets the number of kills of each part (default 24).
set -u
here=$(dirname "$0")
source "$here/lib.sh"
e2e_init "$1" "$2"
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 0; }
lists() { python3 "$here/fault_lists.py" "$@"; }
rounds=${FAULT_ROUNDS:-24}
# Where the list lies, and the state folder of the user zepo runs as (none:
# root in the work folder).
folder=$E2E_WORK
state=
temporaries() {
  find "$folder" -maxdepth 1 -iname '.DEMOFIL.*'
  [ -z "$state" ] || find "$state" -mindepth 1
}
start_zepo() {
  if [ -z "$state" ]; then
    e2e_start
    return
  fi
  # As e2e_start, but zepo as the pupil (nobody) in the class folder.
  cat >"$E2E_WORK/.run" <<RUN
cd "$folder"
stty -g >"$E2E_WORK/.stty-before"
TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEPO_SOUND=off ZEPO_DATA="$E2E_WORK/.no-data" \
  XDG_STATE_HOME="$(dirname "$state")" setpriv --reuid=65534 --regid=65534 --clear-groups '$E2E_ZEPO'
echo \$? >"$E2E_WORK/.exit"
stty -g >"$E2E_WORK/.stty-after"
PS1='e2e\$ ' exec bash --norc --noprofile -i
RUN
  e2e_tmux new-session -d -s s -x 80 -y 25 "bash --norc --noprofile $E2E_WORK/.run"
  e2e_tmux set-option -g escape-time 10 >/dev/null
}

# One part: the program holds the largest list there can be, and is killed
# at random moments of saves of it over other lists.
kill_saves() {
part=$1
lists write "$folder" 0 65535
start_zepo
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
lists write "$folder" m 60000
open_save
span=$(lists time "$E2E_SOCKET" "$folder" $state) || fail "the measured save did not end"
E2E_WAIT=20 wait_for "Gloser lagra til ZEPO fil: (DEMOFIL)."
echo "$part: a save of 65535 pairs, seen from outside: ${span} us"
[ "$span" -lt 2000 ] && span=2000
check [ "$(lists check "$folder")" = "0 65535" ] "the first save wrote the list in memory"

olds=0 news=0
for ((round = 1; round <= rounds; round++)); do
  # Another whole list on disk, which the save replaces.
  count=$((65535 - round))
  lists write "$folder" "$round" "$count"
  open_save
  delay=$(( RANDOM * 32768 + RANDOM ))
  delay=$(( delay % (span * 5 / 4) ))
  lists kill "$E2E_SOCKET" "$(zepo_pid)" "$delay"
  wait_exit
  e2e_stop

  # A fresh start finds one whole list and nothing else of ours.
  start_zepo
  wait_for "ZEPO - Gloseprogrammet for DEG!"
  found=$(lists check "$folder") || fail "round $round, killed after $delay us: $found"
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
  check [ "$(lists check "$folder")" = "$found" ] "round $round: the next save wrote list $held whole"
  check [ -z "$(temporaries)" ] "round $round: no temporary file after the next save"
done
echo "$part: after $rounds kills: $olds times the old list, $news times the new one"


send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "$part: zepo ended with exit code 0"
e2e_stop
}

kill_saves "own folder"

# The class folder: root's, open to all for reading; the lists anyone may
# write; the pupil's own state folder.
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "SKIP class folder: needs root and setpriv to run zepo as another user"
  e2e_done
fi
folder=$E2E_WORK/class
state=$E2E_WORK/pupil-state/zepo
mkdir -p "$folder" "$state"
chown -R 65534:65534 "$E2E_WORK/pupil-state"
chmod 0755 "$folder"
chmod 0711 "$E2E_WORK"
lists write "$folder" 0 1
chmod 0666 "$folder/DEMOFIL.ZPS" "$folder/DEMOFIL.ZPD"
kill_saves "class folder"
e2e_done
