#!/usr/bin/env bash
# A pupil reads the documentation with F1, changes the language in the setup
# window, and goes out to the command line with F9 and back, twice: once to a
# COMSPEC program that only leaves a mark, once to an interactive shell left
# with "exit". The words and settings are the same afterwards.
# Arguments: path of the zepo binary, path of the data folder.
set -u
source "$(dirname "$0")/lib.sh"
e2e_init "$1" "$2"

# The first session's interpreter: writes a marker and fails on purpose, which
# must not matter to the way back.
cat >"$E2E_WORK/dos.sh" <<'SH'
#!/bin/sh
echo "ran with $# arguments" >"$(dirname "$0")/dos-marker"
exit 3
SH
chmod +x "$E2E_WORK/dos.sh"
export COMSPEC="$E2E_WORK/dos.sh"
e2e_start

wait_for "ZEPO - Gloseprogrammet for DEG!"

# F1: the shipped ZEPO.DOC, first page, then Page Down, then Esc.
send_keys F1
wait_for "Kva er ZEPO?"
wait_row 25 'PgUp, PgDn, Home, End for å scrolle. Esc går tilbake'
check grep -qF "ZEPO hjelper deg å lære gloser." <(screen_text) "the first page shows the start of the text"
send_keys PageDown
wait_for "Bla gjennom glosene med pil opp og ned."
check _lacks_text "Kva er ZEPO?" "Page Down leaves the first page"
send_keys Escape
wait_for "Hovedmeny"
wait_for "ZEPO - Gloseprogrammet for DEG!"

# Load the demo words, and change the language in the setup window.
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 ' 32 '
send_keys Down Down Enter
wait_for "F1 - Aktivt språk:"
send_keys F1
send_text "Tysk"
send_keys Enter
wait_row 10 'Zepo\. rekkefølgje: Norsk - Tysk +│'
send_keys Escape
wait_row 16 'Språk: Tysk '

# F9 to the COMSPEC program: it runs, and the main screen comes back whole.
send_keys F9
wait_for "Velkommen tilbake frå DOS!"
check [ "$(cat "$E2E_WORK/dos-marker" 2>/dev/null)" = "ran with 0 arguments" ] "COMSPEC ran, without arguments"
check _lacks_text "Have a nice DOS!" "the greeting line is gone"
check _row_matches 15 ' 32 ' "the 32 words are still there"
check _row_matches 16 'Språk: Tysk ' "the language is still Tysk"
check _has_text "Hovedmeny" "the main screen is redrawn"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "zepo ended with 0"

# The second session: no COMSPEC, so the interactive SHELL; "exit" comes back.
e2e_tmux kill-server 2>/dev/null
rm -f "$E2E_WORK/.exit"
unset COMSPEC
export SHELL=/bin/sh
e2e_start
wait_for "ZEPO - Gloseprogrammet for DEG!"
send_keys F9
wait_row 1 '^Have a nice DOS!       Skriv exit for å komme tilbake til ZEPO!'
# The quotes make the shell's answer differ from the typed line.
send_text 'echo inne i "ska"let'
send_keys Enter
wait_for "inne i skalet"
send_text "exit"
send_keys Enter
wait_for "Velkommen tilbake frå DOS!"
check _lacks_text "inne i" "the shell's lines are gone"
check _row_matches 15 '  0 ' "the empty word list stays empty"
check [ "$(pane_info '#{cursor_flag}')" = 0 ] "the cursor is hidden again"

send_keys Escape
wait_for "Er du sikker(j/n)?"
send_keys j
wait_exit
check [ "$E2E_STATUS" = 0 ] "zepo ended with 0"
e2e_done
