# A GTK 3 program on Wayland with one text field that highlights all of its
# text each time its window becomes the active one, as a user would. Says
# "highlighted" on standard output once it has.
# Usage: GDK_BACKEND=wayland python3 -B gtk_entry.py TEXT
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    window = Gtk.Window(title="entry")
    entry = Gtk.Entry()
    entry.set_text(sys.argv[1])
    window.add(entry)

    def highlight():
        entry.grab_focus()
        entry.select_region(0, -1)
        print("highlighted", flush=True)
        return False

    def on_active(*_):
        # After the toolkit's own focus handling, which places the caret.
        if window.is_active():
            GLib.timeout_add(100, highlight)

    window.connect("notify::is-active", on_active)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()


main()
