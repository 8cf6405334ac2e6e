# The user at mutter's keyboard: keys pressed through mutter's own remote
# desktop interface, so that mutter sees them as a person's input (its seat
# gets a keyboard, windows the keyboard focus, and the keys its time stamp).
# Reads one command a line from standard input and answers each on standard
# output: "ready" first, then "done" or "failed: WHY".
#   key KEYSYM    presses and releases the key (an X keysym, 0xffc1 is F4)
import sys

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
SESSION = SERVICE + ".Session"


def call(bus, path, interface, method, arguments=None):
    return bus.call_sync(SERVICE, path, interface, method, arguments, None,
                         Gio.DBusCallFlags.NONE, 5000, None)


def press(bus, session, keysym):
    for down in (True, False):
        call(bus, session, SESSION, "NotifyKeyboardKeysym",
             GLib.Variant("(ub)", (keysym, down)))


def main():
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session = call(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE,
                       "CreateSession").unpack()[0]
        call(bus, session, SESSION, "Start")
        # The keyboard comes with its first key: Shift, which types nothing.
        press(bus, session, 0xffe1)
    except GLib.Error as error:
        print("failed:", error.message, flush=True)
        return 1
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        try:
            if len(words) == 2 and words[0] == "key":
                press(bus, session, int(words[1], 0))
                print("done", flush=True)
            else:
                print("failed: unknown command", line.strip(), flush=True)
        except (GLib.Error, ValueError) as error:
            print("failed:", error, flush=True)
    return 0


sys.exit(main())
