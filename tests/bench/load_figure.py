#!/usr/bin/env python3
"""The 65 535-pair list loaded with F3 in the real program on a pseudo-terminal,
from the key to the first byte of the repainted screen, beside a plain C
loader of the same file; then the processor time per key in the edit window
on that list (Down, one key at a time, each answered before the next).

Both sides are the first load of a fresh process, run one after the other in
each round so a busy machine weighs on both alike: the program is started,
left to settle, and F3 is timed; then the plain loader is started and its
first (and only) round is timed inside it. The file is in the page cache for
both, and both take their list's memory fresh from the system. The program's
time also holds the key's way in and the first byte's way out through the
pseudo-terminal, and the repaint up to that byte; the loader's holds neither.
Usage: load_figure.py ZEPO PLAIN_LOADER DATA_DIR [RUNS]"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import Session, terminfo_key  # noqa: E402

PAIRS = 65535
TERM = "xterm-256color"


def write_list(folder, data):
    def field(text):
        b = text.encode("ascii")
        return bytes([len(b)]) + b + bytes(15 - len(b))
    with open(os.path.join(folder, "DEMOFIL.ZPS"), "wb") as f:
        f.write(b"".join(field(f"ord{i:05d}") + field(f"word{i:05d}") for i in range(PAIRS)))
    shutil.copy(os.path.join(data, "DEMOFIL.ZPD"), folder)
    shutil.copy(os.path.join(data, "ZEPO.DOC"), folder)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return int(fields[11]) / tick, int(fields[12]) / tick  # user, system


def answered(s):
    """Waits for the answer to a key: some output, then none for a moment."""
    ready, _, _ = select.select([s.master], [], [], 2.0)
    if not ready:
        return False
    s._read()
    while select.select([s.master], [], [], 0.002)[0]:
        if not s._read():
            break
    return True


def median(values):
    values = sorted(values)
    return values[len(values) // 2] if values else None


def main():
    zepo, loader = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    data = sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    folder = tempfile.mkdtemp(prefix="zepo-load-")
    try:
        write_list(folder, data)
        f3, down, f6 = (terminfo_key(TERM, c) for c in ("kf3", "kcud1", "kf6"))
        pair_file, header_file = os.path.join(folder, "DEMOFIL.ZPS"), os.path.join(folder, "DEMOFIL.ZPD")
        first_bytes, plains, users, systems = [], [], [], []
        for run in range(runs):
            s = Session([zepo], TERM, folder)
            try:
                s.settle(0.4)
                s.seen = b""
                start = time.monotonic()
                os.write(s.master, f3)
                if select.select([s.master], [], [], 30)[0]:
                    first_bytes.append((time.monotonic() - start) * 1000.0)
                    s.settle(0.3)
                if str(PAIRS).encode() not in s.seen:
                    print("the list was not loaded: no figure")
                    return
                s.send(f6, 0.4)
                keys = 5000
                before = cpu_seconds(s.proc.pid)
                for _ in range(keys):
                    os.write(s.master, down)
                    if not answered(s):
                        break
                after = cpu_seconds(s.proc.pid)
                users.append((after[0] - before[0]) / keys * 1e6)
                systems.append((after[1] - before[1]) / keys * 1e6)
            finally:
                s.close()
            out = subprocess.run([loader, pair_file, header_file, "1"], capture_output=True, text=True,
                                 check=False).stdout.split()
            if len(out) >= 2:
                plains.append(float(out[1]))
        if not first_bytes or not plains:
            print("no figure: a run gave no time")
            return
        ours, plain = median(first_bytes), median(plains)
        print(f"load of {PAIRS} pairs, {TERM}, median of {runs} rounds (target at most 1.15 x the plain loader);")
        print("each the first load of a fresh process, the two run one after the other in every round")
        print(f"zepo, F3 to the first repainted byte   {ours:7.1f} ms")
        print(f"plain C loader of the same file        {plain:7.1f} ms")
        print(f"ratio                                  {ours / plain:7.2f}")
        if users:
            print(f"edit window on that list, Down one key at a time, processor time per key (median of {runs}): "
                  f"user {median(users):.1f} us, system {median(systems):.1f} us")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
