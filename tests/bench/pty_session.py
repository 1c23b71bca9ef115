"""A program on a pseudo-terminal of 80 x 25 for the figures: the window size
is set before the child starts, the terminal is its controlling one, and what
it writes is counted between the keys sent."""
import fcntl
import os
import select
import signal
import struct
import subprocess
import termios
import time


def terminfo_key(term, cap):
    """What a terminal of type term sends for the key named cap (kf1, kcud1...)."""
    out = subprocess.run(["tput", "-T", term, cap], capture_output=True, check=False).stdout
    return out


class Session:
    def __init__(self, argv, term, cwd, rows=25, columns=80, sound="off", colours=None):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        env = dict(os.environ)
        for name in ("TMUX", "STY", "LINES", "COLUMNS"):
            env.pop(name, None)
        env.update(TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # None: as a user starts it, sound on by default.
        if sound is None:
            env.pop("ZEPO_SOUND", None)
        else:
            env["ZEPO_SOUND"] = sound
        # None: the program's own choice of colours for the terminal.
        if colours is None:
            env.pop("ZEPO_COLOURS", None)
        else:
            env["ZEPO_COLOURS"] = colours

        def own_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.started = time.monotonic()
        self.proc = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, cwd=cwd, env=env,
                                     start_new_session=True, preexec_fn=own_terminal, close_fds=True)
        os.close(slave)
        self.master = master
        self.seen = b""
        # When each read arrived, and how much had arrived by then: a pause
        # between two reads parts two presents of the program.
        self.arrivals = []

    def read_until(self, marker, limit=10.0):
        """Milliseconds from the start until marker has been written, or None."""
        end = self.started + limit
        while marker not in self.seen:
            left = end - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.master], [], [], left)
            if ready and not self._read():
                return None
        return (time.monotonic() - self.started) * 1000.0

    def settle(self, quiet=0.25, limit=15.0):
        """Bytes written until the program has been quiet for a while."""
        count = 0
        end = time.monotonic() + limit
        while time.monotonic() < end:
            ready, _, _ = select.select([self.master], [], [], quiet)
            if not ready:
                break
            got = self._read()
            if got == 0:
                break
            count += got
        return count

    def send(self, data, quiet=0.25):
        os.write(self.master, data)
        return self.settle(quiet)

    def _read(self):
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return 0
        self.seen += chunk
        self.arrivals.append((time.monotonic(), len(self.seen)))
        return len(chunk)

    def close(self):
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        os.close(self.master)
