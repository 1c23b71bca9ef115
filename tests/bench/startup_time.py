#!/usr/bin/env python3
"""Start-up time: from starting zepo on a fresh pseudo-terminal of 80 x 25 to the
first painted main screen (the menu title on the terminal), over several runs.
Usage: startup_time.py ZEPO DATA_DIR [RUNS]"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

MARKER = "Hovedmeny".encode()


def one_run(zepo, data):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(data)
        os.environ["TERM"] = "xterm-256color"
        os.environ["LANG"] = "C.UTF-8"
        os.environ["ZEPO_SOUND"] = "off"
        os.execv(zepo, [zepo])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    seen = b""
    elapsed = None
    while time.monotonic() - start < 10:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        seen += chunk
        if MARKER in seen:
            elapsed = (time.monotonic() - start) * 1000.0
            break
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    zepo = os.path.abspath(sys.argv[1])
    data = sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    times = [t for t in (one_run(zepo, data) for _ in range(runs)) if t is not None]
    if not times:
        print("start-up to first painted main screen: no main screen seen")
        return
    times.sort()
    print(f"start-up to first painted main screen: median {times[len(times) // 2]:.1f} ms, "
          f"best {times[0]:.1f} ms, worst {times[-1]:.1f} ms over {len(times)} runs "
          f"(target under 50 ms)")


if __name__ == "__main__":
    main()
