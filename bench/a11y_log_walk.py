#!/usr/bin/python3
"""A screen reader's client walking the log viewer's list, timed from outside.

Starts the dialer on a private Xvfb with openbox, its own D-Bus session and
accessibility bus (as tests/a11y does), on a default log of ENTRIES entries,
opens the log viewer with F3 and walks the list's rows through AT-SPI (each
row asked for by its index, then its name), twice. Prints the dialer's
resident size and CPU time before and after each walk, and how long the
dialer took to answer a second start (a hand-over, which the running copy
acknowledges from its event loop) before and during the walks: the floor is
the same hand-over with no client walking.

Usage: a11y_log_walk.py PIVDORPR [ENTRIES] [ROWS]
  ENTRIES  entries in the log (default 1000000)
  ROWS     rows each walk reads (default all)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "a11y"))
import a11y_tree_test as a11y  # noqa: E402


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def write_log(path, entries):
    with open(path, "wb") as log:
        chunk = []
        for i in range(entries):
            chunk.append(b"Mar %02d 1997 Tu  02:41:07 PM  00:12:05  555%07d     RECIPIENT %d\r\n"
                         % (i % 28 + 1, i % 10000000, i))
            if len(chunk) == 10000:
                log.write(b"".join(chunk))
                chunk = []
        log.write(b"".join(chunk))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    dialer = sys.argv[1]
    entries = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else entries
    gone = a11y.missing_programs()
    if gone:
        print("skipped, missing: " + ", ".join(gone))
        return 0

    work = tempfile.mkdtemp(prefix="pivdor-walk-")
    session = a11y.Session(work)
    try:
        session.start()
        # Connected before the program starts, as a screen reader is.
        import pyatspi  # noqa: F401

        with open(os.path.join(work, "pivdorpr.ini"), "wb") as ini:
            ini.write(b"[ModemCodes]\r\nCommPort=1\r\n")
        write_log(os.path.join(work, "pivdorpr.log"), entries)
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        session.env["QT_QPA_PLATFORM"] = "xcb"
        program = session.spawn([dialer, "--dir", work])

        def window(name):
            for w in a11y.top_windows(os.path.basename(dialer)):
                if w.name == name:
                    return w
            return None

        if not a11y.wait_for(lambda: window("Pivdor Pro")):
            print("no keypad window")
            return 1
        subprocess.run(["xdotool", "search", "--name", "^Pivdor Pro$", "windowactivate",
                        "--sync", "key", "F3"], env=session.env, check=True)
        viewer = a11y.wait_for(lambda: window("PIVDORPR.LOG") or window("Log Viewer"), 60)
        if viewer is None:
            print("the log viewer did not open")
            return 1
        log_list = find_list(viewer)
        if log_list is None:
            print("no list in the log viewer")
            return 1
        count = log_list.childCount
        rows_walked = min(rows, count)

        def hand_over_ms():
            start = time.monotonic()
            subprocess.run([dialer, "--dir", work], env=session.env, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            return (time.monotonic() - start) * 1000

        time.sleep(2)
        floor = sorted(hand_over_ms() for _ in range(5))
        pid = program.pid
        figures = [("viewer open", resident_mib(pid), cpu_seconds(pid), 0.0)]
        answers = []
        walking = threading.Event()

        def probe():
            while walking.is_set():
                answers.append(hand_over_ms())
                time.sleep(1)

        for walk_number in (1, 2):
            walking.set()
            prober = threading.Thread(target=probe)
            prober.start()
            start = time.monotonic()
            names = 0
            for i in range(rows_walked):
                row = log_list.getChildAtIndex(i)
                if row is not None and row.name:
                    names += 1
            took = time.monotonic() - start
            walking.clear()
            prober.join()
            figures.append((f"after walk {walk_number} ({names} of {rows_walked} rows named, "
                            f"{took:.0f} s)", resident_mib(pid), cpu_seconds(pid), took))

        base_rss, base_cpu = figures[0][1], figures[0][2]
        print(f"log viewer list of {count} rows, walked by pyatspi (getChildAtIndex, name):")
        for what, rss, cpu, _ in figures:
            print(f"  {what}: resident {rss:.1f} MiB ({rss - base_rss:+.1f}), "
                  f"CPU {cpu - base_cpu:.1f} s")
        answers.sort()
        print(f"  hand-over answered, ms: no walk median {floor[len(floor) // 2]:.0f}; "
              f"during the walks median {answers[len(answers) // 2]:.0f}, "
              f"slowest {answers[-1]:.0f} ({len(answers)} hand-overs)" if answers else
              "  no hand-over during the walks")
        return 0
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


def find_list(acc, depth=0):
    """The first object of role list under acc, not descending into lists."""
    try:
        if acc.getRoleName() == "list":
            return acc
        if depth > 12:
            return None
        for i in range(acc.childCount):
            found = find_list(acc.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


if __name__ == "__main__":
    sys.exit(main())
