#!/usr/bin/env python3
"""World 1 "Meadow": ten levels in two regions of five, written as code.

    python3 tools/levels/world1.py          # rewrites assets/levels/w1/*.tmj and the replays
    python3 tools/levels/world1.py --plan   # ... and times the later levels' replays again

Each level is a function drawing one map on a LevelMap. The first also lists the taps that
finish it (in game seconds from the moment the countdown releases the run): the character runs
right from the spawn at RUN units per second, so a tap meant for the column x falls at
tap_time(x), and its replay is written from those columns; the next two list such taps up to
their first turn (KEPT_TAPS). The later levels change the run speed (boosters, streams) or turn
at walls, so their replays, and the rest of those two, are timed by the game itself from the
columns in PLANS (tools/levels/plan_taps.py; '<x' for a tap while running left) and proven
from every start phase with `pebbletreks_solver --verify`; this script leaves those replays
alone. A base whose play differs (the ice base) gets its own replay from the first base's:
`pebbletreks_solver --level KEY --base icer --retime replays/KEY.MODE.json --phases 1`.

The world teaches before it combines: the first region's levels bring one thing each (the tap,
the turn at a wall, the leaf, thorns, boosters) and use the turn from the second on: a room of
two shelves climbed wall to wall at the end of Turn Around, a zig-zag up two shelves onto a bank
in Leaf Leap and Tailwind, a garden wall of three in Thorn Garden, each level's cup on a shelf
reached off a wall; the second region climbs and comes back over its own ground: a zig-zag with
streams (Meadow Stream), a switchback of shelves (Saw Hill), a ladder of leaves and a tower run
down (Leaf Ladder), chimneys climbed wall to wall (Windy Saws, Trapdoor Farm).

Layout rules kept by every level: the surface of the meadow is GROUND (ground filled down to row
0), a level that climbs is drawn as tall as the climb (the character is lost a jump above a map's
top row), pits are shallow trenches (a fall costs a climb, or a spike bed later in the world),
and every level has coins along its route, one sugar off the main line (a higher ledge, a full
hold, a riskier jump), a goal cup standing on the ground and some decoration.
"""

import json
import os
import random
import subprocess
import sys
import tempfile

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


# TUTORIAL_TAP: a tutorial's panel closes on a tap in the frame the character enters its area,
# and that frame moves by one with the place the release falls between two physics steps. The
# closing tap is timed for the later of the two frames: where the character comes in a frame
# early the game stands still behind the panel, and a replay then plays a tap due within the
# next frame at once.


def tap_time(x, spawn_x=SPAWN_X):
    """Game time at which the character, running right from the spawn, is centred on column x."""
    return round((x - spawn_x) / RUN + START_LAG, 3)


class Level:
    """A LevelMap with the level's replays and a few meadow-specific drawing helpers."""

    def __init__(self, key, width, seed, height=HEIGHT):
        self.key = key
        self.height = height
        self.m = LevelMap(world=1, width=width, height=height)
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
        m.wall(0, 0, 0, self.height)
        m.wall(self.width - 1, self.width - 1, 0, self.height)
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

    def coin_arc(self, x_tap, hold, n=5, y0=GROUND, mode="both", first=0.6, speed=RUN):
        """Coins along the flight of a jump tapped at column x_tap and held `hold` seconds, at
        `speed` units a second: they show the player where to jump and how long to hold."""
        path = flight(hold, speed)
        span = path[-1][0]
        for i in range(n):
            dx = first + (span - 2 * first) * i / max(n - 1, 1)
            dy = height_at(path, dx)
            self.m.coin(round(x_tap + dx, 2), round(y0 + 0.45 + dy, 2), mode=mode)

    def coin_row(self, x0, x1, y=GROUND + 0.5, step=1.5, mode="both"):
        self.m.coins(x0, x1, y, step, mode=mode)

    def sugar(self, x, y, mode="both"):
        self.m.obj("Sugar", x - 0.5, y - 0.5, 1, 1, mode=mode)

    def tutorial(self, x, y, w, h, name, hold, hint):
        """A tutorial area: the run freezes behind the tap panel (a tapping finger and the words
        of `hint`) as the character enters it, and after the tap a held fake touch of `hold`
        seconds performs the move."""
        self.m.obj("Tutorial", x, y, w, h, {
            "tutorialName": name, "timeToWait": 0.0, "useTimer": True, "timerTime": hold,
            "hint": hint})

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
    L.tutorial(12, GROUND, 2, 3, "TutorialJump", 0.3, "Tap to jump!")
    L.tap_at(1.162, 0.0)    # the tap that closes the panel (see TUTORIAL_TAP)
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


R1L2_WALL_TAP = 14.466
R1L2_ROOM = 30     # the right wall of the room at the start, run in under on the way back


def r1l2():
    """Turn Around: run right to the end wall, turn, and come all the way back past the start.
    The tutorial at the wall jumps off it. Back at the start the run goes in under a room of two
    shelves and uses the lesson twice more: off the room's left wall onto the first shelf, off
    its right wall onto the second, where the cup stands over the start."""
    L = Level("W1R1L2", 160, 12)
    L.meadow(0, 159)
    L.frame(goal_x=1, goal_y=GROUND + 2 * TIER, spawn_x=40)
    L.m.wall(156, 158, GROUND, HEIGHT)               # the wall to turn at
    L.tutorial(155.3, GROUND, 0.4, 3, "TutorialWall", 0.45, "At a wall, tap to jump off it!")
    # Obstacles met twice, once each way.
    L.block(60, 61, GROUND + 1)
    L.pit(82, 84)
    L.block(104, 105, GROUND + 1)
    L.pit(126, 128)
    L.block(34, 35, GROUND + 1)                       # only on the way back
    # High over the first mound: a full hold instead of the hop. Not at the wall,
    # where the lesson's own jump would hand it over.
    L.sugar(62.5, GROUND + 5.4)
    # Hard: thorns at the foot of the mounds and in the dips, under the same jumps.
    L.spike(62, mode="hard")
    L.spike(103, mode="hard")
    L.spikes(82, 84, 1, mode="hard")
    L.spikes(126, 128, 1, mode="hard")
    for c in (61, 83, 105, 127):
        L.m.coin(c, GROUND + 3.3)
        L.m.coin(c - 1.5, GROUND + 2.8)
        L.m.coin(c + 1.5, GROUND + 2.8)
    L.m.coin(35, GROUND + 3.3)
    for c in (61, 83.5, 105, 127.5):                  # the way out, taps from the spawn
        L.tap(c - apex_dx(0.25), 0.25, spawn_x=40)
    L.tap_at(R1L2_WALL_TAP, 0.0)   # the tap that closes the panel (see TUTORIAL_TAP)
    KEPT_TAPS["W1R1L2"] = {mode: sorted(L.taps[mode]) for mode in ("easy", "hard")}
    floors = switchback(L, 0, R1L2_ROOM, GROUND, 2, from_right=True)
    wall_jump_coins(L, 0, R1L2_ROOM, floors, from_right=True)
    L.coin_row(140, 150, GROUND + 0.5)
    L.coin_row(6, 26, GROUND + 0.5, 2.0)
    L.coin_row(12, 26, floors[1][0] + 0.5, 2.0)
    L.decorate([(R1L2_ROOM + 1, 155, GROUND), (floors[2][1] + 4, floors[2][2] - 6, floors[2][0])])
    L.save(hard=True, planned=False)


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
        # Tall, so the character always comes in through its left side: an entry through the top
        # would hang on how high the jump happens to be, a step more or less.
        L.tutorial(lx - 0.8, ly - 0.8, 1.6, 3.2, tutorial, leaf_hold,
                   "Tap on a leaf to bounce up high!")
    else:
        L.tap(lx - 0.3, leaf_hold)
    L.coin_arc(lx, leaf_hold, n=4, y0=ly - 0.45, first=1.0)
    return lx, ly


