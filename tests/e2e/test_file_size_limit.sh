#!/usr/bin/env bash
# Started under a file-size limit (ulimit -f) from plain sh, a pupil saves a
# list far larger than the limit: the write fails instead of ZEPO dying in the
# middle of the save, the failure is reported, the list stays in memory, the
# old files stay whole, and at the end the terminal is given back as it was.
# A program started from F9 gets the file-size limit's default action back.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

# A list of 3 000 pairs (96 000 bytes) as DEMOFIL, the name F3 loads.
python3 - "$E2E_WORK" <<'PY'
import sys
work = sys.argv[1]
def field(text, size):
    b = text.encode("ascii")
    return bytes([len(b)]) + b + bytes(size - len(b))
with open(f"{work}/DEMOFIL.ZPS", "wb") as f:
    for i in range(3000):
        f.write(field(f"ord{i}", 15) + field(f"word{i}", 15))
with open(f"{work}/DEMOFIL.ZPD", "wb") as f:
    f.write(field("Stor liste", 37) + field("Engelsk", 15))
PY
cp "$E2E_WORK/DEMOFIL.ZPS" "$E2E_WORK/.old.ZPS"
cp "$E2E_WORK/DEMOFIL.ZPD" "$E2E_WORK/.old.ZPD"

# The command-line modes under the same kind of limit: the write fails with
# its reason, nothing is left behind, and the exit status says so.
(cd "$E2E_WORK" && "$E2E_ZEPO" --export DEMOFIL >big.txt) || fail "the export without a limit failed"
(cd "$E2E_WORK" && sh -c 'ulimit -f 50; exec "$0" --import big.txt BIG' "$E2E_ZEPO" 2>.import-err)
check [ $? = 1 ] "--import over the limit ends with status 1, not by a signal"
check grep -qxF "BIG.ZPS: kunne ikkje skrivast (fila vart for stor); ingen fil er endra" "$E2E_WORK/.import-err" \
  "--import says the file grew too large ($(cat "$E2E_WORK/.import-err"))"
check [ -z "$(find "$E2E_WORK" -maxdepth 1 -iname '*BIG.Z*')" ] "--import left no BIG file or temporary"
(cd "$E2E_WORK" && sh -c 'ulimit -f 20; exec "$0" --export DEMOFIL >.export-out' "$E2E_ZEPO" 2>.export-err)
check [ $? = 1 ] "--export over the limit ends with status 1, not by a signal"
check grep -qxF "zepo: kan ikkje skrive til standard ut: fila vart for stor" "$E2E_WORK/.export-err" \
  "--export says the output grew too large ($(cat "$E2E_WORK/.export-err"))"
rm -f "$E2E_WORK/big.txt" "$E2E_WORK/.import-err" "$E2E_WORK/.export-err" "$E2E_WORK/.export-out"

# What a program from F9 finds: the signals it ignores (SigIgn), bit 25 being
# the file-size limit's.
cat >"$E2E_WORK/sigign.sh" <<'SH'
#!/bin/sh
grep SigIgn /proc/self/status >"$(dirname "$0")/.sigign"
SH
chmod +x "$E2E_WORK/sigign.sh"

# As e2e_start, but zepo under plain sh with the limit; no interactive shell
# between that could mend the terminal's modes after a crash.
cat >"$E2E_WORK/.run" <<RUN
cd "$E2E_WORK"
stty -g >.stty-before
TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ZEPO_SOUND=off COMSPEC="$E2E_WORK/sigign.sh" \
  sh -c 'ulimit -f 50; exec "\$0"' '$E2E_ZEPO'
echo \$? >.exit
stty -g >.stty-after
PS1='e2e\$ ' exec bash --norc --noprofile -i
RUN
e2e_tmux new-session -d -s s -x 80 -y 25 "bash --norc --noprofile $E2E_WORK/.run"
e2e_tmux set-option -g escape-time 10 >/dev/null

wait_for "ZEPO - Gloseprogrammet for DEG!"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 ' 3000 '

# Saved under a new name: the write crosses the limit.
send_keys F2
wait_row 9 'DEMOFIL'
send_keys F4
wait_for "Filnamn: 1-8 teikn"
send_text "STOR"
send_keys Enter
wait_row 9 'STOR    '
send_keys Enter
wait_for "Lagring til ZEPO fil avbroten!"
check [ -n "$(zepo_pid)" ] "zepo lives on after the failed write"
check [ ! -e "$E2E_WORK/STOR.ZPS" ] "no STOR.ZPS from the failed save"

# Saved over the old list: the old files stay as they were.
send_keys F2
wait_row 9 'STOR'
send_keys F4
wait_for "Filnamn: 1-8 teikn"
send_text "DEMOFIL"
send_keys Enter
wait_row 9 'DEMOFIL '
send_keys Enter
wait_for "Fil eksisterer! Erstatt(j/n)?"
send_keys j
wait_for "Lagring til ZEPO fil avbroten!"
check cmp -s "$E2E_WORK/DEMOFIL.ZPS" "$E2E_WORK/.old.ZPS" "DEMOFIL.ZPS whole after the failed save"
check cmp -s "$E2E_WORK/DEMOFIL.ZPD" "$E2E_WORK/.old.ZPD" "DEMOFIL.ZPD whole after the failed save"
check [ -z "$(find "$E2E_WORK" -maxdepth 1 -name '.*.Z*.*')" ] "no temporary file left behind"
check_soon _row_matches 15 ' 3000 ' "the 3 000 pairs are still in memory"

# F9: the program started there does not inherit the ignored limit signal.
send_keys F9
wait_for "Velkommen tilbake frå DOS!"
check_soon test -s "$E2E_WORK/.sigign" "the F9 program ran"
mask=$(awk '{print $2}' "$E2E_WORK/.sigign" 2>/dev/null)
check [ $(( (0x${mask:-0} >> 24) & 1 )) = 0 ] "SIGXFSZ not ignored in the F9 program (SigIgn $mask)"

leave_zepo
wait_row 24 '^e2e\$'
wait_info '#{cursor_flag}' 1
check cmp -s "$E2E_WORK/.stty-before" "$E2E_WORK/.stty-after" "terminal modes as before"
e2e_done
