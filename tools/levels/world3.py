#!/usr/bin/env python3
"""World 3, "Peaks": ten levels in two regions of five, written as code.

    python3 tools/levels/world3.py            # rewrites assets/levels/w3/r*l*.tmj
    python3 tools/levels/world3.py --hints    # prints the intended route of every level

Each level is a run of course pieces laid from left to right by a Course. Every piece that
needs a tap records where the character should leave the ground and how long the finger stays
down (the route hints); the replays in assets/levels/w3/replays were found from those hints.
Another base's own replay (KEY.MODE.BASE.json) puts each of the first base's jumps where the
first base took off, timed by that base's own run, and moves the few that then fail to a
nearby place or hold. The ice base runs on from a landing with the speed of its fall, so where
a jump follows a landing the pieces leave it a few cells to settle (a longer step, wider
trapdoors, a longer run before the next jump).
The numbers behind the pieces come from the character's jump: a tap held h seconds from flat
ground rises about 1.9 (h = 0), 2.8 (0.2), 3.8 (0.4), 4.4 (0.6) units and comes down 5.4, 7,
8.8, 10.4 units further on at the run speed of 8 units a second.

Ground stays low (surface 2) and a tall piece never lets a long jump start higher than surface 7;
a level that climbs (up a chimney at its end) is drawn as tall as the climb.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tiled_map import LevelMap, centered, decoration, object_property, polygon  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("W3_OUT", os.path.join(HERE, "..", "..", "assets", "levels", "w3"))
HEIGHT = 14
BASE = 2  # the usual surface height

# Jump shape from flat ground for a few hold times: (hold, apex height, apex distance, landing
# distance), heights of the body's centre above its standing height.
ARCS = [(0.02, 1.86, 2.72, 5.44), (0.1, 2.27, 3.04, 6.08), (0.2, 2.84, 3.68, 7.04),
        (0.3, 3.33, 4.16, 8.0), (0.4, 3.77, 4.64, 8.8), (0.5, 4.14, 5.28, 9.76),
        (0.6, 4.44, 5.76, 10.4), (0.8, 4.85, 6.88, 11.84)]
STAND = 0.455  # the body's centre above the surface it stands on

DECOR = ["art/elements/decor/w3/pine_0.svg", "art/elements/decor/w3/snow_rock_0.svg", "art/elements/decor/w3/pine_1.svg",
         "art/elements/decor/w3/icicle_0.svg", "art/elements/decor/w3/snow_rock_1.svg", "art/elements/decor/w3/icicle_1.svg"]
DECOR_SIZE = {"pine_0": 2, "pine_1": 2}


def arc(hold):
    for h, apex, apex_dx, land_dx in ARCS:
        if h >= hold - 1e-6:
            return apex, apex_dx, land_dx
    return ARCS[-1][1:]


class Course:
    """Lays a level from left to right. `x` is the next free column, `top` the surface there."""

    def __init__(self, width, top=BASE, start_run=8, height=HEIGHT):
        self.m = LevelMap(world=3, width=width, height=height)
        self.height = height
        self.width = width
        self.top = top
        self.hints = []
        self.decor_turn = 0
        self.sugar_placed = False
        self.m.wall(0, 0, 0, height)
        self.x = 1
        self.m.spawn(3, top)
        self.run(start_run, decor=False)

    # ---- bookkeeping
    def tap(self, x, hold=0.02, direction=1, mode="both", grounded=False):
        hint = {"x": round(x, 3), "hold": hold, "dir": direction}
        if mode != "both":
            hint["mode"] = mode
        if grounded:
            hint["grounded"] = True
        self.hints.append(hint)

    def arc_coins(self, x0, y0, hold, count=3, mode="both", speed=8.0):
        """Coins along the jump that leaves (x0, surface y0) with the finger held `hold`."""
        apex, apex_dx, land_dx = arc(hold)
        scale = speed / 8.0
        for i in range(1, count + 1):
            dx = land_dx * scale * i / (count + 1)
            # A parabola through take-off, apex and landing is near enough for hints.
            u = dx / (apex_dx * scale)
            dy = apex * (1 - (u - 1) ** 2) if u <= 1 else apex * (1 - ((dx - apex_dx * scale) /
                                                                        ((land_dx - apex_dx) * scale)) ** 2)
            self.m.coin(x0 + dx, y0 + STAND + max(dy, 0.3), mode=mode)

    def sugar(self, x, y):
        if not self.sugar_placed:
            self.m.obj("Sugar", x - 0.25, y - 0.25, 0.5, 0.5)
            self.sugar_placed = True

    def decor(self, x, top):
        name = DECOR[self.decor_turn % len(DECOR)]
        self.decor_turn += 1
        size = DECOR_SIZE.get(name.split("/")[-1][:-4], 1)
        decoration(self.m, x, top, name, size, size)

    # ---- pieces
    def run(self, n, decor=True, coins=True, mode="both"):
        self.m.ground(self.x, self.x + n - 1, self.top, mode=mode)
        if coins and n >= 4:
            self.m.coins(self.x + 1.5, self.x + n - 1.5, self.top + 0.6, step=2.0)
        if decor and n >= 5:
            self.decor(self.x + n // 2 - 1, self.top)
        self.x += n

    def spikes(self, n, hard_extra=0):
        """A bed of n spiked cells (one more in hard mode) to hop over."""
        x0 = self.x
        total = n + hard_extra
        self.m.ground(x0, x0 + total - 1, self.top)
        self._spike_row(x0, x0 + n - 1, self.top)
        if hard_extra:
            self._spike_row(x0 + n, x0 + total - 1, self.top, mode="hard")
        for mode, width in (("easy", n), ("hard", total)) if hard_extra else (("both", n),):
            hold = 0.02 if width <= 1 else 0.1 if width <= 2 else 0.2 if width <= 3 else 0.3
            take_off = x0 - 1.8 - 0.2 * max(width - 1, 0)
            self.tap(take_off, hold, mode=mode)
            self.arc_coins(take_off, self.top, hold, mode=mode)
        self.x += total
        self.run(3, decor=False, coins=False)

    def _spike_row(self, x0, x1, top, mode="both", rotation=0):
        count = max(1, round((x1 + 1 - x0) / 0.64))
        step = (x1 + 1 - x0) / count
        for i in range(count):
            cx = x0 + step * (i + 0.5)
            if rotation == 180:
                centered(self.m, "Spike", cx, top - 0.22, 1, 0.5, rotation=180, mode=mode)
            else:
                centered(self.m, "Spike", cx, top + 0.22, 1, 0.5, mode=mode)

    def gap(self, n, hard_extra=0, after=4):
        """A crevasse n cells wide (wider in hard mode): jump at its edge."""
        edge = self.x
        for mode, width in (("easy", n), ("hard", n + hard_extra)) if hard_extra else (("both", n),):
            hold = 0.02 if width <= 3 else 0.1 if width <= 4 else 0.2 if width <= 5 else \
                0.3 if width <= 6 else 0.4 if width <= 7 else 0.6
            self.tap(edge - 0.5, hold, mode=mode)
            self.arc_coins(edge - 0.5, self.top, hold, mode=mode)
        if hard_extra:
            # Easy mode keeps a ledge where hard mode has none.
            self.m.ground(edge + n, edge + n + hard_extra - 1, self.top, mode="easy")
        self.x += n + hard_extra
        self.run(after, decor=False, coins=False)

    def up(self, h, after=5):
        """A step h cells up, jumped onto."""
        hold = {1: 0.15, 2: 0.35, 3: 0.7}[h]
        take_off = self.x - {1: 2.2, 2: 3.0, 3: 4.4}[h]
        self.tap(take_off, hold)
        self.m.coin(take_off + 2.0, self.top + h + 0.2)
        self.top += h
        self.run(after)

    def down(self, h, after=5):
        self.top -= h
        self.run(after)

    def saw_low(self, rotation_speed=360, hard_speed=None):
        """A blade sitting on the ground: hop it like two spikes."""
        cx = self.x + 2
        self.m.ground(self.x, self.x + 4, self.top)
        props = {"rotationSpeed": float(rotation_speed)}
        centered(self.m, "Saw", cx, self.top + 0.5, 1, 1, props=props)
        take_off = cx - 3.0
        self.tap(take_off, 0.2)
        self.arc_coins(take_off, self.top, 0.2)
        self.x += 5
        self.run(2, decor=False, coins=False)

    def duck(self, n=3):
        """Spikes under a hanging blade: only a short hop fits between them."""
        x0 = self.x
        self.m.ground(x0, x0 + n + 4, self.top)
        self._spike_row(x0 + 2, x0 + 1 + n, self.top)
        centered(self.m, "Saw", x0 + 2 + n / 2, self.top + 3.55, 1, 1,
                 props={"rotationSpeed": -270.0})
        take_off = x0 + 2 - 1.8 - 0.2 * (n - 1)
        hold = 0.02 if n <= 1 else 0.1 if n <= 2 else 0.2
        self.tap(take_off, hold)
        self.arc_coins(take_off, self.top, hold)
        self.x += n + 5
        self.run(2, decor=False, coins=False)

    def leaf_chain(self, leaves=2, spacing=5.8):
        """A wide crevasse crossed on jump leaves floating in the air: a jump from the edge
        reaches the first, a short hop from each leaf the next."""
        edge = self.x
        height = self.top + 2.0
        width = int(round(spacing * leaves + 3))
        self.tap(edge - 0.5, 0.1)
        self.m.coin(edge + 1.5, self.top + 2.6)
        for i in range(leaves):
            lx = edge + 3.0 + spacing * i
            centered(self.m, "JumpLeaf", lx, height, 1, 1)
            self.tap(lx, 0.05)
            self.m.coin(lx + 2.5, height + 1.9)
        self.x += width
        self.run(4, decor=False, coins=False)

    def booster_gap(self, n=13):
        """A booster at the edge of a crevasse too wide for a plain jump."""
        edge = self.x
        self.m.ground(edge - 3, edge - 1, self.top)
        centered(self.m, "Booster", edge - 1.5, self.top + 0.5, 1, 1)
        self.tap(edge - 0.6, 0.3)
        self.arc_coins(edge - 0.5, self.top, 0.3, count=4, speed=18)
        self.x += n
        self.run(5, decor=False, coins=False)

    def stream(self, n=26, spikes_at=(4, 15)):
        """A continuous booster lane: the character runs fast over it and hops spiked cells."""
        x0 = self.x
        self.m.ground(x0, x0 + n - 1, self.top)
        self.m.obj("ContinuousBooster", x0, self.top, n, 1.5)
        for s in spikes_at:
            self._spike_row(x0 + s, x0 + s, self.top)
            self.tap(x0 + s - 3.4, 0.02)
            self.m.coin(x0 + s + 0.5, self.top + 2.2)
        self.x += n
        self.run(4, decor=False, coins=False)

    def rainbow(self, n=18):
        """A crevasse bridged by rainbow mass: entered near the top of a short hop, the character
        drifts across it on its way."""
        edge = self.x
        self.m.obj("RainbowMass", edge + 1, self.top + 1.2, n - 2, 4)
        self.tap(edge - 1.0, 0.02)
        self.m.coins(edge + 3, edge + n - 3, self.top + 2.3, step=2.0)
        # Spikes at the crevasse's far lip punish a sinking drift.
        self.x += n
        self.run(5, decor=False, coins=False)

    def trapdoor_drop(self, walk=3, doors=5):
        """A raised walk whose middle is trapdoors over a low passage: the upper walk goes on
        into spikes, so a tap on the trapdoors is the way on. A longer `walk` before the
        trapdoors lets a high climb land before them, so the climb and the trapdoor tap need
        not be timed together; more `doors` leave a fast run (the ice base after a landing)
        room to land on them from a jump along the walk."""
        low = self.top
        self.up(3, after=walk)
        x0 = self.x
        self.m.ground(x0, x0 + 14, low)
        self.m.trapdoor(x0, x0 + doors - 1, low + 2)
        self.tap(x0 + 1.6, 0.05, grounded=True)
        self.m.coin(x0 + 2.5, low + 0.6)
        self.m.platform(x0 + doors, x0 + 11, low + 2)
        self._spike_row(x0 + doors, x0 + 11, low + 3)
        self.m.coins(x0 + 5, x0 + 13, low + 0.6, step=2)
        self.top = low
        self.x += 15
        self.run(4, decor=False, coins=False)

    def icicle_roof(self, x0, x1):
        """A rock roof high over the route with stalactites hanging from it."""
        self.m.wall(x0, x1, HEIGHT - 2, HEIGHT)
        for x in range(x0, x1 + 1, 2):
            centered(self.m, "Stalactite", x + 0.5, HEIGHT - 2.64, 0.64, 1.28)

    def catapult(self, wall_height=6, rotation=30, wall_gap=5):
        """A bomb catapult in front of a cliff wall: it throws the character over. The throw
        clears a wall of 6 only with some run-up room: wall_gap 6 leaves a cell more."""
        x0 = self.x
        self.m.ground(x0, x0 + 3, self.top)
        centered(self.m, "BombCatapult", x0 + 2, self.top + 0.4, 1, 1, rotation=rotation)
        wall_x = x0 + wall_gap
        self.m.wall(wall_x, wall_x + 1, self.top, self.top + wall_height)
        self.m.ground(x0 + 4, wall_x - 1, self.top)
        self.m.coin(x0 + 4.5, self.top + 5)
        self.m.coin(x0 + 7.5, self.top + 7.5)
        self.m.coin(x0 + 10.5, self.top + 6)
        self.x = wall_x + 2
        self.run(10, decor=False, coins=False)

    def saw_gap(self, n=6, speed=3.0, hard_speed=None, span=4.0):
        """A crevasse with a blade travelling up and down its middle on its own polyline."""
        edge = self.x
        hold = 0.3 if n <= 6 else 0.4
        self.tap(edge - 0.5, hold)
        self.arc_coins(edge - 0.5, self.top, hold)
        props = {"speed": speed, "pingPong": True, "rotationSpeed": 400.0}
        cx = edge + n / 2
        if hard_speed:
            self.m.obj("Saw", cx, self.top - 1.0, props=props, mode="easy",
                       polyline=[(0, 0), (0, span)])
            props_hard = dict(props, speed=hard_speed)
            self.m.obj("Saw", cx, self.top - 1.0, props=props_hard, mode="hard",
                       polyline=[(0, 0), (0, span)])
        else:
            self.m.obj("Saw", cx, self.top - 1.0, props=props, polyline=[(0, 0), (0, span)])
        self.x += n
        self.run(4, decor=False, coins=False)

    def saw_wheel(self, radius=2.5, speed=4.0, hard_speed=None):
        """Flat ground with a blade circling a named SawPath above it: timed hops."""
        x0 = self.x
        self.m.ground(x0, x0 + 9, self.top)
        cx, cy = x0 + 5, self.top + 0.6 + radius
        pts = [(radius * math.cos(a * math.pi / 4), radius * math.sin(a * math.pi / 4))
               for a in range(8)]
        path = polygon(self.m, "SawPath", cx, cy, pts, name="wheel")
        for mode, spd in (("easy", speed), ("hard", hard_speed)) if hard_speed else (("both", speed),):
            saw = self.m.obj("Saw", cx + radius - 0.5, cy - 0.5, 1, 1,
                             {"speed": spd, "rotationSpeed": 500.0}, mode=mode)
            object_property(self.m, saw, "path", path, mode=mode)
        # Liana hanging near the wheel for looks.
        self.m.obj("Liana", x0 + 9, self.top + 4.5, 0.4, 3)
        self.tap(x0 + 2.5, 0.02)
        self.m.coins(x0 + 2, x0 + 8, self.top + 0.6, step=2)
        self.x += 10
        self.run(3, decor=False, coins=False)

    def switchback(self):
        """A dead end: turn at the wall, hop up to a ledge going left, turn at the next wall and
        jump up to the walk over the first wall's top."""
        c = self.x + 14
        t = self.top
        self.m.ground(self.x, c - 1, t)
        self.m.wall(c, c, t, t + 5)
        self.m.platform(c - 12, c - 5, t + 1)
        self.m.wall(c - 13, c - 13, t + 2, t + 9)
        self.m.platform(c - 9, c - 1, t + 4)
        self.m.obj("Liana", c - 3, t + 1.0, 0.4, 3)
        self.tap(c - 0.7, 0.4, direction=-1)
        self.m.coin(c - 3, t + 3.2)
        self.m.coins(c - 11, c - 7, t + 2.6, step=2)
        self.tap(c - 12.3, 0.45, direction=1)
        self.m.coin(c - 10, t + 5.2)
        self.m.coins(c - 6, c - 2, t + 5.6, step=2)
        self.top = t + 5
        self.x = c + 1
        self.m.ground(c, c, t + 5)
        self.run(6, decor=False)
        self.down(5, after=6)

    def turn_back(self, mode="both"):
        """A dead end read from the walls: the run turns at a wall, hops left onto a low shelf
        over the floor it has just crossed, turns at the back wall and jumps right up to a
        high shelf that leads over the first wall's top. Both hops clear the shelf above them
        (the high one starts right of the first hop's head and of the second hop's side), so
        no base meets a wall in the air. In `mode` only; the other mode runs on flat ground."""
        c = self.x + 14
        t = self.top
        other = {"easy": "hard", "hard": "easy"}.get(mode)
        self.m.ground(self.x, c - 1, t)
        self.m.wall(c, c, t, t + 5, mode=mode)
        self.m.platform(c - 12, c - 5, t + 1, mode=mode)
        self.m.wall(c - 13, c - 13, t + 2, t + 9, mode=mode)
        self.m.platform(c - 7, c - 1, t + 4, mode=mode)
        self.tap(c - 0.7, 0.12, direction=-1, mode=mode)
        self.m.coin(c - 3, t + 2.6, mode=mode)
        self.m.coins(c - 11, c - 7, t + 2.6, step=2, mode=mode)
        self.tap(c - 12.3, 0.45, direction=1, mode=mode)
        self.m.coin(c - 9.5, t + 5.8, mode=mode)
        self.m.coins(c - 6, c - 2, t + 5.6, step=2, mode=mode)
        # The floor runs on under the high ground in every mode, so a mode's own ground shows
        # no seam at the foot of its sides.
        self.m.ground(c, c + 6, t)
        self.m.ground(c, c + 6, t + 5, mode=mode)
        self.m.coins(c + 1.5, c + 4.5, t + 5.6, step=2, mode=mode)
        name = DECOR[self.decor_turn % len(DECOR)]
        self.decor_turn += 1
        size = DECOR_SIZE.get(name.split("/")[-1][:-4], 1)
        decoration(self.m, c + 2, t + 5, name, size, size, mode=mode)
        if other:
            self.m.coins(c - 11, c + 5, t + 0.6, step=2, mode=other)
        self.x = c + 7
        self.run(6, decor=False)

    def finish(self, name):
        """Last stretch, goal cup and closing wall; writes the map and returns its hints."""
        self.run(6)
        self.m.goal(self.x, self.top)
        self.run(5, decor=False, coins=False)
        self.m.wall(self.x, self.width - 1, 0, HEIGHT)
        self.m.ground(self.x, self.width - 1, self.top)
        if not self.sugar_placed:
            raise ValueError(name + " has no sugar")
        return self

    def finish_up_a_chimney(self, name, ledge):
        """The cup on a cliff top at height `ledge`: the course runs on under the cliff into a
        chimney five wide, climbed by a tap at each wall (a jump off the far wall as the
        character meets it, then each tap pressed on the way across waits for the next wall),
        and comes out over the cliff's edge running back to the cup. The chimney's far side
        stands higher than any jump from its walls."""
        cliff = self.x
        self.run(14, decor=False)
        c0 = self.x
        self.m.ground(c0, c0 + 4, self.top)
        self.m.ground(cliff, c0 - 1, ledge, bottom=self.top + 3)
        self.m.ground(c0 + 5, self.width - 1, ledge + 6)
        for i, y in enumerate(range(int(self.top) + 5, ledge, 4)):
            self.m.coin(c0 + 0.6 if i % 2 else c0 + 4.4, y + 0.5)
        self.m.goal(cliff + 3, ledge)
        self.m.coins(cliff + 6, c0 - 2, ledge + 0.6, step=2.0)
        self.decor(cliff + 7, ledge)
        if not self.sugar_placed:
            raise ValueError(name + " has no sugar")
        return self

    def sugar_over_last_jump(self, lift=1.6):
        """The sugar sits above the last recorded jump, reachable with a longer hold."""
        h = [h for h in self.hints if h.get("mode", "both") != "hard"][-1]
        apex, apex_dx, _ = arc(h["hold"])
        self.sugar(h["x"] + apex_dx * h["dir"], self.top + STAND + apex + lift)