# Leaf Leap's zig-zag (its walls' columns, the terrace's end) and its end room's left wall.
R1L3_ZIGZAG = (106, 134, 148)
R1L3_ROOM = 204


def r1l3():
    """Leaf Leap: a jump leaf in the air gives one more jump; dips too wide for a single jump. In
    the middle the run meets its first zig-zag: a wall turns it back under a shelf, a jump off
    the wall lands on the shelf, the far wall turns it again and a second jump climbs onto a
    terrace over the first wall; at the end the cup stands on a shelf over the run, reached by a
    jump back off the end wall."""
    L = Level("W1R1L3", 230, 13)
    L.meadow(0, 229)
    L.frame(goal_x=R1L3_ROOM + 1, goal_y=GROUND + TIER)
    leaf_jump(L, 20, 10, tutorial="TutorialLeaf")     # taught by the tutorial
    L.tap_at(2.601, 0.0)    # the tap that closes the panel (see TUTORIAL_TAP)
    leaf_jump(L, 48, 11)
    L.block(64, 65, GROUND + 1)
    hop(L, 65, 0.25)
    leaf_jump(L, 80, 11)
    KEPT_TAPS["W1R1L3"] = {"easy": sorted(L.taps["easy"])}
    # The zig-zag: a mound on the ground between its walls, hopped on the way in; the shelf above
    # it is run the other way.
    xl, xr, end = R1L3_ZIGZAG
    floors = zigzag(L, xl, xr, end)
    L.block(118, 119, GROUND + 1)
    hop(L, 119, 0.25, replay=False)
    wall_jump_coins(L, xl, xr, floors)
    L.coin_row(xl + 3, xr - SWITCHBACK_GAP - 3, floors[1][0] + 0.5, 2.0)
    L.coin_row(xr + 2, end - 2, floors[2][0] + 0.5, 2.0)
    leaf_jump(L, 170, 11)
    L.block(190, 191, GROUND + 1)
    hop(L, 191, 0.25, replay=False)
    # The end room: the run goes in under the cup's shelf, turns at the end wall and jumps back
    # up onto the shelf, which carries it to the cup.
    floor, shelf = switchback(L, R1L3_ROOM, L.width - 1, GROUND, 1)
    L.coin_row(R1L3_ROOM + 2, 226, GROUND + 0.5, 2.0)
    wall_jump_coins(L, R1L3_ROOM, L.width - 1, [floor, shelf])
    L.sugar(176, GROUND + 7.0)                        # high over the last leaf: a long hold
    L.decorate([(1, xl - 1, GROUND), (xr + 1, end, floors[2][0]), (end + 1, R1L3_ROOM - 1, GROUND),
                (shelf[1] + 3, shelf[2] + 1, shelf[0])])
    L.save(hard=False, planned=False)


# Thorn Garden's garden wall: three shelves between these walls, their open ends wider than
# the hill's in the second region, so that a wall jump a little late still reaches the shelf.
R1L4_WALLS = (130, 166)
R1L4_GAP = 8
R1L4_ZIGZAG = (88, 112, 122)   # hard: the zig-zag's walls and the end of its bank


def r1l4():
    """Thorn Garden: spikes on the meadow and spike beds in the dips, then the garden's wall,
    climbed as a switchback: a jump off each wall up into the open end of the shelf above, back
    over the ground below, to the cup on the top shelf beyond its thorns. In hard mode the last
    dip and thorn row before the wall are a zig-zag instead, up onto a bank with thorns on it."""
    xl, xr = R1L4_WALLS
    zl, zr, zend = R1L4_ZIGZAG
    L = Level("W1R1L4", xr + 1, 14, height=GROUND + 3 * TIER + 8)
    L.meadow(0, zl - 1)
    L.meadow(zl, xl - 1, mode="easy")                # the zig-zag's ground is hard mode's alone
    L.meadow(zl, xl - 1, mode="hard")
    L.meadow(xl, xr)
    L.frame(goal_x=xl + 1, goal_y=GROUND + 3 * TIER)
    L.spike(24)
    hop(L, 24.5, 0.2, replay=False)
    L.spikes(40, 41)
    hop(L, 41, 0.25, replay=False)
    L.pit(58, 61, spikes=True)
    hop(L, 60, 0.25, replay=False)
    L.block(76, 78, GROUND + 1)
    L.spike(80)                                       # a mound with a spike behind it
    hop(L, 78.5, 0.3, replay=False)
    L.pit(96, 100, spikes=True, mode="easy")
    hop(L, 98.5, 0.3, modes=("easy",), replay=False)
    L.spikes(114, 116, mode="easy")
    hop(L, 115.5, 0.3, modes=("easy",), replay=False)
    # Hard: the dip and the thorn row make way for a zig-zag up onto a bank over its far wall,
    # thorns on the bank and a drop back to the meadow before the garden's wall.
    shelves = zigzag(L, zl, zr, zend, mode="hard")
    wall_jump_coins(L, zl, zr, shelves, mode="hard")
    L.coin_row(zl + 3, zr - 3, GROUND + 0.5, 2.0, mode="hard")
    L.coin_row(zl + 3, zr - SWITCHBACK_GAP - 3, shelves[1][0] + 0.5, 2.0, mode="hard")
    bank = shelves[-1][0]
    L.spike(117, bank, mode="hard")
    hop(L, 117.5, 0.2, modes=("hard",), y0=bank, replay=False)
    L.busy.update(range(zl, zend + 1))
    floors = switchback(L, xl, xr, GROUND, 3, gap=R1L4_GAP)
    wall_jump_coins(L, xl, xr, floors)
    L.coin_row(xl + 4, xr - R1L4_GAP - 4, floors[1][0] + 0.5, 2.0)
    L.coin_row(xl + R1L4_GAP + 4, xr - 4, floors[2][0] + 0.5, 2.0)
    top = floors[3][0]
    L.spikes(146, 147, top)                           # the top shelf's thorns, under open sky
    L.spike(145, top, mode="hard")
    L.spike(148, GROUND + TIER, mode="hard")          # hard: a thorn under the low roof
    L.coin_arc(150.5, 0.25, n=3, y0=top)
    L.coin_row(xl + 4, 142, top + 0.5, 2.0)
    L.sugar(37 + apex_dx(0.6), GROUND + 5.4)         # over the thorn pair: a full jump, not the hop
    L.decorate([(1, xl - 1, GROUND)] + [(x0, x1 + 1, s) for s, x0, x1 in floors[1:]])
    L.save(hard=True, planned=False)


