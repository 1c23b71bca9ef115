# Shared helpers for the end-to-end journeys: the real zepo in tmux at 80 x 25.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1" "$2"          # zepo binary, data folder (the test's arguments)
#   e2e_start                   # zepo in a copy of the data folder, TERM=tmux-256color,
#                               # LANG=C.UTF-8; e2e_start xterm C  picks TERM and locale;
#                               # ZEPO_SOUND=off unless E2E_SOUND is set; the
#                               # terminal's own 16 colours (ZEPO_COLOURS=terminal)
#                               # unless E2E_COLOURS says otherwise; no data
#                               # folder (ZEPO_DATA names a missing one)
#   wait_for "Gloseprøve"       # poll the screen until the text shows (deadline E2E_WAIT s,
#                               # default 10, or a second argument); on timeout: fail
#   wait_gone "text" [s]        # until the text has left the screen
#   wait_row 24 '^e2e\$' [s]    # until row 24 (1-based) matches an extended regex
#   send_keys Escape J          # tmux key names, one tmux call each
#   send_text "æøå"             # literal text
#   press_until Escape "Er du sikker" [tries]   # a key again until the text shows (for
#                               # screens that drop keys typed ahead, as the menu does)
#   screen_text / screen_colours / row_text N    # the pane, plain / with SGR / one row
#   wait_exit [s]               # until zepo has ended; its exit code in E2E_STATUS
#   pane_info '#{cursor_y}'     # a tmux format of the pane (cursor_x/y 0-based, alternate_on)
#   wait_info '#{cursor_flag}' 1 [s]   # until a tmux format shows the value
#   check COND-as-words "what"  # e.g. check [ "$x" = y ] "x is y": counts a failure, goes on
#   fail "why"                  # dumps the screen, stops the test with status 1
#   e2e_done                    # exit status 0 when no check failed
#   e2e_stop                    # ends the session (zepo too), for a fresh e2e_start
#   e2e_shell [cols] [rows]     # an interactive bash with job control instead, in the
#                               # work folder, prompt "e2e$ "; start zepo by typing
#                               # "$E2E_ZEPO" (exported) as a pupil would
#   zepo_pid                    # the process id of the running zepo
#
# Every test gets its own tmux server (socket) and working folder; the trap
# started by e2e_init kills the server and removes its socket and the folder
# on any exit.
# After zepo ends, an interactive bash with the prompt "e2e$ " takes over the
# pane, so a test can look at what the terminal is left with (capture-pane drops
# trailing blanks: the prompt reads "e2e$" there); the terminal
# modes before and after zepo are in $E2E_WORK/.stty-before and .stty-after.

E2E_WAIT=${E2E_WAIT:-10}
E2E_FAILURES=0

e2e_init() {
  E2E_ZEPO=$(realpath "$1")
  E2E_DATA=$(realpath "$2")
  E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
  E2E_SOCKET="zepo_${E2E_NAME}_$$"
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/zepo-e2e.XXXXXX")
  [ -d "$E2E_DATA" ] && cp -r "$E2E_DATA"/. "$E2E_WORK"/
  trap e2e_cleanup EXIT
  command -v tmux >/dev/null || { echo "SKIP: tmux not installed"; exit 0; }
}

# Where tmux keeps the socket of a server started with -L NAME; a killed
# server leaves it behind.
tmux_socket() { printf '%s/tmux-%s/%s' "${TMUX_TMPDIR:-/tmp}" "$(id -u)" "$1"; }

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null
  rm -f "$(tmux_socket "$E2E_SOCKET")"
  [ -n "${E2E_WORK:-}" ] && rm -rf "$E2E_WORK"
}

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

