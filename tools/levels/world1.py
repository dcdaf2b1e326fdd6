#!/usr/bin/env python3
"""World 1 "Meadow": ten levels in two regions of five, written as code.

    python3 tools/levels/world1.py          # rewrites assets/levels/w1/*.tmj and the replays

Each level is a function drawing one map on a LevelMap and listing the taps that finish it (in
game seconds from the moment the countdown releases the run). The character runs right from
the spawn at RUN units per second, so a tap meant for the column x falls at tap_time(x); the
taps of the replays are written from those columns and checked by running the game headless.

Layout rules kept by every level: the surface of the meadow is GROUND (ground filled down to row
0), the character never climbs above the height where the game counts it as lost (12.5), pits are
shallow trenches (a fall costs a climb, or a spike bed later in the world), and every level has
coins along its route, one sugar, a goal cup standing on the ground and some decoration.
"""

import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled_map import LevelMap  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "levels", "w1")
HEIGHT = 16
GROUND = 3          # surface of the meadow
RUN = 8.0           # run speed, units per second
START_LAG = 0.08    # seconds the character needs to reach full speed after the release
SPAWN_X = 3
DECOR = "art/elements/decor/w1/"


def tap_time(x, spawn_x=SPAWN_X):
    """Game time at which the character, running right from the spawn, is centred on column x."""
    return round((x - spawn_x) / RUN + START_LAG, 3)