# A full jump this far before a booster meets it at the top of its flight. There the height
# barely changes from one physics step to the next, so the boost, and the landing far behind it,
# come out the same however the taps fall between the steps; met on the way up or down the
# flight's length would swing by units.
R1L5_LEAD = 5.9
R1L5_HIGH = GROUND + 4.9  # the booster's centre: the middle of the body at the top of a full jump
R1L5_BOOSTERS = (40, 90)
# A boost lasts while the character is in the air, so a jump a step early or late lands a little
# nearer or farther and every later place shifts with it: Tailwind's boosters are wider than
# a body, so the next booster is still met where the run comes in a little off its mark.
R1L5_BOOSTER_SIZE = 1.8
R1L5_ZIGZAG = (110, 134, 148)   # the zig-zag's walls and the end of the bank it climbs onto
R1L5_ROOM = 236                 # the end room's left wall
# Where the boosted fall off the bank comes down (a trace of the replay), per mode: the spike bed
# under the fall ends eight columns short of it, so a jump a step early or late still clears it.
R1L5_LANDING = {"easy": 180, "hard": 196}


def coin_line(L, start, end, n=6, mode="both"):
    """n coins on the straight line from the point `start` to the point `end`."""
    (x0, y0), (x1, y1) = start, end
    for i in range(n):
        u = i / (n - 1)
        L.m.coin(round(x0 + (x1 - x0) * u, 2), round(y0 + (y1 - y0) * u, 2), mode=mode)


def boosted_leap(L, bx, feet=GROUND, bed=(-2, 8), mode="both", size=1.0):
    """A booster at the top of a full jump from the surface `feet`, the spike bed (its ends
    relative to the booster) under the jump and the boosted flight."""
    L.booster(bx, feet + R1L5_HIGH - GROUND, mode=mode, size=size)
    L.coin_arc(bx - R1L5_LEAD, 0.6, n=4, y0=feet, first=1.2, mode=mode)
    L.pit(bx + bed[0], bx + bed[1], spikes=True, mode=mode)
    L.m.coins(bx + 3, bx + bed[1] + 1, GROUND + 2.5, 3.0, mode=mode)


def r1l5():
    """Tailwind: boosters met in the air carry the character over spike beds no jump clears. In
    the middle a zig-zag climbs onto a bank, and a booster off the bank's end carries the long
    fall over a bed; the cup stands on a shelf over the end room, reached back off its end wall.
    In hard mode the zig-zag climbs four shelves instead of two, and the fall off the higher
    bank is carried over a longer bed."""
    L = Level("W1R1L5", 270, 15, height=GROUND + 4 * TIER + 10)
    xl, xr, end = R1L5_ZIGZAG
    bed0, bed1 = R1L5_LANDING["easy"] - 8, R1L5_LANDING["hard"] - 8
    L.meadow(0, bed0)
    L.meadow(bed0 + 1, bed1, mode="easy")               # hard: the bed runs on under the longer fall
    L.meadow(bed1 + 1, L.width - 1)
    L.m.ground(bed0 + 1, bed1, top=1, mode="hard")
    L.frame(goal_x=R1L5_ROOM + 1, goal_y=GROUND + TIER)
    L.spike(22)
    hop(L, 22.5, 0.2, replay=False)
    for bx in R1L5_BOOSTERS:
        boosted_leap(L, bx, size=R1L5_BOOSTER_SIZE)
    L.spikes(72, 73)
    hop(L, 73, 0.25, replay=False)
    L.sugar(73 - apex_dx(0.25) + apex_dx(0.6), GROUND + 5.4)   # a full jump instead of the hop
    L.block(121, 122, GROUND + 1)                     # hopped on the way in, under the shelf
    hop(L, 122, 0.25, replay=False)
    L.busy.update(range(xl, bed1 + 1))
    bx = end - 1 + R1L5_LEAD
    L.pit(end + 1, bed0, spikes=True)
    L.spikes(bed0 + 1, bed1, y=1, mode="hard")
    for mode, floors in (("easy", 2), ("hard", 4)):
        shelves = zigzag(L, xl, xr, end, floors=floors, mode=mode)
        wall_jump_coins(L, xl, xr, shelves, mode=mode)
        bank = shelves[-1][0]
        L.m.coins(xr + 2, end - 3, bank + 0.5, 2.0, mode=mode)
        L.booster(bx, bank + R1L5_HIGH - GROUND, mode=mode, size=R1L5_BOOSTER_SIZE)
        L.coin_arc(end - 1, 0.6, n=4, y0=bank, first=1.2, mode=mode)
        # Past its top the boosted fall drops at its greatest falling speed: a straight line of
        # coins down to the landing.
        coin_line(L, (bx + 4, bank + R1L5_HIGH - GROUND - 0.8),
                  (R1L5_LANDING[mode] - 2, GROUND + 1.5), mode=mode)
    L.spike(210)
    hop(L, 210.5, 0.3, replay=False)
    floor, shelf = switchback(L, R1L5_ROOM, L.width - 1, GROUND, 1)
    wall_jump_coins(L, R1L5_ROOM, L.width - 1, [floor, shelf])
    L.coin_row(R1L5_ROOM + 2, 264, GROUND + 0.5, 2.0)
    L.decorate([(1, xl - 1, GROUND), (bed1 + 1, R1L5_ROOM - 1, GROUND),
                (shelf[1] + 3, shelf[2] + 1, shelf[0])])
    L.save(hard=True, planned=False)


