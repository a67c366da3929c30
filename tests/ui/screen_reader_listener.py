# What a screen reader is told over AT-SPI: the focused object's role, name and description, and
# each description that changes, one line each, for the seconds given.
import sys
import pyatspi
from gi.repository import GLib

def on_focus(event):
    if event.detail1 != 1:
        return
    node = event.source
    try:
        print("focus", node.getRoleName(), "|", node.name, "|", node.description, flush=True)
    except Exception as error:  # the object may be gone already
        print("focus ?", error, flush=True)

def on_description(event):
    node = event.source
    try:
        print("description", node.getRoleName(), "|", node.name, "|", node.description, flush=True)
    except Exception as error:
        print("description ?", error, flush=True)

pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
GLib.timeout_add_seconds(int(sys.argv[1]), lambda: pyatspi.Registry.stop())
pyatspi.Registry.start()
