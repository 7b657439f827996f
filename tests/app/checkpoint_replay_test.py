#!/usr/bin/env python3
"""Plays one per-checkpoint replay through the game binary, headless: it must start at the
checkpoint it names and reach the chain's next checkpoint (or, from the last one, the end
cannon) without a death.

Arguments: the dipflux binary, the dipflux-level binary, the data folder, the replay."""

import json
import os
import re
import subprocess
import sys
import tempfile


def fail(message):
    print(message)
    sys.exit(1)


def main():
    game, level_tool, data, replay = sys.argv[1:5]
    with open(replay, encoding="utf-8") as f:
        start = re.search(r"^start\s+(\S+)", f.read(), re.MULTILINE)
    if not start:
        fail(f"{replay}: no start line")
    start = start.group(1)
    named = re.fullmatch(r"from-(.+)\.replay", os.path.basename(replay))
    if named and named.group(1) != start:
        fail(f"{replay}: named for {named.group(1)} but starts at {start}")

    dump = subprocess.run([level_tool, "dump", os.path.join(data, "Levels")],
                          capture_output=True, text=True, check=True)
    level = json.loads(dump.stdout)
    chain = level["chain"]
    with_checkpoint = {c["name"] for c in level["chunks"] if c["checkpoint"] is not None}
    checkpoints = [name for name in chain if name in with_checkpoint]
    if start not in checkpoints:
        fail(f"{replay}: {start} is no checkpoint of the chain {checkpoints}")
    at = checkpoints.index(start)
    following = checkpoints[at + 1] if at + 1 < len(checkpoints) else None
    # Fresh progress unlocks the first checkpoint; the start line unlocks its own.
    unlocked_at_start = 1 if at == 0 else 2

    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_DATA_HOME=home)
        run = subprocess.run([game, "--headless", "--mute", "--data", data, "--replay", replay, "--stats"],
                             capture_output=True, text=True, env=env, timeout=600)
    if run.returncode != 0:
        fail(f"{replay}: exit status {run.returncode}\n{run.stderr[-2000:]}")
    stats = json.loads(run.stdout.strip().splitlines()[-1])
    if stats["deaths"] != 0:
        fail(f"{replay}: {stats['deaths']} deaths from {start}")
    if following is None:
        if stats.get("ended") is not True:
            fail(f"{replay}: from the last checkpoint {start} the run must reach the end cannon: {stats}")
    else:
        if stats["checkpointChunk"] != following:
            fail(f"{replay}: from {start} the run ends at checkpoint {stats['checkpointChunk']}, "
                 f"not the next one, {following}")
        if stats["unlockedCheckpoints"] != unlocked_at_start + 1:
            fail(f"{replay}: {stats['unlockedCheckpoints']} checkpoints unlocked, "
                 f"expected {unlocked_at_start + 1}")
    print(f"{os.path.basename(replay)}: {start} -> {following or 'the end'}, no death, "
          f"{stats['frames']} frame updates")


if __name__ == "__main__":
    main()