# =====================================================================================
# Region 2 "Meadow 2": the same things combined, and a trapdoor at the end.

def stream_leap(L, x0, pit, width, hold=0.6, mode="both"):
    """A stream from column x0 running into a spike pit `width` wide at column `pit`: the speed
    it gives carries a full jump from its end across a pit no jump from a run could clear. The
    coins draw the flight. `mode` is the stream's alone: a level may raise it in one mode."""
    L.stream(x0, pit - 1, mode=mode)
    L.pit(pit, pit + width - 1, spikes=True)
    stream_coins(L, x0, pit, width, GROUND, mode)


def stream_coins(L, x0, pit, width, y, mode):
    """The coins along a stream lying on the surface y and over the full jump off its end."""
    L.m.coins(x0 + 2, pit - 3, y + 0.5, 2.0, mode=mode)
    for i in range(5):
        dx = 1.5 + (width - 1) * i / 4
        L.m.coin(pit + dx - 1.5, round(y + 1.3 + 3.6 * (1 - ((i - 2) / 2.4) ** 2), 2), mode=mode)


# Meadow Stream's zig-zag (its walls, the end of the bank it climbs onto), where the streamed
# leap off the bank comes down and how fast it goes (a trace of the replay; the spike bed under
# it ends eight short of the landing), and the end room's left wall.
R2L1_ZIGZAG = (126, 150, 168)
R2L1_LANDING = {"easy": 192, "hard": 190}
R2L1_BANK_SPEED = 11.3    # the run's speed off the bank's stream
R2L1_ROOM = 268


def r2l1():
    """Meadow Stream: streams of tailwind on the meadow make the character faster while it runs
    on them; only that speed carries a jump across the spike pits at their ends. In the middle a
    zig-zag climbs onto a bank whose stream carries the leap off its end over a long bed, and
    the cup stands on a shelf over the end room. In hard mode the zig-zag climbs four shelves,
    and the last stream lies on a bank, climbed from the stream before it."""
    L = Level("W1R2L1", 300, 21, height=GROUND + 4 * TIER + 7)
    L.meadow(0, L.width - 1)
    L.frame(goal_x=R2L1_ROOM + 1, goal_y=GROUND + TIER)
    L.spike(16)                                      # a warm-up hop before the first stream
    stream_leap(L, 26, 44, 10)
    L.spikes(70, 71)
    stream_leap(L, 86, 104, 11)
    # The zig-zag: a stream with a spike on it between its walls (hop on it), the bank above the
    # far wall with a stream into the leap off its end.
    xl, xr, end = R2L1_ZIGZAG
    L.stream(132, 140)
    L.spike(141)
    L.m.coins(134, 139, GROUND + 0.5, 1.5)
    L.m.coin(141, GROUND + 2.2)
    L.pit(end + 1, R2L1_LANDING["easy"] - 8, spikes=True)
    # Hard mode climbs four shelves instead of two, onto a bank without a stream: the longer fall
    # alone carries the leap over the bed.
    for mode, floors, speed in (("easy", 2, R2L1_BANK_SPEED), ("hard", 4, RUN)):
        shelves = zigzag(L, xl, xr, end, floors=floors, mode=mode)
        wall_jump_coins(L, xl, xr, shelves, mode=mode)
        bank = shelves[-1][0]
        L.m.coins(xr + 2, end - 2, bank + 0.5, 2.0, mode=mode)
        # The leap off the bank's end, as fast as the run is there, and its fall to the meadow.
        L.coin_arc(end - 0.5, 0.6, n=5, y0=bank, first=1.5, speed=speed, mode=mode)
        fall = flight(0.6, speed)[-1][0]
        coin_line(L, (end + fall + 1, bank - 0.6), (R2L1_LANDING[mode] - 2, GROUND + 1.4), n=4,
                  mode=mode)
    L.stream(xr + 4, end, y=GROUND + 2 * TIER, mode="easy")
    L.spikes(200, 201)
    L.spikes(202, 203, mode="hard")
    L.stream(212, 221)
    L.spikes(222, 223)
    L.spikes(224, 225, mode="hard")
    # Hard: the last stream runs on a bank two high, taken by a full jump off the stream before
    # it; a hop falls short of its face and back onto the thorns.
    stream_leap(L, 226, 240, 12, mode="easy")
    L.block(226, 239, GROUND + 2, mode="hard")
    L.stream(226, 239, y=GROUND + 2, mode="hard")
    stream_coins(L, 226, 240, 12, GROUND + 2, "hard")
    for dx in (1.5, 3.5, 5.5, 7.5):                  # the way up, clear of the bank's face
        L.m.coin(217.5 + dx, round(GROUND + 0.45 + height_at(flight(0.6), dx), 2), mode="hard")
    # The end room: in under the cup's shelf, back off the end wall onto it.
    room = switchback(L, R2L1_ROOM, L.width - 1, GROUND, 1)
    wall_jump_coins(L, R2L1_ROOM, L.width - 1, room)
    L.coin_row(R2L1_ROOM + 3, 294, GROUND + 0.5, 2.0)
    L.sugar(197 + apex_dx(0.6), GROUND + 5.4)        # over the thorns: a full jump, not the hop
    L.decorate([(1, xl - 1, GROUND), (R2L1_LANDING["hard"], R2L1_ROOM - 1, GROUND),
                (room[1][1] + 3, room[1][2] - 6, room[1][0])])
    L.save(hard=True, planned=False)


# A switchback: shelves stacked TIER apart between two walls, each open at one end. The character
# turns at a wall, jumps off it into the open end and lands on the shelf above, which sends it
# back over the ground it just ran, now one floor higher and the other way.
TIER = 4
SWITCHBACK_GAP = 6     # open columns between a shelf's end and the wall: room for the wall jump


