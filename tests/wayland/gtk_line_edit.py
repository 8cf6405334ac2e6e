#!/usr/bin/python3
# A GTK 3 program on Wayland with one line of text: once its window has the
# keyboard it highlights part of the text itself (or leaves the caret in it)
# and says "ready", as a user would have done before switching away.
# Usage: gtk_line_edit.py TEXT START LENGTH
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

text, start, length = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
window = Gtk.Window(title="gtk entry")
entry = Gtk.Entry()
entry.set_text(text)
window.add(entry)
ready = False


def focused(*_):
    # Once only: a program that highlights anew each time it is activated
    # would hand the compositor a fresh selection at every capture.
    global ready
    if ready:
        return False
    ready = True
    if length > 0:
        entry.select_region(start, start + length)
    else:
        entry.set_position(start)
    # Once the selection has reached the compositor.
    GLib.timeout_add(300, lambda: print("ready", flush=True) and False)
    return False


entry.connect("focus-in-event", focused)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
