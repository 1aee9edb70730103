#!/usr/bin/env python3
"""The id of a program's visible window whose name starts with a prefix
(as `xdotool search --all --onlyvisible --pid PID --name '^PREFIX'` gives
it), looked for every 20 ms on one connection to the X server: printed, exit
0; nothing within the time, exit 1. (xdotool search --sync looks every half
second, and a new connection every 20 ms makes the X server refuse now and
then the connection of the program started beside it.)

  window_of.py PID [SECONDS [PREFIX]]      (15 seconds, ZANTOR by default)
"""
import ctypes
import ctypes.util
import sys
import time

IS_VIEWABLE = 2
ANY_TYPE = 0


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("window_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x.XFree.argtypes = [ctypes.c_void_p]
# A window that goes while it is looked at is no error of ours.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
x.XSetErrorHandler(ERROR_HANDLER)


def property_bytes(display, window, atom):
    """The property's value (8-bit) or its first item (32-bit, as a number); None when there is none."""
    kind, form, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x.XGetWindowProperty(display, window, atom, 0, 64, 0, ANY_TYPE, ctypes.byref(kind), ctypes.byref(form),
                            ctypes.byref(count), ctypes.byref(after), ctypes.byref(data)) != 0 or not data.value:
        return None
    try:
        if form.value == 8:
            return ctypes.string_at(data.value, count.value)
        if form.value == 32 and count.value:
            return ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0]
        return None
    finally:
        x.XFree(data)


def find(display, window, pid, prefix, atoms):
    """Depth first from `window`: the first viewable window of `pid` named `prefix`..."""
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(count)):
        return None
    ids = [children[i] for i in range(count.value)]
    if children:
        x.XFree(children)
    for child in ids:
        attributes = WindowAttributes()
        if (x.XGetWindowAttributes(display, child, ctypes.byref(attributes)) and
                attributes.map_state == IS_VIEWABLE and property_bytes(display, child, atoms["pid"]) == pid):
            name = property_bytes(display, child, atoms["net_name"]) or property_bytes(display, child, atoms["name"])
            if isinstance(name, bytes) and name.startswith(prefix):
                return child
        found = find(display, child, pid, prefix, atoms)
        if found:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 15
    prefix = (sys.argv[3] if len(sys.argv) > 3 else "ZANTOR").encode()
    deadline = time.monotonic() + seconds
    display = atoms = None
    while time.monotonic() < deadline:
        if not display:
            display = x.XOpenDisplay(None)
            if display:
                atoms = {"pid": x.XInternAtom(display, b"_NET_WM_PID", 0),
                         "net_name": x.XInternAtom(display, b"_NET_WM_NAME", 0),
                         "name": x.XInternAtom(display, b"WM_NAME", 0)}
        if display:
            found = find(display, x.XDefaultRootWindow(display), pid, prefix, atoms)
            if found:
                print(found)
                return 0
        time.sleep(0.02)
    return 1


if __name__ == "__main__":
    sys.exit(main())
