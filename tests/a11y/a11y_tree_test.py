#!/usr/bin/python3
"""What a screen reader finds in the dialer: the keypad window, the timer bar,
the memory pad and the settings panel read through AT-SPI, every control named, the keypad
keys as push buttons, the lists labelled by their labels.

Runs the real dialer on a private Xvfb with openbox, its own D-Bus session and
accessibility bus, against the modem simulator on a pseudo-terminal, so that a
call shows the timer bar. Exit code 77 (skipped) when a needed program is missing.

Usage: a11y_tree_test.py PIVDORPR PIVDOR_MODEM
"""
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# Roles a user acts on or reads; containers (filler, frame, panel) need no name.
CONTROL_ROLES = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text", "entry",
    "password text", "label", "spin button", "slider", "menu item", "check menu item",
    "list item", "page tab",
}

# (window, role, name) that must be there.
KEYPAD = "Pivdor Pro"
BAR = "timer bar"
SETUP = "Pivdor Pro Set Up"
PAD = "Memory Pad"
EXPECTED = [
    (KEYPAD, "push button", "Dial"),
    (KEYPAD, "push button", "Capture: copy the selection"),
    (KEYPAD, "push button", "Call mode: as is or long distance"),
    (KEYPAD, "text", "Number"),
    (KEYPAD, "push button", "Operator"),
    (KEYPAD, "push button", "Back"),
    (KEYPAD, "push button", "Clear"),
] + [(KEYPAD, "push button", key) for key in
     ["0", "1", "2 ABC", "3 DEF", "4 GHI", "5 JKL", "6 MNO", "7 PRS", "8 TUV", "9 WXY"]] + [
    (BAR, "push button", "Number: 5551234"),
    (BAR, "push button", "Hours: 0"),
    (BAR, "push button", "Minutes: 0"),
    (BAR, "push button", "Start or stop timing"),
    (BAR, "push button", "Paste the recipient"),
    (BAR, "push button", "Log the call now"),
    (BAR, "push button", "Hang up and close"),
    (BAR, "text", "Recipient"),
    (BAR, "push button", "Move the bar to the other screen edge"),
    (SETUP, "text", "Init string"),
    (SETUP, "text", "Reset string"),
    (SETUP, "text", "Keypad number"),
    (SETUP, "text", "Redial interval"),
    (SETUP, "text", "Credit card number"),
    (SETUP, "check box", "Speaker off"),
    (SETUP, "radio button", "Both"),
    (SETUP, "push button", "OK"),
    # The status line reads as it shows: the focused cell's entry.
    (PAD, "label", "DR BROWN         5550199"),
    (PAD, "push button", "Cell 1: Dr Brown, 5550199"),
    (PAD, "push button", "Cell 40, empty"),
    (PAD, "menu item", "Page 1"),
    (PAD, "menu item", "Help"),
]
# Each list of the settings panel and the label that names it.
LIST_LABELS = ["Port", "Baud", "Parity", "DB", "SB"]


def missing_programs():
    needed = ["Xvfb", "openbox", "dbus-launch", "xdotool", "xprop"]
    gone = [p for p in needed if shutil.which(p) is None]
    if not os.access(LAUNCHER, os.X_OK):
        gone.append(LAUNCHER)
    if importlib.util.find_spec("pyatspi") is None:
        gone.append("python3-pyatspi")
    return gone


class Session:
    """The private desktop: server, window manager, buses; ended in reverse."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        self.dbus_pid = None
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        self.env["XDG_CONFIG_HOME"] = os.path.join(work, "config")
        self.env["XDG_RUNTIME_DIR"] = work
        os.makedirs(self.env["XDG_CONFIG_HOME"])

    def spawn(self, argv, **kwargs):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(p)
        return p

    def start(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                    "-nolisten", "tcp"], pass_fds=[write_end])
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise RuntimeError("Xvfb gave no display number")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        # Windows mapped before openbox has taken the screen over are adopted
        # unfocused, and keys would go nowhere: wait until it manages it. On a
        # loaded machine openbox now and then fails to open a display that
        # answers the next client ("Failed to open the display"): start it
        # again when it has ended.
        for _ in range(3):
            openbox = self.spawn(["openbox", "--sm-disable"])
            if wait_for(lambda: self.window_manager_runs() or openbox.poll() is not None, 30) \
                    and openbox.poll() is None:
                break
        else:
            raise RuntimeError("openbox manages no screen")
        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            key, _, value = line.rstrip(";").partition("=")
            value = value.strip("'")
            if key == "DBUS_SESSION_BUS_ADDRESS":
                self.env[key] = value
            elif key == "DBUS_SESSION_BUS_PID":
                self.dbus_pid = int(value)
        self.spawn([LAUNCHER, "--launch-immediately"])
        # pyatspi in this process talks to these buses.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = self.env[key]

    def window_manager_runs(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True).stdout
        return "window id" in out

    def stop(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.dbus_pid:
            try:
                os.kill(self.dbus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


def top_windows(program):
    """The top-level accessible windows of the running `program` (its name as
    AT-SPI lists it); none when it is not there yet. Call after Session.start:
    pyatspi connects to the buses on first use."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        # A program that ends while it is being listed (the installer when
        # it is done) answers with an error: it is not there.
        try:
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == program:
                return [w for w in (app.getChildAtIndex(k) for k in range(app.childCount))
                        if w is not None]
        except Exception:
            continue
    return []