class Level:
    """A LevelMap with the level's replays and a few meadow-specific drawing helpers."""

    def __init__(self, key, width, seed):
        self.key = key
        self.m = LevelMap(world=1, width=width, height=HEIGHT)
        self.width = width
        self.taps = {"easy": [], "hard": []}
        self.rng = random.Random(seed)
        self.busy = set()   # columns where no decoration should stand

    # ---- replays
    def tap(self, x, hold, modes=("easy", "hard"), spawn_x=SPAWN_X):
        """A tap when the character is centred on column x, held `hold` seconds."""
        t = tap_time(x, spawn_x)
        for mode in modes:
            self.taps[mode].append([t, round(t + hold, 3)])

    def tap_at(self, t, hold, modes=("easy", "hard")):
        for mode in modes:
            self.taps[mode].append([round(t, 3), round(t + hold, 3)])

    # ---- frame of every level
    def frame(self, goal_x, goal_y=GROUND, spawn_x=SPAWN_X):
        m = self.m
        m.wall(0, 0, 0, HEIGHT)
        m.wall(self.width - 1, self.width - 1, 0, HEIGHT)
        m.spawn(spawn_x, GROUND)
        m.goal(goal_x, goal_y)
        self.busy.update(range(goal_x - 1, goal_x + 3))

    def meadow(self, x0, x1, top=GROUND, mode="both"):
        self.m.ground(x0, x1, top=top, mode=mode)

    def pit(self, x0, x1, floor=1, spikes=False, mode="both"):
        """A trench in the meadow, columns x0..x1, its floor at `floor`; with spikes on it."""
        self.m.clear(x0, x1, floor, GROUND, mode=mode)
        self.busy.update(range(x0 - 1, x1 + 2))
        if spikes:
            for x in range(x0, x1 + 1):
                self.spike(x, floor, mode=mode)

    def block(self, x0, x1, top, mode="both"):
        """A raised piece of meadow standing on the ground; its sides turn the character."""
        self.m.ground(x0, x1, top=top, mode=mode)
        self.busy.update(range(x0, x1 + 1))

    def spike(self, x, y=GROUND, mode="both"):
        self.m.obj("Spike", x, y, 1, 1, mode=mode)
        self.busy.add(x)

    def spikes(self, x0, x1, y=GROUND, mode="both"):
        for x in range(x0, x1 + 1):
            self.spike(x, y, mode)

    def saw(self, x, y, size=1.0, props=None, mode="both"):
        """A saw whose centre is (x, y)."""
        self.m.obj("Saw", x - size / 2, y - size / 2, size, size, props, mode=mode)
        self.busy.add(int(x))

    def leaf(self, x, y, mode="both"):
        """A jump leaf centred on (x, y)."""
        self.m.obj("JumpLeaf", x - 0.5, y - 0.5, 1, 1, mode=mode)

    def booster(self, x, y=GROUND + 0.5, mode="both", size=1.0):
        self.m.obj("Booster", x - size / 2, y - size / 2, size, size, mode=mode)
        self.busy.add(int(x))

    def stream(self, x0, x1, y=GROUND, mode="both"):
        """A continuous booster lying on the surface y over columns x0..x1."""
        self.m.obj("ContinuousBooster", x0, y, x1 - x0 + 1, 1, mode=mode)

    def coin_arc(self, x_tap, hold, n=5, y0=GROUND, mode="both", first=0.6):
        """Coins along the flight of a jump tapped at column x_tap and held `hold` seconds: they
        show the player where to jump and how long to hold."""
        path = flight(hold)
        span = path[-1][0]
        for i in range(n):
            dx = first + (span - 2 * first) * i / max(n - 1, 1)
            dy = height_at(path, dx)
            self.m.coin(round(x_tap + dx, 2), round(y0 + 0.45 + dy, 2), mode=mode)

    def coin_row(self, x0, x1, y=GROUND + 0.5, step=1.5, mode="both"):
        self.m.coins(x0, x1, y, step, mode=mode)

    def sugar(self, x, y, mode="both"):
        self.m.obj("Sugar", x - 0.5, y - 0.5, 1, 1, mode=mode)

    def tutorial(self, x, y, w, h, name, hold):
        """A tutorial area: the run freezes behind the tap panel as the character enters it,
        and after the tap a held fake touch of `hold` seconds performs the move."""
        self.m.obj("Tutorial", x, y, w, h, {
            "tutorialName": name, "timeToWait": 0.0, "useTimer": True, "timerTime": hold})

    def sign(self, x, y=GROUND):
        self.m.obj("Decoration", x, y, 1, 1, {"sprite": DECOR + "rock_1.svg"})

    def decorate(self, surfaces, every=3.0):
        """Grass, flowers, rocks and bushes along the given (x0, x1, top) surfaces."""
        looks = ["grass_0", "grass_1", "grass_2", "flower_0", "flower_1", "flower_2", "rock_0",
                 "rock_1", "bush"]
        weights = [4, 4, 3, 3, 3, 3, 1, 1, 2]
        for x0, x1, top in surfaces:
            x = x0 + self.rng.uniform(0.5, every)
            while x < x1 - 1:
                if int(x) not in self.busy and int(x) + 1 not in self.busy:
                    look = self.rng.choices(looks, weights)[0]
                    size = 2 if look == "bush" else 1
                    self.m.obj("Decoration", round(x, 2), top, size, size,
                               {"sprite": DECOR + look + ".svg", "sortingOrder": -5})
                x += self.rng.uniform(every * 0.6, every * 1.6)

    # ---- output
    def save(self, hard, planned=True):
        """Writes the map, and its replays from the planned taps unless `planned` is False: then
        the replays are the solver's (pebbletreks_solver --level <key>) and stay as they are."""
        path = os.path.join(OUT, self.key_file() + ".tmj")
        self.m.save(path)
        _mark_file_properties(path)
        if not planned:
            return
        modes = ["easy", "hard"] if hard else ["easy"]
        for mode in modes:
            replay = {"version": 1, "level": self.key, "mode": mode,
                      "taps": sorted(self.taps[mode])}
            rpath = os.path.join(OUT, "replays", f"{self.key}.{mode}.json")
            os.makedirs(os.path.dirname(rpath), exist_ok=True)
            with open(rpath, "w") as f:
                json.dump(replay, f)
                f.write("\n")

    def key_file(self):
        region, level = self.key[3], self.key[5]
        return f"r{region}l{level}"