# ---- the levels

# The cliff top the first peak's chimney climbs to. The replay's climb was planned after the
# solver's taps for the rest: plan_taps.py W3R1L1 easy 191.5:0.3 '<191:0.3' 189:0.3 '<191:0.3'
# 189:0.3 '<191:0.3' 189:0.3 '<191:0.3' --keep (the replay before the chimney).
R1L1_LEDGE = 24
# The later peaks end on the same summit height, climbed the same way.
CHIMNEY_LEDGE = R1L1_LEDGE


def r1l1():
    c = Course(230, height=R1L1_LEDGE + 9)
    c.run(10)
    c.spikes(1)
    c.run(8)
    c.spikes(2)
    c.run(6)
    c.gap(3)
    c.run(8)
    c.saw_low()
    c.run(6)
    c.up(1)
    c.spikes(1)
    c.sugar_over_last_jump()
    c.down(1, after=8)
    c.gap(4)
    c.run(6)
    c.leaf_chain(1)
    c.run(8)
    c.spikes(3)
    c.run(6)
    c.booster_gap(12)
    c.run(8)
    c.gap(5)
    c.run(6)
    return c.finish_up_a_chimney("r1l1", R1L1_LEDGE)


def r1l2():
    c = Course(300, height=CHIMNEY_LEDGE + 9)
    c.run(8)
    c.duck(2)
    c.run(6)
    c.gap(5)
    c.saw_low(rotation_speed=500)
    c.run(4)
    c.up(2, after=8)
    c.spikes(2)
    c.down(2, after=6)
    c.duck(3)
    c.sugar_over_last_jump(1.2)
    c.run(5)
    c.saw_wheel(hard_speed=5.5)
    c.run(5)
    c.leaf_chain(2)
    c.run(6)
    # Hard mode walls off the run after the leaves: the way on is back over it and up the
    # shelves, and the drop off the high shelf settles before the crevasse.
    c.turn_back(mode="hard")
    c.run(6)
    c.gap(6)
    c.spikes(3)
    c.run(6)
    c.stream(26)
    c.run(6)
    c.gap(4)
    return c.finish_up_a_chimney("r1l2", CHIMNEY_LEDGE)