def switchback(L, xl, xr, y0, floors, left_top=None, gap=SWITCHBACK_GAP, mode="both",
               from_right=False):
    """Shelves 1..floors above the floor y0 between the walls at columns xl and xr (the left one
    from the first shelf up, so the character runs in or out under it; up to `left_top` where
    the top floor is entered over it). Odd shelves are open at the right wall, even ones at the
    left: climbed, each wall jumps into the open end above; run down, each open end drops the
    character to the floor below. `from_right` draws it the other way round, for a run coming
    in leftwards: the right wall is the one run under, odd shelves open at the left. Returns
    each floor's (surface, x0, x1), the floor y0 first."""
    top = L.height
    entry, far = (xr, xl) if from_right else (xl, xr)
    L.m.ground(entry, entry, top=left_top or top, bottom=y0 + TIER - 1, mode=mode)
    if 0 < far < L.width - 1:
        L.m.ground(far, far, top=top, bottom=y0, mode=mode)
    out = [(y0, xl + 1, xr - 1)]
    for k in range(1, floors + 1):
        s = y0 + TIER * k
        x0, x1 = (xl + 1, xr - 1 - gap) if (k % 2 == 1) != from_right else (xl + 1 + gap, xr - 1)
        L.m.ground(x0, x1, top=s, bottom=s - 1, mode=mode)
        out.append((s, x0, x1))
    return out


def wall_jump_coins(L, xl, xr, floors, mode="both", from_right=False):
    """Coins along the jump off each wall of a switchback, from every floor up to the one above."""
    for k, (s, x0, x1) in enumerate(floors[:-1]):
        for dx, dy in ((1.0, 1.5), (2.4, 3.0), (4.0, 4.5)):
            off_right = (k % 2 == 0) != from_right
            L.m.coin(xr - dx if off_right else xl + 1 + dx, s + dy, mode=mode)


def zigzag(L, xl, xr, end, y0=GROUND, floors=2, mode="both"):
    """A switchback of two shelves (or four, or any even number) between the walls at columns xl
    and xr whose top shelf runs on over the right wall as a bank to column `end`, where the run
    drops back to the floor y0: the run goes in under the left wall, turns at the right one,
    jumps back up onto the first shelf, turns at the left wall and jumps up onto the second, and
    so on. Returns the floors as switchback does."""
    top = y0 + floors * TIER
    out = switchback(L, xl, xr, y0, floors, left_top=top + 3, mode=mode)
    L.m.clear(xr, xr, top, L.height, mode=mode)
    L.block(xr, end, top, mode=mode)
    return out


# Saw Hill's hill: a switchback of five shelves between these walls, the cup on the top one.
R2L2_WALLS = (110, 140)
R2L2_ZIGZAG = (28, 52, 54)   # hard: a zig-zag's walls and the end of its bank, on the way there


def r2l2():
    """Saw Hill: saws turning on the spot on the way to the hill, then the hill climbed as a
    switchback, a wall jump at each end, thorns to hop under the low roof of every floor and a
    saw on the top one. In hard mode a zig-zag stands over the high saw on the way to the hill."""
    xl, xr = R2L2_WALLS
    L = Level("W1R2L2", xr + 1, 22, height=32)
    L.meadow(0, xr)
    L.frame(goal_x=xl + 1, goal_y=GROUND + 5 * TIER)
    L.saw(24, GROUND + 0.5)
    hop(L, 24, 0.25, replay=False)
    L.saw(44, GROUND + 2.4)                           # run under: do not jump here
    L.m.coins(41, 47, GROUND + 0.5, 1.5)
    L.saw(62, GROUND + 0.6, 1.2, mode="easy")
    L.saw(70, GROUND + 0.6, 1.2)
    hop(L, 62, 0.2, modes=("easy",), replay=False)
    hop(L, 70, 0.2, replay=False)
    # Hard: the high saw stands in a zig-zag, run under on its floor and passed over off the far
    # wall; the drop off its bank comes down where easy mode's first low saw spins.
    zl, zr, zend = R2L2_ZIGZAG
    shelves = zigzag(L, zl, zr, zend, mode="hard")
    wall_jump_coins(L, zl, zr, shelves, mode="hard")
    L.coin_row(zl + 3, zr - SWITCHBACK_GAP - 3, shelves[1][0] + 0.5, 2.0, mode="hard")
    L.busy.update(range(zl, zend + 1))
    L.block(84, 91, GROUND + 2)                       # a saw on a terrace
    L.coin_arc(79.6, 0.45, n=4)
    L.saw(94, GROUND + 0.6, 1.2)
    L.saw(100, GROUND + 2.6, mode="hard")
    floors = switchback(L, xl, xr, GROUND, 5)
    # Thorns under the roofs: a short hop clears them, a held one bumps the shelf above.
    for y, x in ((GROUND, 124), (floors[1][0], 122), (floors[2][0], 128), (floors[3][0], 118),
                 (floors[4][0], 130)):
        L.spike(x, y)
        L.m.coin(x, y + 1.6)
    L.spike(129, floors[2][0], mode="hard")           # hard: two thorns wide, a longer hop
    L.spike(131, floors[4][0], mode="hard")
    L.saw(124, floors[5][0] + 0.6, 1.2)               # the top floor, open to the sky
    for k, (s, x0, x1) in enumerate(floors[:-1]):     # the coins of the wall jumps
        for dx, dy in ((1.0, 1.5), (2.2, 3.0), (3.6, 4.5)):
            L.m.coin(xr - dx if k % 2 == 0 else xl + 1 + dx, s + dy)
    # Sugar: a ledge over the top floor, reached by a full jump over the saw instead of a hop.
    L.m.ground(114, 117, top=floors[5][0] + TIER, bottom=floors[5][0] + TIER - 1)
    L.sugar(115.5, floors[5][0] + TIER + 0.7)
    L.coin_row(12, 20)
    L.decorate([(1, 83, GROUND), (84, 91, GROUND + 2), (92, xl - 1, GROUND)]
               + [(x0, x1 + 1, s) for s, x0, x1 in floors[1:]])
    L.save(hard=True, planned=False)


def leaf_chain(L, x_tap, feet, steps, hold=0.3):
    """Leaves one after the other over a spike bed: a jump from (x_tap, feet) held `hold` meets
    a leaf where the flight is (dx, down) along, and each leaf's jump, tapped just before it,
    meets the next. `steps` lists (dx, hold) per leaf. Returns where the last jump starts."""
    for dx, next_hold in steps:
        path = flight(hold)
        lx = round(x_tap + dx, 2)
        ly = round(feet + height_at(path, dx) + 0.45, 2)
        L.leaf(lx, ly)
        L.coin_arc(x_tap, hold, n=3, y0=feet, first=1.2)
        x_tap, feet, hold = lx - 0.3, round(feet + height_at(path, dx - 0.3), 2), next_hold
    L.coin_arc(x_tap, hold, n=3, y0=feet, first=1.2)
    return x_tap, feet


