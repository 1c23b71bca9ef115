#!/usr/bin/env bash
# Two ZEPOs saving one list and a third loading it, a few hundred times: the
# list on disk is always one save's whole, each save's report matches what is
# on disk, and the loader reads one whole list. No terminal is needed.
# Arguments: path of the zepo binary, path of the data folder.
# RACE_ROUNDS sets the number of rounds (default 300), bounded to 40 seconds.
set -u
here=$(dirname "$0")
source "$here/lib.sh"
e2e_init "$1" "$2"
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 0; }
python3 "$here/save_race.py" "$E2E_ZEPO" "$E2E_WORK" "${RACE_ROUNDS:-300}" 40 || fail "the savers mixed the list"
e2e_done
