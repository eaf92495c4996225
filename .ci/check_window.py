"""Starts the game on the current X display and checks that it draws, brings its menus up without
logging an error, and ends cleanly."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
from ctypes import c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

PATIENCE = 60
SIZE = (1344, 840)
CLIENT_MESSAGE = 33
Z_PIXMAP = 2

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = x11.XGetImage.restype = c_void_p
x11.XInternAtom.restype = x11.XGetPixel.restype = c_ulong
x11.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
x11.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
x11.XGetPixel.argtypes = [c_void_p, c_int, c_int]
x11.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
x11.XFlush.argtypes = x11.XDestroyImage.argtypes = [c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", c_int),
        ("serial", c_ulong),
        ("sent", c_int),
        ("display", c_void_p),
        ("window", c_ulong),
        ("message", c_ulong),
        ("format", c_int),
        ("data", c_long * 24),
    ]


def wait_for(what, game, find):
    deadline = time.monotonic() + PATIENCE
    while not (found := find()):
        if game.poll() is not None:
            sys.exit(f"The game ended with {game.returncode} before it showed {what}.")
        if time.monotonic() > deadline:
            sys.exit(f"The game did not show {what}.")
        time.sleep(0.05)
    return found


def find_window():
    search = ["xdotool", "search", "--onlyvisible", "--name", "^Quennath$"]
    found = subprocess.run(search, capture_output=True, check=False).stdout.split()
    return int(found[0]) if found else None


def has_picture(display, window):
    """Whether there is something bright on a ground that has been painted."""
    image = x11.XGetImage(display, window, 0, 0, *SIZE, 0xFFFFFF, Z_PIXMAP)
    points = ((x, y) for x in range(0, SIZE[0], 16) for y in range(0, SIZE[1], 3))
    reds = [x11.XGetPixel(image, x, y) >> 16 & 0xFF for x, y in points]
    x11.XDestroyImage(image)
    return max(reds) > 200 and sum(0 < red < 100 for red in reds) > len(reds) / 2


def ask_to_close(display, window, _game):
    """What a window manager sends when the player clicks the close button."""
    protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", False)
    event = ClientMessage(type=CLIENT_MESSAGE, window=window, message=protocols, format=32)
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    x11.XSendEvent(display, window, False, 0, ctypes.byref(event))
    x11.XFlush(display)


def terminate(_display, _window, game):
    game.send_signal(signal.SIGTERM)


ERROR = re.compile(r"\d{4}-\d\d-\d\d [\d:.]+ error ")


class Log:
    """The game's log, passed on to standard error as it comes, with what it said of note."""

    def __init__(self, stream):
        self.menus_up = threading.Event()
        self.errors = []
        self.reader = threading.Thread(target=self.read, args=(stream,), daemon=True)
        self.reader.start()

    def read(self, stream):
        for line in stream:
            sys.stderr.write(line)
            if ERROR.match(line):
                self.errors.append(line.strip())
            if "Quennath menus up" in line:
                self.menus_up.set()


def check(program, display, end):
    with tempfile.TemporaryDirectory() as home:
        folders = {"XDG_DATA_HOME": home, "XDG_CACHE_HOME": home}
        with subprocess.Popen([program], env=os.environ | folders, stderr=subprocess.PIPE,
                              text=True, errors="replace") as game:
            try:
                log = Log(game.stderr)
                window = wait_for("a window", game, find_window)
                wait_for("a picture", game, lambda: has_picture(display, window))
                wait_for("its menus", game, lambda: log.menus_up.is_set() or log.errors)
                if log.errors:
                    sys.exit("The game logged an error on its way to the menus:\n" +
                             "\n".join(log.errors))
                end(display, window, game)
                if code := game.wait(PATIENCE):
                    sys.exit(f"The game ended with {code} on {end.__name__}.")
            finally:
                game.kill()
    print(f"The game drew its window, brought its menus up and ended cleanly on {end.__name__}.")


if __name__ == "__main__":
    connection = x11.XOpenDisplay(None) or sys.exit("There is no X display.")
    for ending in (ask_to_close, terminate):
        check(sys.argv[1], connection, ending)