# Leaf Ladder's tower, run down from its top floor, and where the ladder ends and the top begins.
R2L3_WALLS = (130, 160)
R2L3_TOP = 119
# Hard: the holes in floors 4 and 3, each left of where the drop from the floor above lands (the
# run meets the far wall first), and thorns on floor 2 where a run that falls through either
# hole leftwards comes down, so a hop left out is a death, not a shortcut.
R2L3_HOLES = {4: (142, 146), 3: (139, 143)}
R2L3_TRAP = (138, 140)
R2L3_PILLAR = 122         # hard: under the top's end, so no leap off the ladder skips the tower


def r2l3():
    """Leaf Ladder: leaves one after the other over spike beds, the first chain climbing to a
    terrace, the second straight up from its end to the top of a tower; the tower is run down
    floor by floor, each open end dropping the character to the floor below and each wall
    turning it back over the floor it has just fallen past, thorns to hop on the way. In hard
    mode the two floors under the top reach both walls and the way down is a hole in each,
    hopped on the way to the far wall and fallen through on the way back, so each is run three
    times; a hole fallen through too early drops the run onto thorns two floors down."""
    xl, xr = R2L3_WALLS
    top = GROUND + 5 * TIER
    L = Level("W1R2L3", xr + 1, 23, height=top + 7)
    L.meadow(0, xr)
    L.frame(goal_x=124)
    leaf_jump(L, 20, 10)                              # one leaf, as in Leaf Leap, over spikes
    L.spikes(20, 29, 1)
    # Two leaves up onto a terrace three high.
    L.pit(48, 65, spikes=True)
    leaf_chain(L, 46, GROUND, [(6.3, 0.3), (6.3, 0.25)])
    L.block(66, 95, GROUND + 3)
    L.coin_row(72, 94, GROUND + 3.5, 2.0)
    L.spike(82, GROUND + 3, mode="hard")
    # Four leaves, each at the top of the jump before it, up to the tower's top.
    L.pit(96, 121, spikes=True)
    x_tap, feet = leaf_chain(L, 94, GROUND + 3, [(5.9, 0.6)] * 3 + [(5.9, 0.3)], hold=0.6)
    L.m.ground(R2L3_TOP, xl - 1, top=top, bottom=top - 1)
    L.sugar(x_tap + 5.9, feet + 5.0)                 # a full hold off the last leaf reaches it
    floors = switchback(L, xl, xr, GROUND, 5, left_top=top)
    for k, (h0, h1) in R2L3_HOLES.items():
        y, x0, x1 = floors[k]
        L.m.clear(x0, x1, y - 1, y)
        L.m.ground(x0, x1, top=y, bottom=y - 1, mode="easy")
        L.m.ground(xl + 1, h0 - 1, top=y, bottom=y - 1, mode="hard")
        L.m.ground(h1 + 1, xr - 1, top=y, bottom=y - 1, mode="hard")
    # The way down: thorns under each low roof, hopped short, two wide in hard mode, where the
    # floors with holes have none: the hole is the hop.
    for k, ((y, x0, x1), x) in enumerate(zip(floors, (145, 140, 148, 142, 146))):
        L.spike(x, y, mode="easy" if k in R2L3_HOLES else "both")
        if k not in R2L3_HOLES:
            L.spike(x + 1, y, mode="hard")
        else:
            L.busy.add(x + 1)    # the decoration keeps its place, clear of the holes
        L.m.coin(x + 0.5, y + 1.6)
    for k, (y, x0, x1) in enumerate(floors[1:], 1):  # coins down each drop
        x = xr - 3.5 if k % 2 else xl + 3.5
        for dy in (1.0, 2.5):
            L.m.coin(x, y + dy)
    L.coin_row(R2L3_TOP + 1, xl + 12, top + 0.5, 2.0)
    L.coin_row(126, xl - 1)
    L.decorate([(1, 95, GROUND), (66, 95, GROUND + 3), (R2L3_TOP, xl + 12, top)]
               + [(x0, x1 + 1, y) for y, x0, x1 in floors[1:-1]])
    L.spikes(*R2L3_TRAP, y=floors[2][0], mode="hard")
    L.m.ground(R2L3_PILLAR, R2L3_PILLAR, top=top - 1, bottom=GROUND, mode="hard")
    L.save(hard=True, planned=False)


# Windy Saws' two chimneys (their inner columns) and its three roads, one above the other.
R2L4_CHIMNEYS = (122, 8)
R2L4_ROADS = (GROUND, GROUND + 11, GROUND + 21)
R2L4_HOLE = (60, 71)      # the gap in the middle road, wider than a jump without the stream


def r2l4():
    """Windy Saws: saws and a booster on the meadow up to a chimney at its end; the climb comes
    out onto a road that runs all the way back over the meadow, with a stream whose speed alone
    carries a jump over a gap in it; a second chimney at the start climbs to a top road and the
    cup. In hard mode the stream is gone: a leaf over the gap is the way across."""
    low, mid, high = R2L4_ROADS
    c1, c2 = R2L4_CHIMNEYS
    L = Level("W1R2L4", c1 + 9, 24, height=high + 8)
    L.meadow(0, c1 + 8)
    L.frame(goal_x=60, goal_y=high)
    L.saw(22, GROUND + 0.5)
    hop(L, 22, 0.25, replay=False)
    L.saw(38, GROUND + 2.4)                           # run under: do not jump here
    L.m.coins(35, 41, GROUND + 0.5, 1.5)
    boosted_leap(L, 60)
    L.saw(92, GROUND + 0.6, 1.2)
    L.saw(100, GROUND + 0.6, 1.2)
    hop(L, 92, 0.2, replay=False)
    hop(L, 100, 0.2, replay=False)
    L.saw(108, GROUND + 0.5, mode="hard")
    hop(L, 108, 0.25, modes=("hard",), replay=False)
    # The first chimney: its left wall hangs three above the meadow (the run goes in under it)
    # and carries the middle road; its right side stands higher than the climb reaches.
    L.m.ground(c1 + 5, c1 + 7, top=L.height, bottom=low)
    L.m.ground(1, c1 - 1, top=mid, bottom=mid - 1)
    L.m.ground(c1 - 1, c1 - 1, top=mid, bottom=low + 3)
    # The second chimney, at the start, from the middle road up to the top road.
    L.m.ground(1, c2 - 1, top=L.height, bottom=mid)
    L.m.ground(c2 + 5, c2 + 5, top=high, bottom=mid + 3)
    L.m.ground(c2 + 5, 66, top=high, bottom=high - 1)
    for base, first in ((low, c1 + 3.4), (mid, c2 + 1.6)):   # a coin at each wall jump
        for i, dy in enumerate((2.5, 6.5, 9.5)):
            L.m.coin(first if i % 2 == 0 else (2 * c1 + 5 if base == low else 2 * c2 + 5) - first,
                     base + dy)
    # The middle road, run leftwards: a saw, the stream into the gap, thorns, a saw to run under.
    L.saw(104, mid + 0.5)
    L.m.coin(104, mid + 3.3)
    L.stream(R2L4_HOLE[1] + 1, 87, y=mid, mode="easy")
    L.m.coins(R2L4_HOLE[1] + 3, 86, mid + 0.5, 2.0, mode="easy")
    L.m.clear(R2L4_HOLE[0], R2L4_HOLE[1], mid - 1, mid)
    x_leaf = R2L4_HOLE[1] + 1.5 - 6.3                # met by a jump off the gap's edge
    L.leaf(x_leaf, round(mid + 0.45 + height_at(flight(0.3), 6.3), 2), mode="hard")
    for i in range(5):
        L.m.coin(R2L4_HOLE[1] - 1.5 - 2.2 * i, round(mid + 1.5 + 3.2 * (1 - ((i - 2) / 2.4) ** 2), 2),
                 mode="easy")
    L.spikes(40, 41, mid)
    L.spike(39, mid, mode="hard")
    L.saw(28, mid + 2.4)
    L.m.coins(25, 31, mid + 0.5, 1.5)
    # The top road, rightwards to the cup: a low saw to hop, and a high one just after it, under
    # the sugar: a full jump takes the sugar and must come down clear of the high saw.
    L.saw(30, high + 0.5)
    L.saw(37, high + 3.6)
    L.sugar(33, high + 4.9)
    L.coin_arc(26.5, 0.15, n=3, y0=high)
    L.spikes(46, 47, high)
    L.coin_row(52, 58, high + 0.5)
    L.decorate([(1, c1 - 2, GROUND), (1, c1 - 1, mid), (c2 + 6, 66, high)])
    L.save(hard=True, planned=False)


