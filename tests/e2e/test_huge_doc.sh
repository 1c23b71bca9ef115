#!/bin/bash
# A 2 GB ZEPO.DOC (one endless line of zero bytes after its first lines, a
# sparse file) does not hold up start-up; F1 shows its start and says it was cut.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey_lib.sh"
e2e_init "$1" "$2"

printf 'Fyrste linje\r\nAndre linje\r\n' >"$E2E_WORK/ZEPO.DOC"
truncate -s 2G "$E2E_WORK/ZEPO.DOC"

start=$(date +%s%N)
e2e_start
wait_for "Registrere nye gloser"
ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "start-up with a 2 GB ZEPO.DOC: ${ms} ms"
check [ "$ms" -lt 3000 ] "start-up is not held up by the huge file (${ms} ms)"

send_keys F1
wait_for "er for stor og vart avkorta"
send_keys x
wait_gone "er for stor og vart avkorta"
check _has_text "Fyrste linje" "the viewer shows the start of the file"
check _has_text "Andre linje" "the viewer shows the second line"
send_keys y
wait_for "Avslutte programmet"

leave_zepo
e2e_done
