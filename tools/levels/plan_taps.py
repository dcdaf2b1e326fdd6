#!/usr/bin/env python3
"""Writes a replay from the places where its jumps start, timed by the game itself.

    python3 tools/levels/plan_taps.py W1R2L3 easy 18:0.3 24:0.3 46:0.3 ...
    python3 tools/levels/plan_taps.py W1R2L3 hard 18:0.3 '<40:0.2' ... --out FILE
    python3 tools/levels/plan_taps.py W3R1L1 easy 210:0.3 ... --keep replays/W3R1L1.easy.json

Each X:HOLD is a tap held HOLD seconds that falls when the character's centre first reaches
column X running right ('<X' running left), after the tap before it; 'X@Y' only with the
character below the height Y (a floor run the same way as the one above it just before). The
time is read from a trace of the level played headless with the taps before it, so boosters,
streams and landings that change the run speed need no arithmetic. The replay goes to
assets/levels/<world>/replays/<KEY>.<mode>.json unless --out says otherwise; prove it with
`pebbletreks_solver --level KEY [--mode hard] --verify FILE`, which plays it from every start
phase (a tap a frame off can miss a booster). Needs the game built in build/ (or --game).

The game plays a level in hard mode only once it has been finished in easy mode: a hard plan
first plays the level's easy replay (replays/<KEY>.easy.json) to finish it.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def play(game, key, taps, folder, mode="easy"):
    """Runs the level headless with `taps`; returns its trace rows and the summary line."""
    replay = os.path.join(folder, "replay.json")
    trace = os.path.join(folder, "trace.jsonl")
    with open(replay, "w") as f:
        json.dump({"version": 1, "level": key, "mode": mode, "taps": taps}, f)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", ALSOFT_DRIVERS="null")
    done = subprocess.run([game, "--headless", "--level", key, "--mode", mode, "--replay", replay,
                           "--data-dir", os.path.join(folder, "data"), "--trace", trace,
                           "--seconds", "100"], capture_output=True, text=True, env=env)
    if done.returncode != 0 or not os.path.exists(trace):
        sys.exit(f"plan_taps: the game did not play {key}: {done.stderr.strip()}")
    with open(trace) as f:
        rows = [json.loads(line) for line in f]
    return rows, done.stdout.strip().splitlines()[-1]


def release_time(game, key, folder):
    """The trace time at which tap time 0 falls: a lone tap at 1 s jumps in the step after it."""
    rows, _ = play(game, key, [[1.0, 1.05]], folder)
    for before, row in zip(rows, rows[1:]):
        if row["vy"] > 5 and before["vy"] < 1:
            return row["time"] - 1.0
    sys.exit(f"plan_taps: a tap at 1 s does not jump in {key}: keep the first second clear")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("key")
    parser.add_argument("mode", choices=["easy", "hard"])
    parser.add_argument("taps", nargs="+", metavar="X:HOLD")
    parser.add_argument("--out")
    parser.add_argument("--keep", metavar="REPLAY",
                        help="start from this replay's taps and plan the ones after them (a level "
                             "whose end was extended)")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "pebbletreks"))
    args = parser.parse_args()
    world = args.key[1]
    replays = os.path.join(ROOT, "assets", "levels", f"w{world}", "replays")
    with tempfile.TemporaryDirectory(prefix="pt-plan-") as folder:
        origin = release_time(args.game, args.key, folder)
        if args.mode == "hard":
            with open(os.path.join(replays, f"{args.key}.easy.json")) as f:
                easy = json.load(f)["taps"]
            _, summary = play(args.game, args.key, easy, folder)
            if '"goal":true' not in summary:
                sys.exit(f"plan_taps: {args.key}'s easy replay does not finish it: plan easy first")
        taps = []
        if args.keep:
            with open(args.keep) as f:
                taps = json.load(f)["taps"]
        for item in args.taps:
            place, hold = item.split(":")
            place, _, below = place.partition("@")
            below = float(below) if below else float("inf")
            left = place.startswith("<")
            x, hold = float(place.lstrip("<")), float(hold)
            after = taps[-1][1] + 0.05 if taps else 0.0
            rows, _ = play(args.game, args.key, taps, folder, args.mode)
            when = None
            for row in rows:
                t = row["time"] - origin
                if t < after:
                    continue
                if row["dead"]:
                    sys.exit(f"plan_taps: the run dies at x = {row['x']:.1f} ({t:.2f} s) "
                             f"before reaching {item}: {json.dumps(taps)}")
                going = row["direction"] < 0 if left else row["direction"] > 0
                if going and row["y"] < below and (row["x"] <= x if left else row["x"] >= x):
                    when = round(t, 3)
                    break
            if when is None:
                sys.exit(f"plan_taps: the run never reaches {item}: {json.dumps(taps)}")
            taps.append([when, round(when + hold, 3)])
        rows, summary = play(args.game, args.key, taps, folder, args.mode)
    print(summary)
    if f'"mode":"{args.mode}"' not in summary:
        sys.exit(f"plan_taps: the game did not play {args.key} in {args.mode} mode: {summary}")
    out = args.out or os.path.join(replays, f"{args.key}.{args.mode}.json")
    with open(out, "w") as f:
        json.dump({"version": 1, "level": args.key, "mode": args.mode, "taps": taps}, f)
        f.write("\n")
    print(f"{len(taps)} taps written to {out}")


if __name__ == "__main__":
    main()
