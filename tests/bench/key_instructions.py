#!/usr/bin/env python3
"""Instructions per key in the edit window, counted by callgrind over the
measured keys only (bench_key_instructions marks them): these do not depend on
the machine's load, so one run is the figure. Goal: 10 000 a Down key at most.
Usage: key_instructions.py BENCH_KEY_INSTRUCTIONS"""
import re
import shutil
import subprocess
import sys
import tempfile

PHASES = ["top", "end", "scroll"]


def main():
    bench = sys.argv[1]
    if shutil.which("valgrind") is None:
        print("valgrind is not installed: no instruction counts")
        return
    print("instructions per key in the edit window, presented through the writer (xterm-256color)")
    for phase in PHASES:
        with tempfile.TemporaryDirectory() as folder:
            run = subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no",
                                  f"--callgrind-out-file={folder}/cg", bench, phase],
                                 capture_output=True, text=True, check=False)
        collected = re.search(r"Collected : (\d+)", run.stderr)
        line = run.stdout.strip().splitlines()[-1] if run.stdout.strip() else ""
        keys = re.search(r"(\d+) keys", line)
        if not collected or not keys:
            print(f"{phase:8} no count ({run.returncode})")
            continue
        what = line.split("  ")[0]
        per_key = int(collected.group(1)) / int(keys.group(1))
        print(f"{line[:55]:55} {per_key:10.0f} instructions a key")


if __name__ == "__main__":
    main()
