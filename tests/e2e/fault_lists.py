#!/usr/bin/env python3
"""Word lists for the fault journey, and the timed kill of a save.

  fault_lists.py write DIR TAG COUNT   DEMOFIL.ZPS/.ZPD in DIR: COUNT pairs, each
                                        Norwegian word "tTAG", comment "lista TAG COUNT"
  fault_lists.py check DIR             prints "TAG COUNT" when the two files are
                                        the same save's, else fails
  fault_lists.py time SOCKET DIR [STATE]
                                       types j and prints the microseconds until
                                        the save is wholly in place (and, for a
                                        save written in place, STATE is empty)
  fault_lists.py kill SOCKET PID US    types j into the tmux pane (the answer to
                                        the overwrite question), waits US
                                        microseconds and kills PID with SIGKILL
"""
import os
import signal
import subprocess
import sys
import time


def field(text, size):
    data = text.encode("ascii")
    return bytes([len(data)]) + data + bytes(size - 1 - len(data))


def write(folder, tag, count):
    word = field("t" + tag, 16)
    pairs = b"".join(word + field(str(i % 100000), 16) for i in range(count))
    header = field("lista %s %d" % (tag, count), 38) + field("Engelsk", 16)
    with open(os.path.join(folder, "DEMOFIL.ZPS"), "wb") as f:
        f.write(pairs)
    with open(os.path.join(folder, "DEMOFIL.ZPD"), "wb") as f:
        f.write(header)


def check(folder):
    with open(os.path.join(folder, "DEMOFIL.ZPS"), "rb") as f:
        pairs = f.read()
    with open(os.path.join(folder, "DEMOFIL.ZPD"), "rb") as f:
        header = f.read()
    if len(header) < 54:
        sys.exit("header of %d bytes" % len(header))
    comment = header[1 : 1 + header[0]].decode("ascii", "replace").split()
    if len(comment) != 3 or comment[0] != "lista":
        sys.exit("not a journey list: %r" % comment)
    tag, count = comment[1], int(comment[2])
    if len(pairs) != 32 * count:
        sys.exit("mixed: header of list %s (%d pairs), PairFile of %d bytes" % (tag, count, len(pairs)))
    word = field("t" + tag, 16)
    for k in range(count):
        if pairs[32 * k : 32 * k + 16] != word:
            sys.exit("mixed: header of list %s, pair %d of another" % (tag, k))
    print(tag, count)


def settled(folder, inode, state, header):
    names = os.listdir(folder)
    if any(n.upper().startswith(".DEMOFIL.") for n in names):
        return False
    try:
        if state is None:
            return os.stat(os.path.join(folder, "DEMOFIL.ZPD")).st_ino != inode
        # Written in place: the same inode, with the new header, and nothing
        # left waiting in the state folder.
        with open(os.path.join(folder, "DEMOFIL.ZPD"), "rb") as f:
            return f.read() != header and not os.listdir(state)
    except FileNotFoundError:
        return False


def time_save(socket, folder, state=None):
    inode = os.stat(os.path.join(folder, "DEMOFIL.ZPD")).st_ino
    with open(os.path.join(folder, "DEMOFIL.ZPD"), "rb") as f:
        header = f.read()
    subprocess.run(["tmux", "-L", socket, "send-keys", "-t", "s", "j"], check=True)
    start = time.monotonic()
    while not settled(folder, inode, state, header):
        if time.monotonic() - start > 20:
            sys.exit("the save did not end")
        time.sleep(0.0002)
    print(int((time.monotonic() - start) * 1e6))


def kill(socket, pid, microseconds):
    subprocess.run(["tmux", "-L", socket, "send-keys", "-t", "s", "j"], check=True)
    time.sleep(microseconds / 1e6)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "write":
        write(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    elif command == "check":
        check(sys.argv[2])
    elif command == "time":
        time_save(sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    elif command == "kill":
        kill(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        sys.exit(__doc__)
