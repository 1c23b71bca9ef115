#!/usr/bin/env bash
# The installed package as a pupil meets it: `zepo` found on PATH, started
# from a shell in an empty folder of their own without ZEPO_DATA, its version
# that of the package; F1 shows the documentation and F3 loads the demo list
# from the installed data folder; Esc and J leave it cleanly.
# Arguments: none; the package zepo must be installed.
set -u
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib.sh"
zepo=$(command -v zepo) || { echo "FAIL: zepo is not on PATH"; exit 1; }
# No data folder to copy: everything must come from the installed share folder.
e2e_init "$zepo" /nonexistent

package=$(dpkg-query -W -f='${Version}' zepo) || fail "the package zepo is not installed"
check [ "$zepo" = /usr/bin/zepo ] "zepo is the installed /usr/bin/zepo (found $zepo)"
check [ "$(zepo --version)" = "zepo ${package%-*}" ] "zepo --version names the package's version ${package%-*}"
check [ -z "$(ls -A "$E2E_WORK")" ] "the pupil's folder starts empty"
for file in /usr/share/applications/zepo.desktop /usr/share/icons/hicolor/scalable/apps/zepo.svg \
            /usr/share/icons/hicolor/256x256/apps/zepo.png /usr/share/man/man6/zepo.6.gz \
            /usr/share/man/nn/man6/zepo.6.gz /usr/share/zepo/ZEPO.DOC; do
  check [ -s "$file" ] "the package installs $file"
done

e2e_shell 80 25
send_text "unset ZEPO_DATA; zepo; echo \"zepo ended with \$?\""; send_keys Enter
wait_for "ZEPO - Gloseprogrammet for DEG!"
check [ "$(pane_info '#{window_width}x#{window_height}')" = 80x25 ] "the window is 80 x 25"
send_keys F1
wait_for "Kva er ZEPO?"
send_keys Escape
wait_for "Hovedmeny"
send_keys F3
wait_for "DEMOFIL henta frå disk!"
wait_row 15 'Antall gloser: +32 '
press_until Escape "Er du sikker(j/n)?"
send_keys J
wait_for "zepo ended with 0"
check [ -z "$(ls -A "$E2E_WORK")" ] "nothing was written to the pupil's folder"
e2e_done
