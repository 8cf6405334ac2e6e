#!/usr/bin/python3
"""What a screen reader finds in the installer's dialogs: every text it shows
readable (the prompt, the message), every control named.

Runs the built distribution's installer on a private Xvfb with openbox and
its own D-Bus session and accessibility bus, into a drive map of its own,
answering each dialog with Enter. Exit code 77 (skipped) when a needed
program is missing.

Usage: installer_a11y_test.py DIST_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_tree_test import (CONTROL_ROLES, SKIPPED, Session, missing_programs,  # noqa: E402
                            top_windows, wait_for, walk)

TITLE = "Pivdor pro"
# (role, name) a reader must find, each in a dialog of its own.
SOURCE_PROMPT = ("label", "Please enter the drive or path containing the Pivdor pro source files.")
COMPLETE = ("label", "Pivdor pro Installation is Complete!")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    dist = sys.argv[1]
    gone = missing_programs()
    if gone:
        print("skipped, missing: " + ", ".join(gone))
        return SKIPPED

    work = tempfile.mkdtemp(prefix="pivdor-installer-a11y-")
    session = Session(work)
    try:
        floppy = os.path.join(work, "floppy")
        shutil.copytree(dist, floppy)
        os.makedirs(os.path.join(work, "c"))
        session.env.update({
            "HOME": work, "XDG_DATA_HOME": os.path.join(work, "data"),
            "PIVDOR_DRIVES": "A=%s;C=%s" % (floppy, os.path.join(work, "c")),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb"})
        session.start()
        # Connected before the program starts, as a screen reader is.
        import pyatspi  # noqa: F401

        installer = session.spawn([os.path.join(floppy, "pivsetup")])

        def shown(wanted):
            """The dialog that shows (role, name), names stripped of line breaks."""
            for window in top_windows("pivsetup"):
                for _, role, name, _ in walk(window):
                    if (role, name.strip()) == wanted:
                        return window
            return None

        def press_return(pid):
            """Return into the installer's window that has the focus, else
            into its newest one once that is made active."""
            ours = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                env=session.env, capture_output=True, text=True).stdout.split()
            active = subprocess.run(["xdotool", "getactivewindow"], env=session.env,
                                    capture_output=True, text=True).stdout.strip()
            if ours and active not in ours:
                subprocess.run(["xdotool", "windowactivate", ours[-1]], env=session.env,
                               check=False)
                return
            subprocess.run(["xdotool", "key", "Return"], env=session.env, check=False)

        failures = []
        for wanted in (SOURCE_PROMPT, ("label", "Install To:"), COMPLETE):
            window = wait_for(lambda: shown(wanted), 30)
            if window is None:
                failures.append("not read: %s '%s'" % wanted)
                break
            for _, role, name, path in walk(window):
                if role in CONTROL_ROLES and not name.strip():
                    failures.append(f"{window.name}: nameless {role} in " + " > ".join(path))
            # Return goes to the active window, which may not be the dialog
            # yet: pressed again for as long as the dialog stays.
            for _ in range(10):
                press_return(installer.pid)
                if wait_for(lambda: shown(wanted) is None, 3):
                    break
        if not failures:
            try:
                if installer.wait(30) != 0:
                    failures.append("the installer ended with %d" % installer.returncode)
            except subprocess.TimeoutExpired:
                failures.append("the installer did not end")
        for f in failures:
            print(f)
        print(f"{len(failures)} faults")
        return 1 if failures else 0
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