def r1l3():
    c = Course(300, height=CHIMNEY_LEDGE + 9)
    c.run(8)
    c.spikes(2, hard_extra=1)
    c.run(5)
    # Longer walks let the climbs land and settle before the trapdoors, and more doors leave
    # the tap on them room either way.
    c.trapdoor_drop(walk=6, doors=7)
    c.run(5)
    c.saw_gap(6, speed=3.0, hard_speed=4.5)
    # Room for a fast landing to settle before the duck's narrow hop.
    c.run(10)
    c.duck(3)
    c.run(5)
    c.gap(5, hard_extra=1)
    c.run(4)
    c.up(2, after=8)
    c.saw_low()
    c.down(2, after=8)
    c.trapdoor_drop(walk=6, doors=7)
    c.sugar_over_last_jump(1.5)
    c.run(6)
    # Hard mode walls off the way to the leaves: it is reached back over the run, from shelves.
    c.turn_back(mode="hard")
    # The drop off the high shelf lands the ice base fast: room to settle before the leaves.
    c.run(6)
    c.leaf_chain(2)
    c.run(5)
    c.spikes(3)
    c.run(6)
    c.booster_gap(13)
    c.run(4)
    c.gap(6)
    return c.finish_up_a_chimney("r1l3", CHIMNEY_LEDGE)


