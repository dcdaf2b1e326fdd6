#!/usr/bin/env python3
"""Process start to the first presented frame in a 1280 x 720 window, a returning player's start.

    bench/tools/first_frame.py [--runs N] [--user NAME] GAME_BINARY [OTHER_GAME_BINARY]

Each run spawns the game in an Xvfb display of its own (started and stopped here) with a data
folder that two untimed starts filled (the first start goes to the first level and writes the
caches; the second is a returning player's and writes the menu's), and times from the spawn to
the game's "first frame presented" line and its "menu active" line (both printed once presented,
with PEBBLETREKS_REPORT_MENU set). Given two binaries, their runs alternate, so both meet the same
load of the machine. --user runs the game as that user (the caller must be root): a player is
no root, and some libraries keep caches only for others (X's parsed compose table). Prints the
median and range of each; exits with 1 if a run never reported.
"""
import argparse
import os
import pwd
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LINES = ("first frame presented", "menu active")
# On a loaded machine much of a start is spent waiting for a CPU; the first frame is also given
# less that wait of the game's main thread (the kernel's schedstat), which is what the start
# would take with the machine to itself, the display server's own waits aside.
UNLOADED = "first frame presented, less waiting for a CPU"


def start_xvfb(log):
    # A display number nobody holds: Xvfb refuses one that is taken.
    for n in range(90, 141):
        if os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        # Sessions of their own, as a desktop's display server and a game started from it have:
        # with the kernel's autogroups, a shared session would share one CPU share between the
        # display server, this script and the game.
        xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                stdout=log, stderr=log, start_new_session=True)
        # Ready once its socket is there; a taken number makes it exit instead.
        for _ in range(100):
            if xvfb.poll() is not None:
                break
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return xvfb, f":{n}"
            time.sleep(0.05)
        if xvfb.poll() is None:
            xvfb.kill()
        xvfb.wait()
    sys.exit("first_frame.py: could not start Xvfb")


def waited_for_cpu(pid):
    """Seconds the process's main thread has spent runnable but waiting for a CPU."""
    with open(f"/proc/{pid}/schedstat") as stat:
        return int(stat.read().split()[1]) / 1e9


def run(binary, folder, env, user):
    """Seconds from the spawn to each reported line; None for a line that never came."""
    seen = dict.fromkeys(LINES)
    as_user = {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []} if user else {}
    start = time.perf_counter()
    game = subprocess.Popen([binary, "--data-dir", folder, "--seconds", "20"], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            start_new_session=True, **as_user)
    seen[UNLOADED] = None
    for line in game.stdout:
        name = line.strip()
        if name in seen and seen[name] is None:
            seen[name] = time.perf_counter() - start
            if name == LINES[0]:
                seen[UNLOADED] = seen[name] - waited_for_cpu(game.pid)
        if all(seen.values()):
            break
    game.kill()
    game.wait()
    return seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--user", help="run the game as this user")
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    if len(args.binaries) > 2:
        parser.error("one binary, or two to compare")
    if not shutil.which("Xvfb"):
        sys.exit("first_frame.py: needs Xvfb")
    user = pwd.getpwnam(args.user) if args.user else None
    work = tempfile.mkdtemp(prefix="pt-first-frame-")
    if user:
        os.chmod(work, 0o755)
    with open(os.path.join(work, "xvfb.log"), "w") as log:
        xvfb, display = start_xvfb(log)
    try:
        env = dict(os.environ, DISPLAY=display, ALSOFT_DRIVERS="null", PEBBLETREKS_REPORT_MENU="1")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_RENDER_DRIVER", None)
        folders = {}
        for binary in args.binaries:
            folder = folders[binary] = os.path.join(work, f"data{len(folders)}")
            os.mkdir(folder)
            if user:
                os.chown(folder, user.pw_uid, user.pw_gid)
            for _ in range(2):
                run(binary, folder, env, user)
        times = {binary: {line: [] for line in LINES + (UNLOADED,)} for binary in args.binaries}
        for _ in range(args.runs):
            for binary in args.binaries:
                seen = run(binary, folders[binary], env, user)
                missing = [line for line, seconds in seen.items() if seconds is None]
                if missing:
                    sys.exit(f"first_frame.py: {binary} never reported {', '.join(missing)}")
                for line, seconds in seen.items():
                    times[binary][line].append(seconds)
        load = os.getloadavg()[0]
        for binary in args.binaries:
            for line in LINES + (UNLOADED,):
                got = times[binary][line]
                print(f"{binary}: {line}: median {statistics.median(got):.3f} s, "
                      f"{min(got):.3f}-{max(got):.3f} s over {len(got)} runs")
        print(f"load {load:.0f}")
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