# e2e_start [TERM] [LANG] [columns] [rows]
e2e_start() {
  local term=${1:-tmux-256color} lang=${2:-C.UTF-8} cols=${3:-80} rows=${4:-25}
  local sound=${E2E_SOUND:-off} colours=${E2E_COLOURS-terminal}
  cat >"$E2E_WORK/.run" <<EOF
cd "$E2E_WORK"
stty -g >.stty-before
TERM='$term' LANG='$lang' LC_ALL='$lang' ZEPO_SOUND='$sound' ZEPO_COLOURS='$colours' ZEPO_DATA='$E2E_WORK/.no-data' '$E2E_ZEPO'
echo \$? >.exit
stty -g >.stty-after
PS1='e2e\$ ' exec bash --norc --noprofile -i
EOF
  e2e_tmux new-session -d -s s -x "$cols" -y "$rows" "bash --norc --noprofile $E2E_WORK/.run"
  e2e_tmux set-option -g escape-time 10 >/dev/null
}

e2e_stop() {
  e2e_tmux kill-session -t s 2>/dev/null
  rm -f "$E2E_WORK/.exit" "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after"
}

zepo_pid() { pgrep -P "$(pane_info '#{pane_pid}')" -x zepo; }

e2e_shell() {
  e2e_tmux new-session -d -s s -x "${1:-80}" -y "${2:-25}" \
    "cd '$E2E_WORK' && E2E_ZEPO='$E2E_ZEPO' ZEPO_SOUND=off ZEPO_DATA='$E2E_WORK/.no-data' PS1='e2e\$ ' bash --norc --noprofile -i"
  e2e_tmux set-option -g escape-time 10 >/dev/null
  wait_for 'e2e$'
}

screen_text() { e2e_tmux capture-pane -p -t s; }
screen_colours() { e2e_tmux capture-pane -p -e -t s; }
row_text() { screen_text | sed -n "${1}p"; }
pane_info() { e2e_tmux display-message -p -t s "$1"; }

dump_screen() {
  echo "---- screen of $E2E_NAME ----"
  screen_text | nl -ba -w2 -s'|'
  echo "-----------------------------"
}

fail() {
  echo "FAIL: $*"
  dump_screen
  exit 1
}

check() {
  local what=${*: -1}
  if ! "${@:1:$#-1}"; then
    echo "FAIL: $what"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

e2e_done() {
  if [ "$E2E_FAILURES" -gt 0 ]; then
    dump_screen
    exit 1
  fi
  echo "$E2E_NAME: all good"
  exit 0
}

# Polls until the predicate (a command) holds or the deadline passes.
_poll() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  while true; do
    "$@" && return 0
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

_has_text() { screen_text | grep -qF -- "$1"; }
_lacks_text() { ! _has_text "$1"; }
_row_matches() { row_text "$1" | grep -qE -- "$2"; }
_exited() { [ -s "$E2E_WORK/.exit" ]; }

wait_for() { _poll "${2:-$E2E_WAIT}" _has_text "$1" || fail "'$1' did not appear"; }
wait_gone() { _poll "${2:-$E2E_WAIT}" _lacks_text "$1" || fail "'$1' did not go away"; }
wait_row() { _poll "${3:-$E2E_WAIT}" _row_matches "$1" "$2" || fail "row $1 never matched '$2'"; }

_info_is() { [ "$(pane_info "$1")" = "$2" ]; }
wait_info() { _poll "${3:-$E2E_WAIT}" _info_is "$1" "$2" || fail "$1 never became $2 (is $(pane_info "$1"))"; }

wait_exit() {
  _poll "${1:-$E2E_WAIT}" _exited || fail "zepo did not end"
  E2E_STATUS=$(cat "$E2E_WORK/.exit")
}

send_keys() {
  local k
  for k in "$@"; do e2e_tmux send-keys -t s "$k"; done
}
send_text() { e2e_tmux send-keys -t s -l -- "$1"; }

press_until() {
  local k
  for ((k = 0; k < ${3:-5}; k++)); do
    send_keys "$1"
    _poll 2 _has_text "$2" && return 0
  done
  fail "'$2' did not appear after pressing $1"
}