def r1l4():
    c = Course(330)
    c.run(8)
    c.rainbow(16)
    c.run(6)
    c.spikes(2)
    c.saw_gap(6, speed=3.5)
    c.run(5)
    c.turn_back()
    c.stream(26, spikes_at=(4, 15))
    # The stream's speed settles before the duck's narrow hop.
    c.run(10)
    c.icicle_roof(c.x - 4, c.x + 10)
    c.duck(3)
    c.up(1)
    c.gap(5)
    c.down(1)
    c.rainbow(20)
    c.sugar(c.x - 10, BASE + 6.0)
    c.run(5)
    c.turn_back()
    c.saw_wheel(speed=5.0)
    c.run(4)
    c.leaf_chain(2)
    c.run(5)
    c.gap(6)
    c.spikes(3)
    c.run(4)
    # The booster's push has partly worn off by the crevasse's edge: twelve cells are a fair reach.
    c.booster_gap(12)
    return c.finish("r1l4")


def r1l5():
    c = Course(380, height=CHIMNEY_LEDGE + 9)
    c.run(8)
    c.catapult(wall_height=6)
    c.spikes(2, hard_extra=1)
    c.run(5)
    c.up(2)
    c.spikes(2)
    c.down(2)
    c.run(4)
    c.saw_gap(6, speed=3.0, hard_speed=5.0)
    # The jump up to the trapdoor walk wants a settled run after the blade's crevasse.
    c.run(8)
    c.trapdoor_drop()
    c.run(4)
    c.rainbow(18)
    c.icicle_roof(c.x, c.x + 14)
    c.saw_wheel(speed=4.5, hard_speed=6.0)
    c.run(4)
    c.gap(5, hard_extra=2)
    c.sugar_over_last_jump(1.4)
    c.run(4)
    # Hard mode walls off the run to the second catapult: the way on is back over the ground
    # just crossed and up the shelves.
    c.turn_back(mode="hard")
    c.catapult(wall_height=6, wall_gap=6)
    c.leaf_chain(2)
    c.run(4)
    c.stream(26, spikes_at=(4, 15))
    c.run(4)
    c.booster_gap(14)
    return c.finish_up_a_chimney("r1l5", CHIMNEY_LEDGE)