def wait_for(what, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = what()
        if found:
            return found
        time.sleep(0.2)
    return None


def walk(acc, path=()):
    """Every object under acc: (object, role, name, path of names)."""
    try:
        role, name = acc.getRoleName(), acc.name or ""
    except Exception:
        return
    yield acc, role, name, path
    for i in range(acc.childCount):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            yield from walk(child, path + (f"{role} '{name}'",))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    dialer, modem = sys.argv[1:]
    gone = missing_programs()
    if gone:
        print("skipped, missing: " + ", ".join(gone))
        return SKIPPED

    work = tempfile.mkdtemp(prefix="pivdor-a11y-")
    session = Session(work)
    try:
        session.start()
        import pyatspi  # after the buses are set: it connects on first use

        link = os.path.join(work, "modem")
        session.spawn([modem, "--link", link, "--dial-results", "silent"])
        if not wait_for(lambda: os.path.exists(link), 5):
            print("the modem simulator made no link")
            return 1
        with open(os.path.join(work, "pivdorpr.ini"), "wb") as ini:
            ini.write(b"[ModemCodes]\r\nCommPort=1\r\nBaudSpeed=3\r\nParity=0\r\nDataBits=3\r\n"
                      b"StopBits=0\r\nInitString=AT\r\n[Pivdor]\r\n"
                      # The memory pad clear of the timer bar.
                      b"MemoryPadX=6000\r\nMemoryPadY=4500\r\n[Ports]\r\nCOM1=" +
                      link.encode() + b"\r\n")
        with open(os.path.join(work, "pivdorp1.PBK"), "wb") as page:
            page.write(b"1\r\nDr Brown     5550199\r\n" + b"\r\n" * 39)
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        session.env["QT_QPA_PLATFORM"] = "xcb"
        session.spawn([dialer, "--dir", work, "5551234"])

        def windows():
            found = {}
            for w in top_windows(os.path.basename(dialer)):
                # The bar has no frame, so no frame role.
                key = BAR if w.getRoleName() == "filler" and w.name == "Pivdor Pro" else w.name
                found[key] = w
            return found

        def bar_with_call():
            w = windows().get(BAR)
            if w is None:
                return None
            return any("5551234" in n for _, _, n, _ in walk(w))

        if not wait_for(lambda: KEYPAD in windows() and bar_with_call()):
            print("no keypad window and timer bar; found: " + ", ".join(windows()))
            return 1

        # The expanded keypad's controls are built when it is first expanded:
        # bring the keypad window forward with a click on its title panel
        # and press F5, as a user does.
        keypad_window = windows()[KEYPAD]
        title = next((a for a, r, n, _ in walk(keypad_window)
                      if r == "label" and n == "Pivdor Pro"), keypad_window)
        box = title.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "1"], env=session.env, check=True)
        subprocess.run(["xdotool", "key", "F5"], env=session.env, check=True)

        def expanded():
            # Its caption shows the call mode while expanded.
            return any(n == "Operator" for w in windows().values() for _, _, n, _ in walk(w))

        if not wait_for(expanded):
            print("the keypad did not expand")
            return 1
        # Collapsed again, under its first caption, the controls stay.
        subprocess.run(["xdotool", "key", "F5"], env=session.env, check=True)
        if not wait_for(lambda: KEYPAD in windows()):
            print("the keypad did not collapse; found: " + ", ".join(windows()))
            return 1

        def click(title, name):
            """A click where AT-SPI says the control is."""
            control = next(a for a, r, n, _ in walk(windows()[title]) if n == name)
            box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                            str(box.y + box.height // 2), "click", "1"], env=session.env,
                           check=True)

        # Minutes on the bar opens the memory pad, Hours the settings panel.
        click(BAR, "Minutes: 0")
        if not wait_for(lambda: PAD in windows()):
            print("the memory pad did not open; found: " + ", ".join(windows()))
            return 1
        click(BAR, "Hours: 0")
        if not wait_for(lambda: SETUP in windows()):
            print("the settings panel did not open; found: " + ", ".join(windows()))
            return 1

        failures = []
        seen = set()
        for title in (KEYPAD, BAR, PAD, SETUP):
            for acc, role, name, path in walk(windows()[title]):
                seen.add((title, role, name))
                if role in CONTROL_ROLES and not name.strip():
                    failures.append(f"{title}: nameless {role} in " + " > ".join(path))
                if role == "combo box":
                    labels = [r.getTarget(i).name for r in acc.getRelationSet()
                              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
                              for i in range(r.getNTargets())]
                    seen.update((title, "list labelled", label) for label in labels)
        for expected in EXPECTED + [(SETUP, "list labelled", l) for l in LIST_LABELS]:
            if expected not in seen:
                failures.append("missing: %s %s '%s'" % expected)
        for f in failures:
            print(f)
        print(f"{len(seen)} objects read, {len(failures)} faults")
        return 1 if failures else 0
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
