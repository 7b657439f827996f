#!/usr/bin/env python3
"""The three kill achievements earned through the game binary, headless: each shipped
checkpoint replay named below beats ten or more of its kind in one life (no death, the
tally of one game) and the game logs the achievement.

Arguments: the dipflux binary, the data folder."""

import json
import os
import subprocess
import sys
import tempfile

# replay, the --stats kill kind, the achievement's log name
CASES = [
    ("from-c10.replay", "bat", "BATS"),
    ("from-c18.replay", "runner", "RUNNERS"),
    ("from-c22.replay", "shooter", "SHOOTERS"),
]


def play(game, data, text):
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "run.replay")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        env = dict(os.environ, XDG_DATA_HOME=home)
        run = subprocess.run([game, "--headless", "--mute", "--data", data, "--replay", path, "--stats"],
                             capture_output=True, text=True, env=env, timeout=600)
    if run.returncode != 0:
        raise SystemExit(f"exit status {run.returncode}\n{run.stderr[-2000:]}")
    return json.loads(run.stdout.strip().splitlines()[-1]), run.stderr


def main():
    game, data = sys.argv[1:3]
    failures = []
    for name, kind, achievement in CASES:
        with open(os.path.join(data, "Replays", name), encoding="utf-8") as f:
            text = f.read()
        stats, log = play(game, data, text)
        line = f"Achievement! {achievement}"
        if stats["deaths"] != 0:
            failures.append(f"{name}: {stats['deaths']} deaths")
        if stats["kills"][kind] < 10:
            failures.append(f"{name}: {stats['kills'][kind]} {kind} kills, ten needed")
        if line not in log.splitlines():
            failures.append(f"{name}: no \"{line}\" in the log")
        print(f"{name}: {stats['kills'][kind]} {kind} kills in one life, {achievement}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