def r2l1():
    c = Course(340, height=CHIMNEY_LEDGE + 9)
    c.run(8)
    c.booster_gap(13)
    c.run(10)
    c.spikes(3)
    c.saw_gap(7, speed=4.0)
    c.run(4)
    c.leaf_chain(3)
    c.run(4)
    c.duck(3)
    c.up(2, after=8)
    c.gap(6)
    c.down(2)
    c.catapult(wall_height=6)
    c.stream(26, spikes_at=(4, 15))
    c.run(4)
    c.sugar_over_last_jump(1.2)
    c.rainbow(20)
    c.run(4)
    c.booster_gap(15)
    c.run(4)
    c.spikes(2)
    c.gap(7)
    return c.finish_up_a_chimney("r2l1", CHIMNEY_LEDGE)


def r2l2():
    c = Course(400, height=PARAPET_HEIGHT)
    c.run(8)
    # Each step lands with room to run up to its spikes: no hop pressed in the air.
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.spikes(2, hard_extra=1)
    # The jump up to the trapdoor walk wants a settled run after the spikes.
    c.run(8)
    # The climb onto the walk lands the ice base at its falling speed: a longer walk lets it
    # slow to a run before the trapdoors.
    c.trapdoor_drop(walk=10, doors=7)
    c.saw_gap(6, speed=3.5, hard_speed=5.5)
    c.run(4)
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.gap(5, hard_extra=1)
    c.run(4)
    c.trapdoor_drop(walk=6, doors=7)
    c.sugar(c.x - 12, BASE + 4.5)
    c.run(4)
    c.icicle_roof(c.x, c.x + 12)
    c.duck(3)
    c.saw_wheel(speed=5.0, hard_speed=6.5)
    c.run(4)
    c.leaf_chain(2)
    c.run(4)
    c.catapult(wall_height=6, wall_gap=6)
    c.spikes(3, hard_extra=1)
    # Room to settle after the spikes, so every base meets the booster at its running speed.
    c.run(8)
    c.booster_gap(12)
    return summit_behind_a_parapet(c, "r2l2", CHIMNEY_LEDGE)


