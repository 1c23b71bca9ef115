#!/usr/bin/env python3
"""The bytes the real program writes to a terminal, read through a pty, for
each common terminal type: keypad-transmit mode and the cursor colour taken
with the terminal and given back at F9, a stop, a fatal signal and the exit;
the sixteen colours in the palette the terminal has; synchronized output
around large repaints only, once the terminal says it takes it.
Prints the bytes of the first paint per terminal and palette.
Arguments: path of the zepo binary, path of the data folder."""
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

ZEPO, DATA = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
failures = 0


def check(ok, what):
    global failures
    if not ok:
        failures += 1
        print("FAIL: " + what)


class Run:
    """zepo on a pty of 80 x 25; the bytes it writes, a piece per step."""

    def __init__(self, term, env=None):
        self.work = tempfile.mkdtemp(prefix="zepo-bytes.")
        shutil.copytree(DATA, self.work, dirs_exist_ok=True)
        environment = {k: v for k, v in os.environ.items() if k not in ("TMUX", "STY", "COLORTERM", "ZEPO_COLOURS")}
        environment.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "ZEPO_SOUND": "off",
                            "ZEPO_DATA": os.path.join(self.work, ".no-data"), "COMSPEC": "/bin/true"})
        environment.update(env or {})
        self.leader, self.fd = pty.fork()
        if self.leader == 0:
            os.chdir(self.work)
            self.shell(environment)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.pid = self.child()
        self.status = None

    @staticmethod
    def shell(environment):
        """As a shell with job control would: zepo in a process group of its
        own in the foreground (so a stop is not discarded, as in an orphaned
        group), waited for through its stops; its end is the shell's."""
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        pid = os.fork()
        if pid == 0:
            os.setpgid(0, 0)
            os.tcsetpgrp(0, os.getpgrp())
            signal.signal(signal.SIGTTOU, signal.SIG_DFL)
            os.execve(ZEPO, [ZEPO], environment)
        try:
            os.setpgid(pid, pid)
        except OSError:
            pass
        try:
            os.tcsetpgrp(0, pid)
        except OSError:
            pass
        while True:
            _, status = os.waitpid(pid, os.WUNTRACED)
            if os.WIFSTOPPED(status):
                continue
            if os.WIFSIGNALED(status):
                signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
                os.kill(os.getpid(), os.WTERMSIG(status))
            os._exit(os.WEXITSTATUS(status) if os.WIFEXITED(status) else 1)

    def child(self):
        end = time.time() + 5
        while time.time() < end:
            try:
                with open("/proc/%d/task/%d/children" % (self.leader, self.leader)) as f:
                    pids = f.read().split()
                if pids:
                    return int(pids[0])
            except OSError:
                pass
            time.sleep(0.01)
        raise RuntimeError("zepo did not start")

    def read(self, quiet=0.4, deadline=5.0):
        """What comes until the program has been quiet for a while."""
        out = b""
        end = time.time() + deadline
        while time.time() < end:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                break
            try:
                piece = os.read(self.fd, 65536)
            except OSError:
                break
            if not piece:
                break
            out += piece
        return out

    def send(self, data, quiet=0.4):
        os.write(self.fd, data)
        return self.read(quiet)

    def state(self):
        with open("/proc/%d/stat" % self.pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]

    def until_stopped(self, deadline=3.0):
        """The bytes written up to the stop."""
        out = b""
        end = time.time() + deadline
        while time.time() < end and self.state() != "T":
            out += self.read(0.05, 0.2)
        return out + self.read(0.1, 0.5)

    def finish(self):
        rest = self.read(0.3, 3.0)
        try:
            _, self.status = os.waitpid(self.leader, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)
        shutil.rmtree(self.work, ignore_errors=True)
        return rest


KEYPAD = {"xterm-256color": (b"\x1b[?1h\x1b=", b"\x1b[?1l\x1b>"),
          "tmux-256color": (b"\x1b[?1h\x1b=", b"\x1b[?1l\x1b>"),
          "st-256color": (b"\x1b[?1h\x1b=", b"\x1b[?1l\x1b>"),
          "rxvt-unicode-256color": (b"\x1b=", b"\x1b>"),
          "linux": (None, None)}
CURSOR_ON, CURSOR_OFF = b"\x1b]12;#AAAAAA\x07", b"\x1b]112\x07"
SYNC_QUERY, SYNC_ON, SYNC_OFF = b"\x1b[?2026$p", b"\x1b[?2026h", b"\x1b[?2026l"
ASKS_SYNC = {"xterm-256color", "tmux-256color", "st-256color", "rxvt-unicode-256color"}
figures = []


def taken(term, data):
    on, _ = KEYPAD[term]
    if on is None:
        return b"\x1b=" not in data and b"\x1b]" not in data
    return on in data and CURSOR_ON in data


def given(term, data):
    _, off = KEYPAD[term]
    if off is None:
        return b"\x1b]" not in data
    return off in data and CURSOR_OFF in data


