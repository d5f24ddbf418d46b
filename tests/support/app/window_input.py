#!/usr/bin/env python3
"""What a player does to the game's window on an X display, from outside the game.

  window_input.py DISPLAY click FX FY   a left click at that fraction of the window
  window_input.py DISPLAY drop FILE     FILE dragged from another program and dropped
                                        on the middle of the window (XDND, version 5)

The game's window is the top-level window that says it takes drops (XdndAware).
The drop plays the dragging program's side of the protocol: enter, position,
drop, then it hands the file's address over through the XdndSelection and waits
for the window to say it has finished. Exit status 0 when the window took the
click or the drop; otherwise 1 with the reason on standard error.
"""
import ctypes
import os
import sys
import time
import urllib.parse

CLIENT_MESSAGE, SELECTION_REQUEST = 33, 30
PROP_MODE_REPLACE = 0
TIMEOUT = 20.0

Window = Atom = ctypes.c_ulong


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", Window), ("requestor", Window), ("selection", Atom),
                ("target", Atom), ("property", Atom), ("time", ctypes.c_ulong)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", Window), ("selection", Atom), ("target", Atom),
                ("property", Atom), ("time", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("request", SelectionRequest),
                ("notify", SelectionNotify), ("pad", ctypes.c_long * 24)]


def fail(why):
    print("window_input: " + why, file=sys.stderr)
    sys.exit(1)


x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
                                   ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_void_p)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int),
                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint)]
x11.XCreateSimpleWindow.restype = Window
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, Atom, Window, ctypes.c_ulong]
x11.XGetSelectionOwner.restype = Window
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, Atom]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                ctypes.c_int]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]


def game_window(dpy, aware):
    """The first top-level window with an XdndAware property, with its place and size on the screen."""
    root_ret, parent, count = Window(), Window(), ctypes.c_uint()
    children = ctypes.POINTER(Window)()
    if not x11.XQueryTree(dpy, x11.XDefaultRootWindow(dpy), ctypes.byref(root_ret), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        w = children[i]
        kind, fmt, n, after, data = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        if x11.XGetWindowProperty(dpy, w, aware, 0, 1, 0, 0, ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(n),
                                  ctypes.byref(after), ctypes.byref(data)) == 0 and data.value:
            x11.XFree(data)
        if kind.value:
            found = w
            break
    if children:
        x11.XFree(children)
    if found is None:
        return None
    x, y = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(dpy, found, ctypes.byref(root_ret), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                     ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
    return found, x.value, y.value, width.value, height.value


def click(dpy, window, fx, fy):
    xtst = ctypes.CDLL("libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    _, x, y, w, h = window
    xtst.XTestFakeMotionEvent(dpy, -1, int(x + w * fx), int(y + h * fy), 0)
    x11.XFlush(dpy)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(dpy, 1, 1, 0)
    x11.XFlush(dpy)
    time.sleep(0.08)
    xtst.XTestFakeButtonEvent(dpy, 1, 0, 0)
    x11.XFlush(dpy)


def drop(dpy, window, path):
    atom = lambda name: x11.XInternAtom(dpy, name.encode(), 0)
    target, x, y, w, h = window
    uri_list = atom("text/uri-list")
    selection = atom("XdndSelection")
    copy = atom("XdndActionCopy")
    source = x11.XCreateSimpleWindow(dpy, x11.XDefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0)
    x11.XSetSelectionOwner(dpy, selection, source, 0)
    if x11.XGetSelectionOwner(dpy, selection) != source:
        fail("could not take the XdndSelection")
    # Spaces and the like travel escaped, as file managers send them.
    address = ("file://" + urllib.parse.quote(os.path.abspath(path)) + "\r\n").encode()

    def send(kind, l1=0, l2=0, l3=0, l4=0):
        ev = XEvent()
        ev.client.type = CLIENT_MESSAGE
        ev.client.window = target
        ev.client.message_type = atom(kind)
        ev.client.format = 32
        for i, v in enumerate((source, l1, l2, l3, l4)):
            ev.client.l[i] = v
        x11.XSendEvent(dpy, target, 0, 0, ctypes.byref(ev))
        x11.XFlush(dpy)

    def wait_for(kind):
        """Serves the selection while waiting for the client message `kind`; its data."""
        wanted = atom(kind)
        end = time.time() + TIMEOUT
        while time.time() < end:
            if not x11.XPending(dpy):
                time.sleep(0.01)
                continue
            ev = XEvent()
            x11.XNextEvent(dpy, ctypes.byref(ev))
            if ev.type == SELECTION_REQUEST:
                req = ev.request
                reply = XEvent()
                reply.notify.type = 31
                reply.notify.requestor = req.requestor
                reply.notify.selection = req.selection
                reply.notify.target = req.target
                reply.notify.time = req.time
                reply.notify.property = 0
                if req.target == uri_list and req.property:
                    x11.XChangeProperty(dpy, req.requestor, req.property, uri_list, 8, PROP_MODE_REPLACE, address,
                                        len(address))
                    reply.notify.property = req.property
                x11.XSendEvent(dpy, req.requestor, 0, 0, ctypes.byref(reply))
                x11.XFlush(dpy)
            elif ev.type == CLIENT_MESSAGE and ev.client.message_type == wanted:
                return list(ev.client.l)
        fail("the window sent no " + kind + " within %g s" % TIMEOUT)

    send("XdndEnter", 5 << 24, uri_list)
    send("XdndPosition", 0, ((x + w // 2) << 16) | (y + h // 2), 0, copy)
    status = wait_for("XdndStatus")
    if not status[1] & 1:
        fail("the window does not take the file")
    send("XdndDrop", 0, 0)
    finished = wait_for("XdndFinished")
    if not finished[1] & 1:
        fail("the window refused the drop")


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ("click", "drop"):
        fail("usage: window_input.py DISPLAY click FX FY | DISPLAY drop FILE")
    dpy = x11.XOpenDisplay(sys.argv[1].encode())
    if not dpy:
        fail("cannot open display " + sys.argv[1])
    aware = x11.XInternAtom(dpy, b"XdndAware", 0)
    end = time.time() + TIMEOUT
    window = game_window(dpy, aware)
    while window is None and time.time() < end:
        time.sleep(0.1)
        window = game_window(dpy, aware)
    if window is None:
        fail("no window on " + sys.argv[1] + " takes drops")
    if sys.argv[2] == "click":
        click(dpy, window, float(sys.argv[3]), float(sys.argv[4]))
    else:
        drop(dpy, window, sys.argv[3])


if __name__ == "__main__":
    main()