def r2l3():
    c = Course(420, height=CHIMNEY_LEDGE + 9)
    c.run(8)
    c.saw_low(rotation_speed=600)
    c.saw_gap(6, speed=4.0)
    c.run(3)
    c.saw_wheel(speed=5.5)
    c.duck(3)
    c.saw_gap(7, speed=4.5)
    c.run(3)
    c.up(1)
    c.saw_low(rotation_speed=-600)
    c.down(1)
    c.icicle_roof(c.x, c.x + 16)
    c.saw_wheel(radius=2.2, speed=6.0)
    c.run(3)
    c.leaf_chain(2)
    c.run(3)
    c.saw_gap(6, speed=5.0)
    c.sugar_over_last_jump(1.3)
    c.run(3)
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.stream(26, spikes_at=(4, 15))
    c.run(3)
    c.rainbow(18)
    c.run(3)
    c.saw_low()
    c.booster_gap(14)
    c.run(3)
    c.duck(3)
    c.gap(7)
    # The saw gauntlet ends below the summit: the last stretch is a climb, wall to wall.
    return c.finish_up_a_chimney("r2l3", CHIMNEY_LEDGE)


def summit_behind_a_parapet(c, name, ledge):
    """The summit chimney, but in hard mode a parapet on the cliff's edge blocks the way out at
    the cliff top, so the climb goes on two walls higher before it can drop over onto the cup's
    ledge; the chimney's far side rises with it, still above any jump from its walls."""
    c.finish_up_a_chimney(name, ledge)
    c0 = c.x
    # Each mode draws the raised rock whole, so no snow line is left inside it where the hard
    # rock would stand on the easy rock's top.
    bottom = c.top + 3
    c.m.clear(c0 - 2, c0 - 1, bottom, ledge)
    c.m.clear(c0 + 5, c.width - 1, 0, ledge + 6)
    for mode, lift in (("easy", 0), ("hard", 4)):
        c.m.ground(c0 - 2, c0 - 1, ledge + lift, bottom=bottom, mode=mode)
        c.m.ground(c0 + 5, c.width - 1, ledge + 6 + lift, mode=mode)
    return c