def _mark_file_properties(path):
    """Decoration sprites are file properties in the Tiled editor."""
    with open(path) as f:
        doc = json.load(f)
    for layer in doc["layers"]:
        for o in layer.get("objects", []):
            for p in o.get("properties", []):
                if p["name"] == "sprite":
                    p["type"] = "file"
                    p["value"] = "../../" + p["value"]
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---- a rough model of a jump, for coin arcs: frames of 1/60 s, physics steps of 0.02 s, the
# extra gravity of a fall and of a released finger.
def flight(hold, speed=RUN):
    g, vy, x, y, t_fixed, out = -9.81, 10.0, 0.0, 0.0, 0.0, []
    for frame in range(600):
        t = (frame + 1) / 60
        while t_fixed + 0.02 <= t + 1e-9:
            t_fixed += 0.02
            vy = max(vy + g * 0.02, -10.0)
            y += vy * 0.02
            x += speed * 0.02
        if vy < 0:
            vy += g * 2.5 / 60
        elif t > hold:
            vy += g * 2 / 60
        out.append((x, y))
        if y < 0:
            break
    return out


def height_at(path, dx):
    for x, y in path:
        if x >= dx:
            return max(y, 0.0)
    return 0.0


# =====================================================================================
# Region 1 "Meadow 1": one new thing per level.

def apex_dx(hold):
    path = flight(hold)
    return max(path, key=lambda p: p[1])[0]


def hop(L, centre, hold, modes=("easy", "hard"), coins=5, y0=GROUND, replay=True):
    """A jump whose top is over column `centre`, with its coin arc."""
    x = round(centre - apex_dx(hold), 2)
    if replay:
        L.tap(x, hold, modes)
    L.coin_arc(x, hold, n=coins, y0=y0, mode="both" if len(modes) == 2 else modes[0])
    return x


def r1l1():
    """First Hop: the tutorial's jump over a mound, then hops over mounds and shallow dips."""
    L = Level("W1R1L1", 200, 11)
    L.meadow(0, 199)
    L.frame(goal_x=192)
    # The tutorial drives the first jump over a mound.
    L.tutorial(12, GROUND, 2, 3, "TutorialJump", 0.3)
    L.tap_at(1.145, 0.0)    # the tap that closes the panel, in the frame the area is entered
    L.block(15, 16, GROUND + 1)
    L.coin_arc(11.6, 0.3)
    L.coin_row(26, 32)
    for bx, w in ((40, 2), (56, 3), (72, 2)):        # mounds, one at a time
        L.block(bx, bx + w - 1, GROUND + 1)
        hop(L, bx + w / 2, 0.25)
    for px, w in ((88, 3), (104, 4)):                # dips: a fall only costs a climb
        L.pit(px, px + w - 1)
        hop(L, px + w / 2, 0.25)
    L.block(122, 123, GROUND + 2)                    # a higher mound: a longer hold
    hop(L, 123, 0.45, coins=6)
    L.block(138, 145, GROUND + 1)                    # a terrace ...
    L.tap(134.6, 0.3)
    L.coin_arc(134.6, 0.3, n=4)
    L.coin_row(142, 145, GROUND + 1.5)
    L.pit(152, 154)                                  # ... a dip after it, a last mound
    hop(L, 153, 0.25)
    L.block(168, 169, GROUND + 1)
    hop(L, 169, 0.25)
    L.coin_row(176, 188)
    L.sugar(169, GROUND + 4.6)                       # over the last mound: a full hold
    L.decorate([(1, 199, GROUND), (138, 145, GROUND + 1)])
    L.save(hard=False)


R1L2_WALL_TAP = 14.45
R1L2_BACK_TAPS = [17.49, 20.303, 22.99, 25.803, 30.303]


