#!/usr/bin/env bash
# zepo NAME as a pupil types it in a shell: the list is loaded at start as F3
# would load it (count, comment, message), a missing or broken list gives F3's
# messages, and a bad name is refused in one line before the terminal is taken.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

e2e_shell
# Case kept: the name is WordFileName as typed, the files found in any case.
send_text "\"\$E2E_ZEPO\" demofil"; send_keys Enter
wait_for "demofil henta frå disk!"
wait_row 15 'Antall gloser: +32 '
check_soon _has_text "Kommentar: Døme: 32 gloser for 7. klasse" "the list's comment"
# F3 loads the same name again: WordFileName is the one from the command line.
send_keys F3
wait_for "demofil henta frå disk!"
send_keys F2
wait_for "Skrive gloser til disk"
check_soon _word_at 9 65 "demofil" "the save window names the list from the command line"
send_keys Escape
wait_for "Hovedmeny"
leave_zepo_from_shell() {
  send_keys Escape
  wait_for "Er du sikker(j/n)?"
  send_keys J
  wait_for 'e2e$'
}
leave_zepo_from_shell
send_keys C-l
wait_gone "Hovedmeny"

send_text "\"\$E2E_ZEPO\" NOSUCH"; send_keys Enter
wait_for "NOSUCH ikkje funne!"
wait_row 15 'Antall gloser: +0 '
leave_zepo_from_shell
send_keys C-l
wait_gone "Hovedmeny"

printf 'x' >"$E2E_WORK/BROKEN.ZPS"
send_text "\"\$E2E_ZEPO\" BROKEN"; send_keys Enter
wait_for "Feil filformat på BROKEN!"
leave_zepo_from_shell

# A bad name: one line on standard error, exit 2, the terminal never taken.
err=$("$E2E_ZEPO" 'ni/bokstav' 2>&1 >/dev/null </dev/null); rc=$?
check [ "$rc" = 2 ] "a bad name exits 2 (was $rc)"
check [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] "a bad name gives one line: $err"
check grep -qF "«ni/bokstav»" <<<"$err" "the line names the argument"
send_keys C-l
wait_gone "Hovedmeny"
send_text "\"\$E2E_ZEPO\" TOLANGTNAMN; echo rc=\$?"; send_keys Enter
wait_for "rc=2"
check_soon _has_text "«TOLANGTNAMN» er ikkje eit namn på ei gloseliste" "the error in the shell"
check_soon _lacks_text "Hovedmeny" "the screen is not taken for a bad name"
e2e_done
