#!/usr/bin/env bash
# One pupil's journey with zepo under valgrind's memcheck: start, register a
# pair, load the demo list, drill, a short test broken off, the documentation,
# leave. No memory error and no definite leak may be reported.
# Arguments: path of the zepo binary, path of the data folder.
set -u
export LC_ALL=C.UTF-8
command -v valgrind >/dev/null || { echo "SKIP: valgrind not installed"; exit 0; }
real_zepo=$(realpath "$1")
wrapper_dir=$(mktemp -d)
log="$wrapper_dir/memcheck.log"
cat >"$wrapper_dir/zepo" <<EOF
#!/usr/bin/env bash
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  --log-file='$log' '$real_zepo' "\$@"
EOF
chmod +x "$wrapper_dir/zepo"

source "$(dirname "$0")/lib.sh"
E2E_WAIT=60
e2e_init "$wrapper_dir/zepo" "$2"
trap 'e2e_cleanup; rm -rf "$wrapper_dir"' EXIT
e2e_start

wait_for "Hovedmeny"
send_keys F5
wait_for "Skriv inn glosa på Norsk"
send_text "blåbær"; send_keys Enter
wait_for "Skriv inn glosa på Engelsk"
send_text "blueberry"; send_keys Enter
wait_for "Glose registrert!"
send_keys Escape
wait_for "1 ny glose registrert!"

# The pair just registered is not saved: F3 asks before it loads over it.
send_keys F3
wait_for "Hente(j/n)?"
send_keys J
wait_for "henta frå disk!"
send_keys F7
wait_for "Bruk"
send_keys Down Down Up Escape
wait_for "Hovedmeny"
send_keys F8
wait_for "Starte gloseprøven"
send_keys F4
wait_for "Skriv inn glosa på"
send_text "feil"; send_keys Enter
wait_for "Rett svar er"
send_keys Space
send_keys Escape
wait_for "Trykk ein tast"
send_keys Space
wait_for "Hovedmeny"
send_keys F1
wait_for "ZEPO"
send_keys Escape
wait_for "Hovedmeny"
send_keys Escape
wait_for "Er du sikker"
send_keys J
wait_exit 60

check [ "$E2E_STATUS" = 0 ] "zepo under memcheck ended with $E2E_STATUS (99: memcheck found errors)"
if ! grep -q "ERROR SUMMARY: 0 errors" "$log"; then
  cat "$log"
  check false "memcheck reported errors"
fi
grep -E "ERROR SUMMARY|definitely lost|in use at exit" "$log"
e2e_done