def r1l2():
    """Turn Around: run right to the end wall, turn, and come all the way back to the cup beside
    the start. The tutorial at the wall jumps off it."""
    L = Level("W1R1L2", 160, 12)
    L.meadow(0, 159)
    L.frame(goal_x=5, spawn_x=40)
    L.m.wall(156, 158, GROUND, HEIGHT)               # the wall to turn at
    L.tutorial(155.3, GROUND, 0.4, 3, "TutorialWall", 0.45)
    L.sugar(151, GROUND + 4.5)                        # a long hold at the wall reaches it
    # Obstacles met twice, once each way.
    L.block(60, 61, GROUND + 1)
    L.pit(82, 84)
    L.block(104, 105, GROUND + 1)
    L.pit(126, 128)
    L.block(24, 25, GROUND + 1)                       # only on the way back
    # Hard: thorns at the foot of the mounds and in the dips, under the same jumps.
    L.spike(62, mode="hard")
    L.spike(103, mode="hard")
    L.spikes(82, 84, 1, mode="hard")
    L.spikes(126, 128, 1, mode="hard")
    for c in (61, 83, 105, 127):
        L.m.coin(c, GROUND + 3.3)
        L.m.coin(c - 1.5, GROUND + 2.8)
        L.m.coin(c + 1.5, GROUND + 2.8)
    L.m.coin(25, GROUND + 3.3)
    for c in (61, 83.5, 105, 127.5):                  # the way out, taps from the spawn
        L.tap(c - apex_dx(0.25), 0.25, spawn_x=40)
    L.tap_at(R1L2_WALL_TAP, 0.0)   # the tap that closes the panel, in the frame the area is entered
    for t in R1L2_BACK_TAPS:       # the way back, timed from a trace of the run after the turn
        L.tap_at(t, 0.25)
    L.coin_row(140, 150, GROUND + 0.5)
    L.coin_row(12, 20, GROUND + 0.5)
    L.decorate([(1, 155, GROUND)])
    L.save(hard=True)


def leaf_jump(L, px, w, hold=0.3, leaf_hold=0.3, tutorial=None):
    """A dip too wide for one jump, columns px..px+w-1: a jump from its edge meets a leaf as it
    comes down, and a tap on the leaf carries on across."""
    x_tap = px - 2
    path = flight(hold)
    lx = round(x_tap + 6.3, 2)
    ly = round(GROUND + 0.45 + height_at(path, 6.3), 2)
    L.pit(px, px + w - 1)
    L.leaf(lx, ly)
    L.tap(x_tap, hold)
    L.coin_arc(x_tap, hold, n=4)
    if tutorial:
        L.tutorial(lx - 0.8, ly - 0.8, 1.6, 1.6, tutorial, leaf_hold)
    else:
        L.tap(lx - 0.3, leaf_hold)
    L.coin_arc(lx, leaf_hold, n=4, y0=ly - 0.45, first=1.0)
    return lx, ly


def r1l3():
    """Leaf Leap: a jump leaf in the air gives one more jump; dips too wide for a single jump."""
    L = Level("W1R1L3", 230, 13)
    L.meadow(0, 229)
    L.frame(goal_x=222)
    leaf_jump(L, 20, 10, tutorial="TutorialLeaf")     # taught by the tutorial
    L.tap_at(2.595, 0.0)    # the tap that closes the panel, in the frame the area is entered
    leaf_jump(L, 48, 11)
    L.block(64, 65, GROUND + 1)
    hop(L, 65, 0.25)
    leaf_jump(L, 80, 11)
    # A high terrace that only a leaf reaches.
    L.block(110, 140, GROUND + 3)
    lx, ly = 105.3, GROUND + 0.45 + height_at(flight(0.3), 6.3)
    L.leaf(lx, ly)
    L.tap(99, 0.3)
    L.coin_arc(99, 0.3, n=4)
    L.tap(lx - 0.3, 0.5)
    L.coin_arc(lx, 0.5, n=5, y0=ly - 0.45, first=1.0)
    L.coin_row(114, 138, GROUND + 3.5, 2.0)
    L.pit(150, 153)                                   # down from the terrace, over a dip
    hop(L, 151.5, 0.25)
    leaf_jump(L, 170, 11)
    L.block(192, 193, GROUND + 1)
    hop(L, 193, 0.25)
    L.coin_row(202, 218)
    L.sugar(176, GROUND + 7.0)                        # high over the last leaf: a long hold
    L.decorate([(1, 229, GROUND), (110, 140, GROUND + 3)])
    L.save(hard=False)