def roomy_switchback(c):
    """Course.switchback with the walk over the first wall starting two cells further from the
    back wall: the jump off the back wall has room to rise past the walk's end, so it is not a
    one-step tap."""
    corner, top = c.x + 14, c.top
    c.switchback()
    c.m.clear(corner - 9, corner - 8, top + 4, top + 5)


# Room above the parapet's climb: the far side tops out at ledge + 10.
PARAPET_HEIGHT = CHIMNEY_LEDGE + 13


def r2l4():
    c = Course(460, height=PARAPET_HEIGHT)
    c.run(8)
    c.stream(26, spikes_at=(7, 18))
    c.run(3)
    c.catapult(wall_height=6, wall_gap=6)
    c.spikes(3, hard_extra=1)
    c.rainbow(20)
    c.run(3)
    c.saw_gap(7, speed=4.0, hard_speed=6.0)
    c.run(3)
    c.trapdoor_drop()
    c.leaf_chain(3)
    # The ice base comes off the last leaf faster than it runs: room to settle before the
    # booster's edge.
    c.run(7)
    c.booster_gap(12)
    # A boosted landing needs room to slow to a run before the step up.
    c.run(8)
    # A landing on the step, then a run-up to its spikes: no hop pressed in the air.
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.gap(6, hard_extra=1)
    c.run(3)
    c.saw_wheel(speed=5.5, hard_speed=7.0)
    c.duck(3)
    c.icicle_roof(c.x, c.x + 14)
    c.up(2)
    c.gap(6)
    c.sugar_over_last_jump(1.0)
    c.down(2)
    c.stream(26, spikes_at=(4, 15))
    c.run(3)
    c.catapult(wall_height=6, wall_gap=6)
    c.spikes(3)
    c.run(7)
    c.booster_gap(12)
    return summit_behind_a_parapet(c, "r2l4", CHIMNEY_LEDGE)


