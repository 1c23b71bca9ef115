#!/usr/bin/env bash
# A pupil's journey with the word files: load the demo list, save it under a
# new name, remove all words, load it back, export it as text, and say no to
# replacing a file.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"
e2e_start

wait_for "ZEPO - Gloseprogrammet for DEG!"

# F3 loads DEMOFIL from the start folder.
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 ' 32 '
check grep -qF "Døme: 32 gloser" <(screen_text) "the demo list's comment is shown"

# F2 opens the save window; F4 takes a new name typed in place.
send_keys F2
wait_row 9 'DEMOFIL'
send_keys F4
wait_for "Filnamn: 1-8 teikn, A-Z 0-9 _-\$~!#%&@^()"
send_text "REISE"
send_keys Enter
wait_row 9 'REISE   '
send_keys Enter
wait_for "Gloser lagra til ZEPO fil: (REISE)."
check cmp -s "$E2E_WORK/REISE.ZPS" "$E2E_WORK/DEMOFIL.ZPS" "REISE.ZPS holds the demo pairs byte for byte"
check cmp -s "$E2E_WORK/REISE.ZPD" "$E2E_WORK/DEMOFIL.ZPD" "REISE.ZPD holds the demo header byte for byte"

# F4 in the main menu removes all words; F3 brings them back from REISE.
send_keys F4
wait_for "Vil du virkeleg fjerne glosene(j/n)?"
send_keys j
wait_for "Glosene fjerna frå RAM!"
wait_row 15 '  0 '
send_keys F3
wait_for "REISE henta frå disk!"
wait_row 15 ' 32 '

# F1 in the save window chooses the text export.
send_keys F2
wait_row 9 'REISE'
send_keys F1 Enter
wait_for "Gloser lagra til ASCII fil (REISE.TXT"
txt="$E2E_WORK/REISE.txt"
check test -f "$txt" "REISE.txt was written"
check [ "$(head -n 1 "$txt")" = $'hus                 house\r' ] "first line: 'hus', blanks to column 20, 'house'"
check [ "$(grep -c $'\r$' "$txt")" = 32 ] "32 lines, each ending in CR LF"
check [ "$(tail -c 2 "$txt" | od -An -tx1 | tr -d ' ')" = "0d0a" ] "CR LF after the last line"

# Saving again over REISE asks first; N leaves the files alone.
before=$(md5sum <"$E2E_WORK/REISE.ZPS")
send_keys F2
wait_row 9 'REISE'
send_keys Enter
wait_for "Fil eksisterer! Erstatt(j/n)?"
send_keys n
wait_for "Lagring til ZEPO fil avbroten!"
check [ "$(md5sum <"$E2E_WORK/REISE.ZPS")" = "$before" ] "REISE.ZPS untouched after N"
check [ -z "$(find "$E2E_WORK" -maxdepth 1 -name '.*.Z*.*')" ] "no temporary file left behind"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "zepo ended with exit code 0"
e2e_done