def r1l4():
    """Thorn Garden: spikes on the meadow and spike beds in the dips."""
    L = Level("W1R1L4", 240, 14)
    L.meadow(0, 239)
    L.frame(goal_x=232)
    L.spike(24)
    hop(L, 24.5, 0.2)
    L.spikes(40, 41)
    hop(L, 41, 0.25)
    L.pit(58, 61, spikes=True)
    hop(L, 60, 0.25)
    L.block(76, 78, GROUND + 1)
    L.spike(80)                                       # a mound with a spike behind it
    hop(L, 78.5, 0.3)
    L.pit(96, 100, spikes=True)
    hop(L, 98.5, 0.3)
    L.spikes(116, 118)
    L.spike(119, mode="hard")                         # hard: a longer spike row
    L.spike(120, mode="hard")
    hop(L, 117.5, 0.3, modes=("easy",))
    hop(L, 118.5, 0.5, modes=("hard",))
    L.block(134, 141, GROUND + 1)                     # a terrace, spikes on it
    L.tap(130.6, 0.3)
    L.coin_arc(130.6, 0.3, n=4)
    L.pit(148, 153, spikes=True)
    hop(L, 150.5, 0.4)
    L.spike(166)
    L.spike(172)
    hop(L, 166.5, 0.2)
    hop(L, 172.5, 0.2)
    L.pit(186, 190, spikes=True)
    L.pit(191, 192, spikes=True, mode="hard")
    hop(L, 188.5, 0.3, modes=("easy",))
    hop(L, 189.5, 0.5, modes=("hard",))
    L.spikes(206, 207)
    hop(L, 207, 0.25)
    L.coin_row(214, 228)
    L.sugar(99, GROUND + 5.8)
    L.decorate([(1, 239, GROUND), (134, 141, GROUND + 1)])
    L.save(hard=True)


# A full jump this far before a booster meets it at the top of its flight. There the height
# barely changes from one physics step to the next, so the boost, and the landing far behind it,
# come out the same however the taps fall between the steps; met on the way up or down the
# flight's length would swing by units.
R1L5_LEAD = 5.9
R1L5_HIGH = GROUND + 4.9  # the booster's centre: the middle of the body at the top of a full jump
R1L5_BOOSTERS = (40, 90, 150)


def r1l5():
    """Tailwind: boosters met in the air carry the character over spike beds no jump clears."""
    L = Level("W1R1L5", 260, 15)
    L.meadow(0, 259)
    L.frame(goal_x=252)
    L.spike(22)
    hop(L, 22.5, 0.2, replay=False)
    # Each booster floats at the top of a full jump; the bed starts under the jump and ends
    # where the boosted flight comes down, with room to spare.
    for bx in R1L5_BOOSTERS:
        L.booster(bx, R1L5_HIGH)
        L.coin_arc(bx - R1L5_LEAD, 0.6, n=4, first=1.2)
        L.pit(bx - 2, bx + 8, spikes=True)
        L.m.coins(bx + 3, bx + 9, GROUND + 2.5, 3.0)
    L.spikes(72, 73)
    hop(L, 73, 0.25, replay=False)
    L.block(124, 126, GROUND + 1)
    hop(L, 125, 0.25, replay=False)
    L.spike(185, mode="hard")
    hop(L, 185.5, 0.25, modes=("hard",), replay=False)
    L.spike(200)
    hop(L, 200.5, 0.3, replay=False)
    L.block(220, 222, GROUND + 1)
    hop(L, 221.5, 0.3, replay=False)
    L.spike(242, mode="hard")
    hop(L, 242.5, 0.2, modes=("hard",), replay=False)
    L.coin_row(230, 238)
    L.sugar(153, GROUND + 5.3)                       # over the last bed: a boosted flight's top
    L.decorate([(1, 259, GROUND)])
    L.save(hard=True, planned=False)


# =====================================================================================
# Region 2 "Meadow 2": the same things combined, and a trapdoor at the end.

def stream_leap(L, x0, pit, width, hold=0.6):
    """A stream from column x0 running into a spike pit `width` wide at column `pit`: the speed
    it gives carries a full jump from its end across a pit no jump from a run could clear. The
    coins draw the flight."""
    L.stream(x0, pit - 1)
    L.pit(pit, pit + width - 1, spikes=True)
    L.m.coins(x0 + 2, pit - 3, GROUND + 0.5, 2.0)
    for i in range(5):                               # the arc of a full jump off the end
        dx = 1.5 + (width - 1) * i / 4
        L.m.coin(pit + dx - 1.5, round(GROUND + 1.3 + 3.6 * (1 - ((i - 2) / 2.4) ** 2), 2))


