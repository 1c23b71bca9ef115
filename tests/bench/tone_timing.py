#!/usr/bin/env python3
"""Tone timing: the real zepo on a pseudo-terminal with ZEPO_SOUND=wav:FILE takes a
one-pair test answered right, which plays trall.MUS; the WAV is then read back
and each sounded stretch compared with the tune's notes (length and pitch).
Usage: tone_timing.py BUILD_DIR DATA_DIR"""
import fcntl
import os
import pty
import select
import shutil
import struct
import sys
import tempfile
import termios
import time
import wave

KEYS = {"F2": b"\x1bOQ", "F4": b"\x1bOS", "F5": b"\x1b[15~", "F8": b"\x1b[19~", "Enter": b"\r", "Esc": b"\x1b"}


class Zepo:
    def __init__(self, zepo, folder, wav):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                              ZEPO_SOUND="wav:" + wav)
            os.execv(zepo, [zepo])
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.seen = b""

    def wait_for(self, text, seconds=15):
        want = text.encode()
        deadline = time.monotonic() + seconds
        while want not in self.seen:
            if time.monotonic() > deadline:
                raise RuntimeError(f"'{text}' did not appear")
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if ready:
                try:
                    self.seen += os.read(self.fd, 65536)
                except OSError:
                    raise RuntimeError("zepo ended early")
        self.seen = b""

    def send(self, *keys):
        for k in keys:
            os.write(self.fd, KEYS.get(k, k.encode()))
            time.sleep(0.05)  # typed, not pasted: Esc must stand alone

    def finish(self):
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return status


def notes_of(tune):
    data = open(tune, "rb").read()
    return [struct.unpack("<BH", data[i:i + 3]) for i in range(0, len(data) - 2, 3)]


def stretches(wav):
    """(start frame, frames, sign-change count) of each sounded stretch."""
    with wave.open(wav) as w:
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(raw) // 2}h", raw)
    out = []
    start = None
    changes = 0
    last = 0
    for i, s in enumerate(samples):
        sign = (s > 0) - (s < 0)
        if sign != 0 and start is None:
            start, changes, last = i, 0, sign
        elif sign == 0 and start is not None:
            out.append((start, i - start, changes))
            start = None
        elif sign != 0 and sign != last:
            changes += 1
            last = sign
    if start is not None:
        out.append((start, len(samples) - start, changes))
    return rate, out


def main():
    build, data = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
    folder = tempfile.mkdtemp(prefix="zepo-tone-")
    try:
        shutil.copy(os.path.join(data, "trall.MUS"), folder)
        wav = os.path.join(folder, "run.wav")
        z = Zepo(os.path.join(build, "zepo"), folder, wav)
        z.wait_for("Hovedmeny")
        z.send("F5")
        z.wait_for("Skriv inn glosa p")
        z.send("h", "u", "s", "Enter")
        z.wait_for("Skriv inn glosa p")
        z.send("h", "o", "u", "s", "e", "Enter")
        z.wait_for("registrert!")
        z.send("Esc")
        z.wait_for("Hovedmeny")
        z.send("F8")
        z.wait_for("Starte")
        z.send("F4")
        z.wait_for("Skriv inn glosa")
        z.send("h", "o", "u", "s", "e", "Enter")
        z.wait_for("Trykk ein tast", 30)
        z.send(" ")
        z.wait_for("Hovedmeny")
        # A name no file may have, in the save window: the falling error tone.
        z.send("F2")
        z.wait_for("Lagre glosene")
        z.send("F4")
        z.wait_for("Filnamn")
        z.send(".", "Enter")
        time.sleep(0.5)
        z.send("Esc")  # out of the name field
        time.sleep(0.3)
        z.send("Esc")  # out of the save window
        z.wait_for("Hovedmeny")
        z.send("Esc")
        z.wait_for("Er du sikker")
        z.send("J")
        z.finish()

        expected = []  # merged notes: (hz-or-note, ms) of sounded stretches and rests
        for note, ms in notes_of(os.path.join(folder, "trall.MUS")):
            if expected and expected[-1][0] == note:
                expected[-1][1] += ms
            else:
                expected.append([note, ms])
        sounded = [ms for note, ms in expected if note != 0]
        rate, found = stretches(wav)
        # The tune is the first run of stretches; a rest splits two of them.
        measured = []
        gap_join = rate // 1000  # a gap under a millisecond is no rest
        for start, frames, flips in found:
            if measured and start - (measured[-1][0] + measured[-1][1]) < gap_join:
                s, f, c = measured[-1]
                measured[-1] = (s, start + frames - s, c + flips)
            else:
                measured.append((start, frames, flips))
        groups = []  # expected stretches between rests
        current = 0
        for note, ms in expected:
            if note == 0:
                if current:
                    groups.append(current)
                current = 0
            else:
                current += ms
        if current:
            groups.append(current)
        got = [1000.0 * f / rate for _, f, _ in measured[:len(groups)]]
        if len(got) < len(groups):
            print(f"tone timing: {len(got)} sounded stretches in the WAV, {len(groups)} expected")
            return
        errors = [g - e for g, e in zip(got, groups)]
        print(f"tune trall.MUS, {len(sounded)} notes in {len(groups)} sounded stretches, "
              f"{sum(sounded)} ms of tone")
        for e, g in zip(groups, got):
            print(f"  stretch of {e:5d} ms: measured {g:8.1f} ms ({g - e:+.1f})")
        worst = max(abs(x) for x in errors)
        total = sum(got) - sum(groups)
        print(f"tone timing error: worst {worst:.1f} ms a stretch, {total:+.1f} ms over the tune")
        if len(measured) > len(groups):
            beep = 1000.0 * measured[len(groups)][1] / rate
            print(f"falling error tone (101 steps of 1 ms): {beep:.1f} ms")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
