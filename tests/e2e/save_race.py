#!/usr/bin/env python3
"""Two real `zepo --import` savers and a loader (`zepo --export`) on one small
list, round after round.

  save_race.py ZEPO DIR ROUNDS SECONDS

Each round starts the three at once and checks, once all have ended:
  - the two word files on disk are one save's: the pairs and the header (the
    comment names the text file, the language its saver) of the same list;
  - that list is one whose saver reported success (or the last round's, when
    neither did), and a saver that failed said why and changed nothing;
  - the loader printed one whole list, or said why it could not;
  - no temporary or intent file is left.
Stops after ROUNDS rounds or SECONDS seconds, whichever comes first; prints
the count of rounds and of each outcome.
"""
import os
import subprocess
import sys
import time

LISTS = {
    "alfa": ("Aaaa", [("a%d" % i, "x%d" % i) for i in range(3)]),
    "beta": ("Bbbb", [("b%d" % i, "y%d" % i) for i in range(5)]),
}


def field(data, size):
    return bytes([len(data)]) + data + bytes(size - 1 - len(data))


def text_of(pairs):
    return "".join("%s\t%s\n" % p for p in pairs)


def on_disk(folder):
    """The list the two files hold, or a description of the mixture."""
    with open(os.path.join(folder, "RACE.ZPS"), "rb") as f:
        pairs = f.read()
    with open(os.path.join(folder, "RACE.ZPD"), "rb") as f:
        header = f.read()
    comment = header[1 : 1 + header[0]].decode()
    language = header[39 : 39 + header[38]].decode()
    if comment not in LISTS or LISTS[comment][0] != language:
        return None, "header %r / %r" % (comment, language)
    want = b"".join(field(n.encode(), 16) + field(e.encode(), 16) for n, e in LISTS[comment][1])
    if pairs != want:
        return None, "header of %s, %d pair bytes of another" % (comment, len(pairs))
    return comment, ""


def main():
    zepo, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    rounds, seconds = int(sys.argv[3]), float(sys.argv[4])
    for name, (_, pairs) in LISTS.items():
        with open(os.path.join(folder, name + ".txt"), "w") as f:
            f.write(text_of(pairs))

    def start(*args, **kw):
        return subprocess.Popen([zepo, *args], cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)

    first = start("--import", "alfa.txt", "RACE", "--language", "Aaaa")
    first.communicate()
    if first.returncode != 0:
        sys.exit("the first import failed")
    held = "alfa"
    outcomes = {"alfa": 0, "beta": 0, "refused": 0, "loader waited": 0}
    begin = time.monotonic()
    done = 0
    while done < rounds and time.monotonic() - begin < seconds:
        savers = {
            name: start("--import", name + ".txt", "RACE", "--force", "--language", LISTS[name][0])
            for name in LISTS
        }
        loader = start("--export", "RACE")
        reports = {name: p.communicate() + (p.returncode,) for name, p in savers.items()}
        out, err, status = loader.communicate() + (loader.returncode,)
        done += 1

        found, mixture = on_disk(folder)
        if found is None:
            sys.exit("round %d: a mixed list on disk: %s" % (done, mixture))
        saved = [name for name, (_, _, code) in reports.items() if code == 0]
        for name, (_, errtext, code) in reports.items():
            if code != 0:
                outcomes["refused"] += 1
                if "ein annan ZEPO lagrar lista no" not in errtext.decode():
                    sys.exit("round %d: %s failed without saying another ZEPO saves: %r" % (done, name, errtext))
        expected = saved if saved else [held]
        if found not in expected:
            sys.exit("round %d: the disk holds %s, but the saves that reported success were %s"
                     % (done, found, saved))
        held = found
        outcomes[found] += 1
        if status == 0:
            if out.decode() not in (text_of(LISTS["alfa"][1]), text_of(LISTS["beta"][1])):
                sys.exit("round %d: the loader read a list that is no save's: %r" % (done, out))
        elif "vert lagra av ein annan ZEPO" in err.decode():
            outcomes["loader waited"] += 1
        else:
            sys.exit("round %d: the loader failed: %r" % (done, err))
        left = [n for n in os.listdir(folder) if n.upper().startswith(".RACE.")]
        if left:
            sys.exit("round %d: left behind: %s" % (done, left))
    print("%d rounds in %.1f s: %s" % (done, time.monotonic() - begin, outcomes))
    if done < min(rounds, 20):
        sys.exit("only %d rounds ran" % done)


if __name__ == "__main__":
    main()