def r2l1():
    """Meadow Stream: streams of tailwind on the meadow make the character faster while it runs
    on them; only that speed carries a jump across the spike pits at their ends."""
    L = Level("W1R2L1", 280, 21)
    L.meadow(0, 279)
    L.frame(goal_x=272)
    L.spike(16)                                      # a warm-up hop before the first stream
    stream_leap(L, 26, 44, 10)
    L.spikes(70, 71)
    stream_leap(L, 86, 104, 11)
    L.block(134, 136, GROUND + 1)
    L.stream(150, 159)                               # a stream with a spike on it: hop on it
    L.spike(160)
    stream_leap(L, 161, 172, 12)
    L.spikes(200, 201)
    L.spikes(202, 203, mode="hard")
    L.stream(212, 221)
    L.spikes(222, 223)
    L.spikes(224, 225, mode="hard")
    stream_leap(L, 226, 240, 12)
    L.coin_row(258, 268)
    L.sugar(178.5, GROUND + 5.2)                     # over the widest pit: a full hold reaches it
    L.decorate([(1, 279, GROUND)])
    L.save(hard=True, planned=False)


def r2l2():
    """Saw Hill: saws turning on the spot, low ones to jump, high ones to run under."""
    L = Level("W1R2L2", 260, 22)
    L.meadow(0, 259)
    L.frame(goal_x=252)
    L.saw(24, GROUND + 0.5)
    hop(L, 24, 0.25)
    L.saw(44, GROUND + 2.4)                           # run under: do not jump here
    L.m.coins(41, 47, GROUND + 0.5, 1.5)
    L.saw(62, GROUND + 0.6, 1.2)
    L.saw(70, GROUND + 0.6, 1.2)
    hop(L, 62, 0.2)
    hop(L, 70, 0.2)
    L.block(88, 95, GROUND + 2)                       # a saw on a terrace
    L.tap(83.6, 0.45)
    L.coin_arc(83.6, 0.45, n=4)
    L.saw(98, GROUND + 0.6, 1.2)
    L.tap(93, 0.2)                                    # off the terrace, over the saw below it
    L.saw(106, GROUND + 2.6, mode="hard")
    L.pit(112, 116, spikes=True)
    hop(L, 114, 0.3)
    L.saw(132, GROUND + 1.0, 2.0, {"rotationSpeed": 180.0})
    hop(L, 132, 0.45)
    L.saw(150, GROUND + 2.4)
    L.saw(160, GROUND + 0.5, mode="hard")
    hop(L, 160, 0.25, modes=("hard",))
    L.saw(170, GROUND + 0.5)
    L.saw(176, GROUND + 0.5)
    hop(L, 173, 0.45)
    L.saw(196, GROUND + 0.5)
    L.saw(202, GROUND + 3.6)
    hop(L, 196, 0.15)
    L.pit(214, 219, spikes=True)
    L.saw(216.5, GROUND + 5.2, mode="hard")  # punishes a held finger
    hop(L, 216.5, 0.3)
    L.coin_row(228, 248)
    L.sugar(132, GROUND + 5.5)
    L.decorate([(1, 259, GROUND), (88, 95, GROUND + 2)])
    L.save(hard=True)


