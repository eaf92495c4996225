"""The figures that only a whole launch of the game shows, measured on the current X display.

start.menus_s      seconds from starting the process to the menus being up, on a second launch
                   (the first one fills the caches that any launch after it finds)
memory.duel_mb     the peak resident size, in MiB, of a game that plays one online duel against
                   the sandbox's bot to its end

Prints one `name value` line for each figure whose name starts with the prefix given. Judges nothing.
"""

import json
import os
import resource
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

PATIENCE = 600
MENUS_UP = "menus up"


def wanted(prefix, name):
    return name.startswith(prefix) or prefix.startswith(name)


def until_menus_up(game, folders):
    """Seconds from the start of the process to its log saying the menus are up."""
    started = time.monotonic()
    with subprocess.Popen([game], env=os.environ | folders, stderr=subprocess.PIPE, text=True,
                          errors="replace") as running:
        up = None
        timer = threading.Timer(PATIENCE, running.kill)
        timer.start()
        try:
            for line in running.stderr:
                if MENUS_UP in line:
                    up = time.monotonic() - started
                    break
        finally:
            timer.cancel()
            running.send_signal(signal.SIGTERM)
            # The rest of the log, so that the game never blocks on a full pipe while it ends.
            running.communicate(timeout=PATIENCE)
    if up is None:
        sys.exit(f"The game ended with {running.returncode} before its menus were up.")
    return up


def start_figures(game):
    with tempfile.TemporaryDirectory() as home:
        folders = {"XDG_DATA_HOME": home, "XDG_CACHE_HOME": home}
        until_menus_up(game, folders)
        print(f"start.menus_s {until_menus_up(game, folders):.3f}", flush=True)


def duel_figures(game, sandbox):
    with tempfile.TemporaryDirectory() as home:
        server = subprocess.Popen(
            [sandbox, "--data", home, "--web-port", "0", "--game-port", "0"],
            stdout=subprocess.PIPE, text=True)
        try:
            ready = json.loads(server.stdout.readline() or sys.exit("The sandbox did not start."))
            asked = urllib.request.Request(
                ready["web"] + "/sandbox/sparring", method="POST",
                data=json.dumps({"username": ready["username"]}).encode())
            with urllib.request.urlopen(asked, timeout=30) as answer:
                seat = json.load(answer)
            env = os.environ | {"XDG_DATA_HOME": home, "XDG_CACHE_HOME": home,
                                "QUENNATH_DEV_SERVER": seat["server"],
                                "QUENNATH_DEV_TICKET": seat["ticket"]}
            code = subprocess.run([game, "-quennath-quit-when-decided"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=PATIENCE, check=False).returncode
            if code:
                sys.exit(f"The game ended its online duel with {code}.")
            # The largest child waited for, and the game is the first: the sandbox still runs.
            peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        finally:
            server.terminate()
            server.wait(30)
    print(f"memory.duel_mb {peak_kib / 1024:.1f}", flush=True)


def main(prefix, game, sandbox):
    # The duel first: the children's peak is the largest of every child waited for so far.
    if wanted(prefix, "memory.duel_mb"):
        duel_figures(game, sandbox)
    if wanted(prefix, "start.menus_s"):
        start_figures(game)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