# The chimney at the end of the farm: its inner columns, and the ledge it climbs to.
R2L5_CHIMNEY = (242, 246)
R2L5_LEDGE = 25
R2L5_PARAPET = 29   # hard: the top of the parapet on the cliff's edge


def r2l5():
    """Trapdoor Farm: a last run of everything, then a room whose floor opens at a tap and lets
    the character down into the corridor; the corridor ends in a chimney climbed from wall to
    wall, a tap at each wall, up to the cup on the cliff above the farm."""
    L = Level("W1R2L5", 258, 25, height=R2L5_LEDGE + 9)
    L.meadow(0, 257)
    L.frame(goal_x=226, goal_y=R2L5_LEDGE)
    L.spikes(22, 23)
    hop(L, 23, 0.25, replay=False)
    leaf_jump(L, 40, 10)
    L.spikes(40, 49, 1)
    L.saw(68, GROUND + 0.5)
    hop(L, 68, 0.25, replay=False)
    boosted_leap(L, 92)
    L.saw(122, GROUND + 0.6, 1.2)
    L.saw(130, GROUND + 0.6, 1.2)
    hop(L, 122, 0.2, replay=False)
    hop(L, 130, 0.2, replay=False)
    stream_leap(L, 142, 154, 10)
    # Up onto the terrace; at its end a room floored with trapdoors, closed to the right.
    TERRACE = GROUND + 3
    L.block(176, 205, TERRACE)
    L.coin_arc(171, 0.6, n=4, first=1.2)
    L.coin_row(182, 204, TERRACE + 0.5, 2.0)
    L.spike(192, TERRACE, mode="hard")
    hop(L, 192.5, 0.2, modes=("hard",), y0=TERRACE, replay=False)
    L.pit(206, 256, floor=1)                          # the corridor under the room and beyond
    L.m.trapdoor(206, 218, GROUND)
    # The corridor's roof is the cliff; the chimney's far side stands higher than any jump from
    # its walls, so the climb only comes out over the cliff's edge.
    c0, c1 = R2L5_CHIMNEY
    L.m.ground(219, c0 - 1, top=R2L5_LEDGE, bottom=GROUND + 1)
    L.m.ground(c1 + 1, 256, top=R2L5_LEDGE + 6, bottom=1)
    # Hard: a parapet on the cliff's edge sends the climb two walls higher before it comes out
    # over the edge, and the far side rises to the top of the map so that no jump clears it.
    L.m.ground(c0 - 1, c0 - 1, top=R2L5_PARAPET, bottom=R2L5_LEDGE, mode="hard")
    L.m.ground(c1 + 1, 256, top=L.height, bottom=R2L5_LEDGE + 6, mode="hard")
    for i, y in enumerate(range(R2L5_LEDGE + 2, R2L5_PARAPET + 1, 4)):
        L.m.coin(c1 - 0.6 if i % 2 else c0 + 0.6, y + 0.5, mode="hard")
    L.busy.update(range(219, 257))
    L.m.coins(208, 217, GROUND + 1.5, 1.5)
    L.m.coins(222, 238, 1.5, 2.0)
    for i, y in enumerate(range(6, R2L5_LEDGE, 4)):  # the zig-zag up, a coin at each wall
        L.m.coin(c0 + 0.6 if i % 2 else c1 - 0.6, y + 0.5)
    L.coin_row(229, 239, R2L5_LEDGE + 0.5, 2.0)
    L.spike(228, 1, mode="hard")
    L.spike(238, 1, mode="hard")
    L.sugar(210.5, TERRACE + 4.9)                     # a full jump off the terrace's end
    L.decorate([(1, 175, GROUND), (176, 205, TERRACE), (220, 232, R2L5_LEDGE)])
    L.save(hard=True, planned=False)


