#!/usr/bin/env bash
# A new user's first steps, from a fresh clone: the README's first command
# builds the program and starts it in a working folder of its own; loading the
# demo list, reading the documentation and saving leave `git status` clean.
# Then, configured where GoogleTest cannot be found, the program alone still
# builds while building everything fails with the reason; an install into a
# temporary prefix chosen only at install time, used from an empty folder
# without ZEPO_DATA: F1 shows the documentation, F3 loads the demo list, a save
# lands in that folder and a perfect test plays the tune from the installed data.
# Arguments: path of the zepo binary (unused: the clone builds its own), path
# of the data folder (its parent is the source tree).
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"
unset ZEPO_DATA
src=$(dirname "$E2E_DATA")
for tool in git cmake ninja python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 0; }
done
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: $src is not a git work tree"; exit 0; }

# A repository of the tree as it stands (work not yet committed included),
# then a clone of it: what a new user gets.
snap="$E2E_WORK/snapshot" clone="$E2E_WORK/clone"
mkdir "$snap"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -xf - -C "$snap"
git -C "$snap" init -q && git -C "$snap" add -A &&
  git -C "$snap" -c user.name=e2e -c user.email=e2e@localhost commit -qm snapshot || fail "no snapshot repository"
git clone -q "$snap" "$clone" || fail "git clone failed"

# Starts a script in the pane: its last line's exit code goes to .exit, then
# a shell takes over.
run_in_pane() {
  { printf '%s\n' "$1"; printf "echo \$? >'%s'\n" "$E2E_WORK/.exit"
    printf "PS1='e2e\$ ' exec bash --norc --noprofile -i\n"; } >"$E2E_WORK/.run"
  e2e_tmux new-session -d -s s -x 80 -y 25 "bash --norc --noprofile $E2E_WORK/.run"
  e2e_tmux set-option -g escape-time 10 >/dev/null
}

# The README's first set-up command, exactly as written there.
first=$(awk '/^```sh$/ { inside = 1; next } inside { print; exit }' "$clone/README.md")
[ -n "$first" ] || fail "the README has no first command"
check grep -qF -- "--target zepo" <<<"$first" "the first command builds only the program: $first"
run_in_pane "cd '$clone' && export TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEPO_SOUND=off CMAKE_BUILD_PARALLEL_LEVEL=4
$first"
wait_for "ZEPO - Gloseprogrammet for DEG!" 600
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 'Antall gloser: +32 '
send_keys F1
wait_for "Kva er ZEPO?"
send_keys Escape
wait_for "Hovedmeny"
send_keys F2
wait_for "Skrive gloser til disk"
send_keys Enter
wait_for "Gloser lagra til ZEPO fil: (DEMOFIL)."
send_keys F2
wait_for "Skrive gloser til disk"
send_keys F1 Enter
wait_for "Gloser lagra til ASCII fil"
leave_zepo
check [ -f "$clone/build/gloser/DEMOFIL.ZPS" ] "the save is in build/gloser"
check [ -f "$clone/build/gloser/DEMOFIL.txt" ] "the text export is in build/gloser"
status=$(git -C "$clone" status --porcelain)
check [ -z "$status" ] "git status is clean after a session: $status"
check [ ! -e "$clone/build/tests/zepo_tests" ] "only the program was built, not the tests"
e2e_stop

# Installed under a temporary prefix and used from an empty folder. The build
# is configured for a prefix that does not exist, so only the data beside the
# installed program can answer.
prefix="$E2E_WORK/prefix" pupil="$E2E_WORK/gloser"
mkdir "$pupil"
{ export CMAKE_BUILD_PARALLEL_LEVEL=4
  cmake -S "$clone" -B "$clone/build" -DCMAKE_INSTALL_PREFIX="$E2E_WORK/configured-prefix" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON &&
  cmake --build "$clone/build" --target zepo && cmake --install "$clone/build" --prefix "$prefix"; } \
  >"$E2E_WORK/install.log" 2>&1 || { cat "$E2E_WORK/install.log"; fail "the install into $prefix failed"; }
check grep -q "GoogleTest not found, the tests are skipped" "$E2E_WORK/install.log" \
  "configuring without GoogleTest says the tests are skipped"
check [ ! -e "$E2E_WORK/configured-prefix" ] "nothing went to the configured prefix"
if cmake --build "$clone/build" >"$E2E_WORK/all.log" 2>&1; then
  check false "building everything without GoogleTest fails"
else
  check grep -q "the tests need GoogleTest" "$E2E_WORK/all.log" "building everything without GoogleTest says why"
fi
# The command-line modes find the same data, and ZEPO_DATA comes first there too.
mkdir "$E2E_WORK/empty"
exported=$(cd "$E2E_WORK/empty" && "$prefix/bin/zepo" --export DEMOFIL)
check [ "$(wc -l <<<"$exported")" = 32 ] "--export reads the demo list beside the installed program"
check [ "$(cd "$E2E_WORK/empty" && ZEPO_DATA="$E2E_WORK/none" "$prefix/bin/zepo" --export DEMOFIL 2>/dev/null)" = "" ] \
  "--export looks in ZEPO_DATA first"
run_in_pane "cd '$pupil' && export TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEPO_SOUND='wav:$E2E_WORK/tune.wav'
'$prefix/bin/zepo'"
wait_for "ZEPO - Gloseprogrammet for DEG!"
send_keys F1
wait_for "Kva er ZEPO?"
send_keys Escape
wait_for "Hovedmeny"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 'Antall gloser: +32 '
send_keys F2
wait_for "Skrive gloser til disk"
send_keys Enter
wait_for "Gloser lagra til ZEPO fil: (DEMOFIL)."
check [ -f "$pupil/DEMOFIL.ZPS" ] "the save lands in the pupil's folder"
check cmp -s "$prefix/share/zepo/DEMOFIL.ZPS" "$clone/data/DEMOFIL.ZPS" "the installed demo list is untouched"
# A one-pair test answered right plays trall.MUS from the data folder.
send_keys F4
wait_for "Vil du virkeleg fjerne glosene(j/n)?"
send_keys J
wait_row 15 'Antall gloser: +0 '
send_keys F5
wait_for "Skriv inn glosa på Norsk"
send_text "hus"; send_keys Enter
wait_for "Skriv inn glosa på Engelsk"
send_text "house"; send_keys Enter
wait_row 15 'Antall gloser: +1 '
send_keys Escape
wait_for "Hovedmeny"
send_keys F8
wait_cells 6 54 "Ungdomsskule"
send_keys F4
wait_cells 11 50 "hus"
send_text "house"; send_keys Enter
wait_for "...  Trykk ein tast..." 30
send_keys Space
wait_for "Hovedmeny"
leave_zepo
sounded=$(python3 -c '
import struct, sys, wave
with wave.open(sys.argv[1]) as w:
    frames, rate = w.readframes(w.getnframes()), w.getframerate()
samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
print(round(sum(1 for s in samples if s != 0) / rate, 2))' "$E2E_WORK/tune.wav")
# The tune's 24 notes last 3.98 s; nothing else in the session sounds that long.
check python3 -c "import sys; sys.exit(0 if float('${sounded:-0}') >= 3.5 else 1)" "the tune sounded (${sounded:-none} s)"
e2e_done