def r2l3():
    """Leaf Ladder: chains of jump leaves over long spike beds."""
    L = Level("W1R2L3", 280, 23)
    L.meadow(0, 279)
    L.frame(goal_x=272)
    L.pit(22, 39, spikes=True)
    L.leaf(27, GROUND + 2.6)
    L.leaf(33.5, GROUND + 2.6)
    L.pit(60, 85, spikes=True)
    L.leaf(65, GROUND + 2.6)
    L.leaf(71.5, GROUND + 2.6)
    L.leaf(78, GROUND + 2.6)
    L.spike(74, GROUND + 5.2, mode="hard")
    L.block(104, 106, GROUND + 1)
    L.block(120, 150, GROUND + 3)
    L.leaf(114, GROUND + 2.6)
    L.coin_row(124, 148, GROUND + 3.5, 2.0)
    L.pit(160, 190, spikes=True)
    L.leaf(166, GROUND + 2.6)
    L.leaf(173, GROUND + 3.2)
    L.leaf(180, GROUND + 2.6)
    L.leaf(186, GROUND + 2.6, mode="easy")
    L.spikes(210, 212)
    L.pit(226, 245, spikes=True)
    L.leaf(232, GROUND + 2.6)
    L.leaf(239, GROUND + 2.6)
    L.coin_row(252, 268)
    for x in (27, 33.5, 65, 71.5, 78, 114, 166, 173, 180, 232, 239):
        L.m.coin(x, GROUND + 4.2)
    L.sugar(173, GROUND + 6.5)
    L.decorate([(1, 279, GROUND), (120, 150, GROUND + 3)])
    L.save(hard=True, planned=False)


def r2l4():
    """Windy Saws: boosters, saws and leaves together."""
    L = Level("W1R2L4", 300, 24)
    L.meadow(0, 299)
    L.frame(goal_x=292)
    L.saw(24, GROUND + 0.5)
    L.booster(44, GROUND + 2.2)
    L.pit(48, 64, spikes=True)
    L.m.coins(50, 62, GROUND + 2.5, 3.0)
    L.saw(82, GROUND + 0.6, 1.2)
    L.leaf(100, GROUND + 2.6)
    L.pit(96, 108, spikes=True)
    L.stream(120, 140)
    L.saw(138, GROUND + 0.5)
    L.pit(142, 156, spikes=True)
    L.m.coins(144, 154, GROUND + 2.8, 3.0)
    L.block(172, 190, GROUND + 2)
    L.saw(182, GROUND + 2.5, mode="hard")
    L.spikes(200, 202)
    L.booster(214, GROUND + 2.2)
    L.pit(218, 236, spikes=True)
    L.leaf(230, GROUND + 3, mode="easy")
    L.m.coins(220, 234, GROUND + 2.5, 3.0)
    L.saw(252, GROUND + 0.5)
    L.saw(258, GROUND + 0.5, mode="hard")
    L.coin_row(266, 288)
    L.sugar(100, GROUND + 6.0)
    L.decorate([(1, 299, GROUND), (172, 190, GROUND + 2)])
    L.save(hard=True, planned=False)


def r2l5():
    """Trapdoor Farm: a last run of everything, then a room whose floor opens at a tap."""
    L = Level("W1R2L5", 240, 25)
    L.meadow(0, 239)
    L.frame(goal_x=230, goal_y=1)
    L.spikes(22, 23)
    L.leaf(46, GROUND + 2.6)
    L.pit(40, 52, spikes=True)
    L.saw(70, GROUND + 0.5)
    L.booster(90, GROUND + 2.2)
    L.pit(94, 110, spikes=True)
    L.m.coins(96, 108, GROUND + 2.5, 3.0)
    L.saw(128, GROUND + 0.6, 1.2)
    # The terrace and the room: the trapdoor floor opens at a tap.
    TERRACE = 6
    L.block(150, 179, TERRACE)
    L.coin_row(154, 178, TERRACE + 0.5, 2.0)
    L.spike(164, TERRACE, mode="hard")
    L.pit(180, 238, floor=1)                          # the lower corridor
    L.m.ground(180, 238, top=1)
    L.m.trapdoor(180, 192, 3)
    L.m.ground(193, 238, top=HEIGHT - 1, bottom=4)    # the corridor's roof
    L.m.coins(182, 191, 4.5, 1.5)
    L.m.coins(196, 226, 1.5, 2.0)
    L.spike(206, 1, mode="hard")
    L.spike(216, 1, mode="hard")
    L.sugar(186, 7.5)
    L.decorate([(1, 149, GROUND), (150, 179, TERRACE)])
    L.save(hard=True, planned=False)


LEVELS = [r1l1, r1l2, r1l3, r1l4, r1l5, r2l1, r2l2, r2l3, r2l4, r2l5]


def main():
    for level in LEVELS:
        level()


if __name__ == "__main__":
    main()