def handover(term):
    """Taken at the start, back from F9 and after a stop; given back at F9,
    the stop, the exit and a fatal signal."""
    run = Run(term)
    first = run.read(0.6)
    check(taken(term, first), term + ": keypad mode and cursor colour at the start")
    if KEYPAD[term][0] is not None:
        check(first.find(KEYPAD[term][0]) < first.find("┘".encode()), term + ": keypad mode before the screen")
    back = run.send(b"\x1b[20~", 0.6)  # F9, the interpreter /bin/true ends at once
    check(given(term, back) and taken(term, back), term + ": given back for F9 and taken again")
    if KEYPAD[term][1] is not None:
        check(back.find(KEYPAD[term][1]) < back.rfind(KEYPAD[term][0]), term + ": F9 gives back before it takes")
    os.kill(run.pid, signal.SIGTSTP)
    stopped = run.until_stopped()
    check(run.state() == "T", term + ": stopped")
    check(given(term, stopped), term + ": given back before the stop")
    os.kill(run.pid, signal.SIGCONT)
    resumed = run.read(0.6)
    check(taken(term, resumed), term + ": taken again after SIGCONT")
    run.send(b"\x1b", 0.2)
    leaving = run.send(b"J", 0.4)
    rest = run.finish()
    check(given(term, leaving + rest), term + ": given back at the exit")
    check(run.status is not None and os.WIFEXITED(run.status) and os.WEXITSTATUS(run.status) == 0,
          term + ": exit code 0")

    run = Run(term)
    run.read(0.6)
    os.kill(run.pid, signal.SIGTERM)
    rest = run.finish()
    check(given(term, rest), term + ": given back at SIGTERM")
    check(run.status is not None and os.WIFSIGNALED(run.status) and os.WTERMSIG(run.status) == signal.SIGTERM,
          term + ": ended by SIGTERM")


def colours(term):
    """The bar's red on the first paint: the terminal's own 41, or the cube's
    124, or the exact AA0000, by what the terminal has and what is asked."""
    # The entry's own red background, alone or joined with other renditions:
    # rxvt's entry names even its sixteen by number.
    own = re.compile(rb"48;5;1[m;]" if term.startswith("rxvt") else rb"[\\[;]41[m;]")
    cube, direct = b"48;5;124", b"48;2;170;0;0"
    cases = [({}, "cube" if term != "linux" else "own"),
             ({"COLORTERM": "truecolor"}, "direct" if term != "linux" else "own"),
             ({"ZEPO_COLOURS": "terminal"}, "own"),
             ({"ZEPO_COLOURS": "terminal", "COLORTERM": "truecolor"}, "own")]
    for env, want in cases:
        run = Run(term, env)
        first = run.read(0.6)
        os.kill(run.pid, signal.SIGTERM)
        run.finish()
        what = "%s %s" % (term, " ".join("%s=%s" % kv for kv in env.items()) or "(nothing set)")
        has = {"own": own.search(first) is not None and cube not in first and b";2;" not in first,
               "cube": cube in first and own.search(first) is None and b";2;" not in first,
               "direct": direct in first and own.search(first) is None and cube not in first}
        check(has[want], "%s: the %s colours" % (what, want))
        figures.append("%-26s %-38s first paint %5d bytes" % (term, " ".join("%s=%s" % kv for kv in env.items()), len(first)))


def synchronized(term):
    """Asked with the first paint; answered, a full repaint (the documentation
    on F1) is one update and a move of the bar (two rows) is not."""
    run = Run(term)
    first = run.read(0.6)
    if term not in ASKS_SYNC:
        check(SYNC_QUERY not in first, term + ": no mode query")
        run.send(b"\x1bOP", 0.6)
        check(SYNC_ON not in run.send(b"\x1b", 0.6), term + ": no synchronized output")
        run.send(b"\x1b", 0.2)
        run.send(b"J", 0.4)
        run.finish()
        return
    check(SYNC_QUERY in first and SYNC_ON not in first, term + ": asked, not used before the answer")
    small_before = run.send(b"\x1b[B", 0.4)
    os.write(run.fd, b"\x1b[?2026;2$y")  # the terminal's answer: known, reset
    small = run.send(b"\x1b[B", 0.4)
    check(SYNC_ON not in small and len(small) <= len(small_before) + 2,
          "%s: a small update not wrapped and not grown (%d bytes, %d before)" % (term, len(small), len(small_before)))
    doc = run.send(b"\x1bOP", 0.8)  # F1
    check(doc.startswith(SYNC_ON) or (SYNC_ON in doc and doc.rstrip(b"\x00").endswith(SYNC_OFF)),
          term + ": the full repaint as one update")
    check(doc.count(SYNC_ON) == doc.count(SYNC_OFF) and doc.count(SYNC_ON) >= 1, term + ": each update ended")
    figures.append("%-26s synchronized: bar moved %d bytes (%d before the answer), F1 repaint %d bytes"
                   % (term, len(small), len(small_before), len(doc)))
    run.send(b"\x1b", 0.4)
    run.send(b"\x1b", 0.2)
    run.send(b"J", 0.4)
    run.finish()


for term in ["xterm-256color", "tmux-256color", "st-256color", "rxvt-unicode-256color", "linux"]:
    if os.system("infocmp %s >/dev/null 2>&1" % term) != 0:
        check(False, "no terminfo entry for %s (ncurses-term)" % term)
        continue
    handover(term)
    colours(term)
    synchronized(term)

for line in figures:
    print(line)
if failures:
    print("%d failed" % failures)
    sys.exit(1)
print("pty_bytes: all good")
