#!/usr/bin/python3
"""What a screen reader hears of the log viewer: its frame named as its title
reads (the default log, then a saved log opened by name), and the record
indicator a label whose text follows the current entry.

Runs the real dialer on the private desktop of a11y_tree_test.py (Xvfb,
openbox, D-Bus and the accessibility bus) and drives it with real keys.
Exit code 77 (skipped) when a needed program is missing.

Usage: log_viewer_a11y_test.py PIVDORPR
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_tree_test as desktop  # noqa: E402

ENTRIES = (b"Mar 04 1997 Tu  02:41:07 PM  00:12:05  5550142         John Smith\r\n"
           b"Mar 05 1997 We  09:00:00 AM  00:01:00  5550199         Mary Jones\r\n"
           b"Mar 06 1997 Th  10:00:00 AM  00:00:30  5551234         Ann Lee\r\n")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    dialer = sys.argv[1]
    gone = desktop.missing_programs()
    if gone:
        print("skipped, missing: " + ", ".join(gone))
        return desktop.SKIPPED

    work = tempfile.mkdtemp(prefix="pivdor-a11y-log-")
    session = desktop.Session(work)
    try:
        session.start()
        # Connected before the program starts, as a screen reader is.
        import pyatspi  # noqa: F401

        with open(os.path.join(work, "pivdorpr.ini"), "wb") as ini:
            ini.write(b"[ModemCodes]\r\nCommPort=1\r\n[Pivdor]\r\n")
        with open(os.path.join(work, "pivdorpr.log"), "wb") as log:
            log.write(ENTRIES)
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        session.env["QT_QPA_PLATFORM"] = "xcb"
        session.spawn([dialer, "--dir", work])

        def key(*names):
            subprocess.run(["xdotool", "key", "--delay", "50", *names], env=session.env,
                           check=True)

        def frames():
            return {w.name: w for w in desktop.top_windows(os.path.basename(dialer))}

        def labels(frame_name):
            frame = frames().get(frame_name)
            if frame is None:
                return []
            return [n for _, r, n, _ in desktop.walk(frame) if r == "label"]

        def told(what):
            print(what + "; frames: " + ", ".join(frames()))
            return 1

        def active_window():
            return subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                                  env=session.env, capture_output=True, text=True).stdout.strip()

        # Keys go to the active window: wait until the keypad window is it
        # (the first start of a program loads slowly on a loaded machine).
        if not desktop.wait_for(lambda: active_window() == "Pivdor Pro", 60):
            return told("the keypad window never became active")
        # F3 in the keypad window shows the viewer, which opens on the newest entry.
        key("F3")
        if not desktop.wait_for(lambda: "PIVDORPR.LOG" in frames()):
            return told("no frame named as the viewer's title")
        if not desktop.wait_for(lambda: "Record 3 of 3" in labels("PIVDORPR.LOG")):
            return told("no record indicator label; labels: " + ", ".join(labels("PIVDORPR.LOG")))
        key("Up")
        if not desktop.wait_for(lambda: "Record 2 of 3" in labels("PIVDORPR.LOG")):
            return told("the indicator did not follow Up; labels: " +
                        ", ".join(labels("PIVDORPR.LOG")))

        # File > Open of a name that does not exist yet: a new, empty log.
        key("alt+f", "o")
        if not desktop.wait_for(lambda: active_window() == "Open Log..."):
            return told("no Open dialog")
        key("ctrl+a")
        subprocess.run(["xdotool", "type", "--delay", "20", os.path.join(work, "saved1.log")],
                       env=session.env, check=True)
        key("Return")
        if not desktop.wait_for(lambda: "SAVED1.LOG" in frames()):
            return told("the frame is not named as the saved log's title")
        if not os.path.exists(os.path.join(work, "saved1.log")):
            return told("the saved log was not created")
        print("the viewer's frame and record indicator read as shown")
        return 0
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