def r2l5():
    c = Course(600, height=PARAPET_HEIGHT)
    c.run(8)
    c.spikes(3, hard_extra=1)
    c.saw_gap(6, speed=4.0, hard_speed=6.0)
    c.run(3)
    c.duck(3)
    # A settled run and a long walk before the trapdoors: the ice base lands on the walk at its
    # falling speed and needs room to slow before the doors.
    c.run(6)
    c.trapdoor_drop(walk=6, doors=7)
    c.rainbow(20)
    c.run(3)
    c.catapult(wall_height=6, wall_gap=6)
    c.leaf_chain(3)
    c.run(3)
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.saw_wheel(speed=6.0, hard_speed=7.5)
    c.run(3)
    c.stream(26, spikes_at=(4, 15))
    # Off the stream the character runs fast: room to slow before the crevasse.
    c.run(8)
    c.gap(6, hard_extra=1)
    c.run(3)
    c.icicle_roof(c.x, c.x + 20)
    c.up(2, after=8)
    c.saw_low(rotation_speed=700)
    c.down(2)
    c.booster_gap(12)
    c.run(8)
    c.trapdoor_drop(walk=6, doors=7)
    c.saw_gap(7, speed=5.0, hard_speed=6.5)
    c.run(3)
    c.up(2, after=8)
    c.spikes(2)
    c.down(2)
    c.spikes(3, hard_extra=1)
    c.catapult(wall_height=6, wall_gap=6)
    c.rainbow(22)
    c.run(3)
    c.saw_wheel(radius=2.2, speed=6.5)
    c.leaf_chain(3)
    c.sugar_over_last_jump(1.2)
    c.run(3)
    c.duck(3)
    c.gap(7)
    c.run(3)
    # The climax reads the walls before it climbs them: a dead end turned back over the floor
    # just crossed, up a ledge and off the back wall onto the walk over the first wall. It
    # comes after the last travelling blade, whose hops are timed by the clock, since a turn
    # moves the arrival by a step or two with the tap.
    roomy_switchback(c)
    c.run(4)
    c.booster_gap(12)
    return summit_behind_a_parapet(c, "r2l5", CHIMNEY_LEDGE)


LEVELS = {"r1l1": r1l1, "r1l2": r1l2, "r1l3": r1l3, "r1l4": r1l4, "r1l5": r1l5,
          "r2l1": r2l1, "r2l2": r2l2, "r2l3": r2l3, "r2l4": r2l4, "r2l5": r2l5}


def main():
    hints = {}
    for name, build in LEVELS.items():
        course = build()
        course.m.save(os.path.join(OUT, name + ".tmj"))
        hints[name] = course.hints
    if "--hints" in sys.argv:
        json.dump(hints, sys.stdout, indent=1)
        print()


if __name__ == "__main__":
    main()
