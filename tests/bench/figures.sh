#!/usr/bin/env bash
# Every figure in one place: runs each figure program of the build, the
# instructions per edit-window key under callgrind, then the figures taken from
# the real program on a pseudo-terminal (bytes per update beside the ncurses
# reference and a lower bound, start-up beside the ncurses reference and a small
# tinfo program, the big load beside a plain C loader) and the tone timing, one
# section each.
# Arguments: build folder, data folder.
set -u
build=$(realpath "$1")
data=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

section() { printf '\n== %s\n' "$1"; }

for program in "$build"/tests/bench/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  section "$(echo "$name" | sed 's/^bench_//; s/_/ /g')"
  case "$name" in
    # The real program too, left idle in tmux until its screen blanks (2 minutes).
    bench_idle_cpu) args=("$build/zepo" "$data" blanked) ;;
    # And through the real program, for its time and peak memory.
    bench_import_65535) args=("$build/zepo") ;;
    *) args=() ;;
  esac
  "$program" "${args[@]}" || echo "(exited with $?)"
done

section "instructions per key"
python3 "$here/key_instructions.py" "$build/tests/bench/bench_key_instructions"

section "terminal bytes"
python3 "$here/terminal_bytes.py" "$build/zepo" "$build/tests/bench/ncurses_zepo" "$data"

section "start-up time"
python3 "$here/startup_time.py" "$build/zepo" "$build/tests/bench/ncurses_zepo" "$data" 20 "$build/tests/bench/tinfo_version"

section "65 535-pair load"
python3 "$here/load_figure.py" "$build/zepo" "$build/tests/bench/plain_loader" "$data" 3

if [ -f "$here/tone_timing.py" ]; then
  section "tone timing"
  python3 "$here/tone_timing.py" "$build" "$data"
fi
