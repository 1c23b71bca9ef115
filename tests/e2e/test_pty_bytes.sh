#!/usr/bin/env bash
# The bytes the real program writes to a pty on xterm-256color, tmux-256color,
# st-256color, rxvt-unicode-256color and linux: the terminal taken and given
# back, the palette, synchronized output (see pty_bytes.py).
# Arguments: path of the zepo binary, path of the data folder.
set -u
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 0; }
exec python3 "$(dirname "$0")/pty_bytes.py" "$1" "$2"
