"""Plays one online duel in the built game: the sandbox's bot takes one seat, and the game, told of
the other in its environment, plays it by itself under the current X display and must exit 0 once
the duel is decided."""

import json
import os
import subprocess
import sys
import tempfile
import urllib.request

PATIENCE = 600


def main(game, sandbox):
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
            folders = {"XDG_DATA_HOME": home, "XDG_CACHE_HOME": home}
            development = {"QUENNATH_DEV_SERVER": seat["server"],
                           "QUENNATH_DEV_TICKET": seat["ticket"]}
            env = os.environ | folders | development
            try:
                code = subprocess.run([game, "-quennath-quit-when-decided"], env=env,
                                      timeout=PATIENCE, check=False).returncode
            except subprocess.TimeoutExpired:
                sys.exit(f"The game did not finish its online duel within {PATIENCE} seconds.")
            if code:
                sys.exit(f"The game ended its online duel with {code}.")
        finally:
            server.terminate()
            server.wait(30)
    print("The game played an online duel against the sandbox's bot to its end.")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