# Where each jump of the later levels starts (column:hold, see plan_taps.py), per mode.
# Tailwind: up the zig-zag a tap just after each turn, then a full jump off the bank's end.
_R1L5 = "18.66:0.2 34.1:0.6 69:0.25 84.1:0.6 118:0.25"
_R1L5_UP = "<133.4:0.6 111.6:0.6"
_R1L5_END = "147:0.6 206.18:0.3 <268.4:0.6"
# Meadow Stream: a hop on the zig-zag's stream, a tap just after each of its turns, the leap off
# the bank's stream, and back off the end wall onto the cup's shelf.
_R2L1 = "12.66:0.2 41.5:0.6 66.5:0.25 102:0.6 138:0.05"
_R2L1_UP = "<149.4:0.6 127.6:0.6"
_R2L1_LEAP = "167.5:0.6"
_R2L3 = "18:0.3 24:0.3 46:0.3 52:0.3 58:0.25"
_R2L3_LADDER = "94:0.6 99.6:0.6 105.2:0.6 110.8:0.6 116.4:0.3"
# Windy Saws: up each chimney one tap a wall, each pressed just after the turn at the wall
# before (the first one before the far wall); the middle road runs leftwards.
_R2L4 = "18:0.25 54.1:0.6 88.16:0.2 96.16:0.2"
_R2L4_UP = "125.5:0.3 <125:0.3 123:0.3 <125:0.3 <107.84:0.2"
_R2L4_TOP = "<9.5:0.3 10:0.3 <12:0.3 10:0.3 26.5:0.15 42.5:0.25"
_R2L5 = "19:0.25 38:0.3 44:0.3 64:0.25 86.1:0.6 118.16:0.2 126.16:0.2 151.5:0.6 171:0.6"


def _r2l3(wide):
    """The way down the tower, top floor first: one short hop a floor, over thorns one wide; in
    hard mode over the two holes on the way back from the far wall ('@Y': the floor below Y, as
    the floor above was run the same way just before), then floor 2's thorns both ways and the
    thorns at its open end, and thorns two wide below."""
    if not wide:
        return "<149.04:0.05 138.96:0.05 <151.04:0.05 136.96:0.05 <148.04:0.05"
    return ("<147.04@21:0.05 <144.04@17:0.05 145.46@13:0.05 <151.54@13:0.05 <142.04@13:0.05"
            " 137.46:0.05 <148.54:0.05")


# Up the chimney: a jump as the character reaches its far wall, then each tap pressed on the way
# across waits (buffered) for the next wall, where it jumps off.
_R2L5_CLIMB = "245.5:0.3 <245:0.3 243:0.3 <245:0.3 243:0.3 <245:0.3 243:0.3 <245:0.3"
# Saw Hill: a wall jump at each end of the switchback ('<139.4' just after the turn at the right
# wall), a short hop over each floor's thorns (two of them wider in hard mode).


def _r2l2(hop2, hop4, way_in="58.16:0.2"):
    return (f"20:0.25 {way_in} 66.16:0.2 79.6:0.45 89:0.2 121:0.05 <139.4:0.6 <125.04:0.05"
            f" 111.6:0.6 {hop2}:0.05 <139.4:0.6 <121.04:0.05 111.6:0.6 {hop4}:0.05 <139.4:0.6"
            " <127.84:0.2")


# Thorn Garden: hops over the meadow's thorns, then a jump off each wall of the switchback.
_R1L4 = "20.66:0.2 37:0.25 56:0.25 74.18:0.3"
PLANS = {
    # Turn Around: after the wall, a hop back over each mound and dip, then a tap just after each
    # turn in the room at the start.
    "W1R1L2": {mode: "<131.5:0.25 <109:0.25 <87.5:0.25 <65:0.25 <39:0.25 1.6:0.6 <29.4:0.6"
               for mode in ("easy", "hard")},
    "W1R1L3": {"easy": "115:0.25 <133.4:0.6 107.6:0.6 168:0.3 174:0.3 187:0.25"
                       " <228.4:0.6"},
    "W1R1L4": {"easy": f"{_R1L4} 94.18:0.3 111.18:0.3 <165.4:0.6 131.6:0.6 <165.4:0.6"
                       " <150.5:0.25",
               "hard": f"{_R1L4} <111.4:0.6 89.6:0.6 113.66:0.2 <165.4:0.6 <151.04:0.05 131.6:0.6"
                       " <165.4:0.6 <150.3:0.3"},
    "W1R1L5": {"easy": f"{_R1L5} {_R1L5_UP} {_R1L5_END}",
               "hard": f"{_R1L5} {_R1L5_UP} {_R1L5_UP} {_R1L5_END}"},
    "W1R2L1": {"easy": f"{_R2L1} {_R2L1_UP} {_R2L1_LEAP} 197:0.25 218:0.2 238.5:0.6 <298.4:0.6",
               "hard": f"{_R2L1} {_R2L1_UP} {_R2L1_UP} {_R2L1_LEAP} 196.5:0.45 217.5:0.6 238.5:0.6"
                       " <298.4:0.6"},
    "W1R2L2": {"easy": _r2l2(125, 127), "hard": _r2l2(125.5, 127.5, "<51.4:0.6 29.6:0.6")},
    "W1R2L3": {"easy": f"{_R2L3} {_R2L3_LADDER} {_r2l3(False)}",
               "hard": f"{_R2L3} 78.66:0.2 {_R2L3_LADDER} {_r2l3(True)}"},
    "W1R2L4": {"easy": f"{_R2L4} {_R2L4_UP} <73:0.6 <44.5:0.25 {_R2L4_TOP}",
               "hard": f"{_R2L4} 104:0.25 {_R2L4_UP} <72.5:0.3 <66.5:0.6 <44.3:0.3 {_R2L4_TOP}"},
    "W1R2L5": {"easy": f"{_R2L5} 213:0.05 {_R2L5_CLIMB}",
               "hard": f"{_R2L5} 188.66:0.2 213:0.05 226:0.02 236:0.02 {_R2L5_CLIMB}"
                       " 243:0.3 <245:0.3"},
}

# Taps the script times itself, kept before a level's planned ones (plan_taps.py --keep).
KEPT_TAPS = {}

LEVELS = [r1l1, r1l2, r1l3, r1l4, r1l5, r2l1, r2l2, r2l3, r2l4, r2l5]


def main():
    for level in LEVELS:
        level()
    if "--plan" in sys.argv:       # times the later levels' replays again (needs the game built)
        for key, modes in PLANS.items():
            for mode, plan in modes.items():
                plan_level(key, mode, plan, KEPT_TAPS.get(key, {}).get(mode))


def plan_level(key, mode, plan, kept=None):
    command = [sys.executable, os.path.join(os.path.dirname(__file__), "plan_taps.py"), key, mode]
    command += plan.split()
    game = os.path.join(ROOT, "build", "test", "pebbletreks")
    if not os.path.exists(os.path.join(ROOT, "build", "pebbletreks")) and os.path.exists(game):
        command += ["--game", game]
    with tempfile.TemporaryDirectory(prefix="pt-world1-") as folder:
        if kept:
            path = os.path.join(folder, "kept.json")
            with open(path, "w") as f:
                json.dump({"version": 1, "level": key, "mode": mode, "taps": kept}, f)
            command += ["--keep", path]
        subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
