#!/usr/bin/env python3
"""World 2, "Caverns": ten levels in two regions of five, and the replays that finish them.

    python3 tools/levels/world2.py            # writes assets/levels/w2/*.tmj and replays/*.json
    python3 tools/levels/world2.py --check    # also prints each planned run (time, coins, deaths)
    python3 tools/levels/world2.py --plan build/release/pebbletreks W2R1L2
                                              # times a level's taps in the game itself

Each level is laid out along the run: the character runs at 8 units/s, so a tap is planned at
the place where the jump has to start, and a small simulation of the run (tools/levels/world2.py
keeps it beside the levels, it is no part of the game) turns those places into tap times and
checks that the planned route stays clear of every hazard. The replays are then proven in the
game itself (pebbletreks --headless --replay). A level whose route turns at walls is beyond that
simulation: its planned places are handed to plan_taps.py (--plan GAME), which times each tap
from the game's own trace. The other bases' replays come from the solver (--base, --retime).

Region 1 brings the new cave elements one by one (stalactites and cobwebs, rotating saws,
lianas with jump leaves, travelling saws, rainbow mass); region 2 brings trapdoors and bomb
catapults and then combines everything with world 1's spikes, leaves and boosters.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled_map import LevelMap, WALL, PLATFORM, decoration  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "levels", "w2")
DECOR = "../../art/elements/decor/w2/"  # relative to the maps, as the Tiled editor writes files

# The character's movement, as the game's controllers set it.
RUN = 8.0
STEP = 0.02
G = 9.81
JUMP = 10.0
FALL_CAP = 10.0
STEP_LIMIT, STEP_LIMIT_WALL = 1.13, 1.8
HALF_W, HEIGHT = 0.4, 0.9
COYOTE = 0.2
TURN_FACTOR, BOOST_FACTOR, CONT_FACTOR = 1.2, 2.5, 1.7
BOMB_PUSH = 24.0
TRAPDOOR_OPEN = 0.19
HOLD_LAG = 0.02  # the game notices a lifted finger a frame late


class Course:
    """A level map plus the planned taps and the hazard shapes the planner checks."""

    def __init__(self, key, width=600, height=15):
        self.key = key
        self.m = LevelMap(world=2, width=width, height=height)
        self.width, self.height = width, height
        self.plan = {"easy": [], "hard": []}   # (trigger, hold) per mode
        self.hazards = {"both": [], "easy": [], "hard": []}
        self.specials = {"both": [], "easy": [], "hard": []}  # leaves, boosters, bombs, rainbow
        self.coin_list = {"both": [], "easy": [], "hard": []}
        self.sugar = None
        self.goal_rect = None
        self.spawn_at = None
        self.hard = False
        self.roof = []   # stalactites, hung once the level is laid out
        # Turns and climbs are beyond the planner's run: such a level's taps are timed from
        # the game's own trace instead (--plan).
        self.planned_in_game = False

    # ---- terrain
    def ground(self, x0, x1, top, mode="both"):
        self.m.ground(x0, x1, top, mode=mode)

    def wall(self, x0, x1, y0, y1, mode="both"):
        self.m.wall(x0, x1, y0, y1, mode=mode)

    def platform(self, x0, x1, y, mode="both"):
        self.m.platform(x0, x1, y, mode=mode)

    def clear(self, x0, x1, y0, y1, mode="both"):
        self.m.clear(x0, x1, y0, y1, mode=mode)

    # ---- elements
    def spawn(self, x, y):
        self.spawn_at = (x, y)
        self.m.spawn(x, y)

    def goal(self, x, y):
        self.goal_rect = (x, y, x + 2, y + 2)
        self.m.goal(x, y)

    def spikes(self, x0, x1, y, mode="both", down=False):
        """A row of spikes standing on the surface y (or hanging from a ceiling at y)."""
        for x in range(x0, x1 + 1):
            if down:
                self.m.obj("Spike", x, y - 1, 1, 1, mode=mode, rotation=180)
                # Tiled turns an object about its top-left corner: shift it back over its cell.
                obj = self.m.objects[mode][-1]
                obj["x"] += 64
                obj["y"] += 64
                self.hazards[mode].append(("box", x + 0.05, y - 0.55, x + 0.95, y - 0.05))
            else:
                self.m.obj("Spike", x, y, 1, 1, mode=mode)
                self.hazards[mode].append(("box", x + 0.05, y + 0.05, x + 0.95, y + 0.55))

    def saw(self, cx, cy, rotation_speed=180, mode="both"):
        self.m.obj("Saw", cx - 0.5, cy - 0.5, 1, 1, {"rotationSpeed": float(rotation_speed)},
                   mode)
        self.hazards[mode].append(("circle", cx, cy, 0.45))

    def moving_saw(self, points, speed, ping_pong=True, rotation_speed=360, mode="both",
                   closed=False):
        """A saw travelling along `points` (absolute, tile units). The planner keeps the route
        clear of the whole track, so a replay never depends on where the saw is."""
        x0, y0 = points[0]
        rel = [(px - x0, py - y0) for px, py in points]
        props = {"speed": float(speed), "rotationSpeed": float(rotation_speed),
                 "pingPong": ping_pong}
        if closed:
            oid = self.m.obj("SawPath", x0, y0, polyline=rel)
            path = self._last("both")
            path["polygon"] = path.pop("polyline")
            props.pop("pingPong")
            self.m.obj("Saw", x0 - 0.5, y0 - 0.5, 1, 1, dict(props, path=oid), mode)
            saw = self._last(mode)
            for p in saw["properties"]:
                if p["name"] == "path":
                    p["type"] = "object"
            pts = points + [points[0]]
        else:
            self.m.obj("Saw", x0, y0, props=props, mode=mode, polyline=rel)
            pts = points
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            self.hazards[mode].append(("segment", ax, ay, bx, by, 0.45))
        # Little dots of the track are drawn by the game from the path itself.

    def stalactite(self, x, ceiling, length=2, mode="both"):
        """A stalactite hanging from the ceiling surface y = ceiling, centred on column x."""
        self.m.obj("Stalactite", x, ceiling - length, 1, length, mode=mode)
        self.hazards[mode].append(("box", x + 0.3, ceiling - length * 0.9, x + 0.7, ceiling))

    def leaf(self, cx, cy, mode="both"):
        self.m.obj("JumpLeaf", cx - 0.5, cy - 0.5, 1, 1, mode=mode)
        self.specials[mode].append(["leaf", cx, cy, 0.5])

    def booster(self, cx, cy, mode="both", size=1):
        self.m.obj("Booster", cx - size / 2, cy - size / 2, size, size, mode=mode)
        self.specials[mode].append(["booster", cx, cy, size / 2])

    def cont_booster(self, x0, y0, x1, y1, mode="both"):
        self.m.obj("ContinuousBooster", x0, y0, x1 - x0, y1 - y0, mode=mode)
        self.specials[mode].append(["cont", x0, y0, x1, y1])

    def rainbow(self, x0, y0, x1, y1, mode="both"):
        self.m.obj("RainbowMass", x0, y0, x1 - x0, y1 - y0, mode=mode)
        self.specials[mode].append(["rainbow", x0, y0, x1, y1])

    def bomb(self, cx, cy, tilt=0, mode="both"):
        """A bomb catapult; tilt in degrees clockwise as the Tiled editor turns it (towards the
        right for a positive tilt)."""
        # Tiled turns about the top-left corner; place that corner so the centre stays (cx, cy).
        a = math.radians(tilt)
        # centre offset of a 1x1 box from its top-left corner in Tiled (y down), turned by a
        ox = 0.5 * math.cos(a) - 0.5 * math.sin(a)
        oy = 0.5 * math.sin(a) + 0.5 * math.cos(a)
        left, top = cx - ox, cy + oy   # game coordinates of the top-left corner
        self.m.obj("BombCatapult", left, top - 1, 1, 1, mode=mode, rotation=tilt)
        push = (math.sin(a) * BOMB_PUSH, math.cos(a) * BOMB_PUSH)
        self.specials[mode].append(["bomb", cx, cy, 0.5, push])

    def liana(self, x, ceiling, length, mode="both"):
        self.m.obj("Liana", x - 0.2, ceiling - length, 0.4, length, mode=mode)

    def cobweb(self, x, y, size=2, mode="both"):
        self.m.obj("Cobweb", x, y, size, size, mode=mode)

    def deco(self, x, y, sprite, size=1, mode="both"):
        decoration(self.m, x, y, DECOR + sprite + ".svg", size, size, mode=mode)

    def sign(self, x, y):
        self.m.obj("SignPost", x, y, 1, 2)

    def coin(self, x, y, mode="both", value=1):
        self.m.coin(x, y, value=value, mode=mode)
        self.coin_list[mode].append((x, y))

    def coins(self, x0, x1, y, step=1.0, mode="both"):
        x = x0
        while x <= x1 + 1e-6:
            self.coin(x, y, mode)
            x += step

    def put_sugar(self, x, y):
        self.sugar = (x, y)
        self.m.obj("Sugar", x - 0.25, y - 0.25, 0.5, 0.5)

    def trapdoor(self, x0, x1, y):
        self.m.trapdoor(x0, x1, y)

    # ---- the plan: a tap where the character's centre passes x (going `way`), held `hold` s
    def tap(self, x, hold=0.02, mode="both", way=1, air=False):
        for md in (["easy", "hard"] if mode == "both" else [mode]):
            self.plan[md].append((x, hold, way, air))

    def arc_coins(self, x, top, hold, count=4, skip=0, mode="both", way=1):
        """Coins along the arc of a jump from (x, surface top) held `hold` seconds."""
        path = jump_arc(hold)
        land = [p for p in path if p[1] >= 0]
        span = len(land)
        for i in range(count):
            k = int((i + 1 + skip) * span / (count + 1 + skip))
            dx, dy = land[min(k, span - 1)]
            self.coin(x + way * dx, top + dy + 0.45, mode)

    def _last(self, mode):
        return self.m.objects[mode][-1]

    def save(self):
        self.m.save(os.path.join(OUT, self.key.lower().replace("w2", "") + ".tmj"))


def file_name(key):
    # W2R1L3 -> r1l3.tmj
    return key[2:].lower() + ".tmj"


def jump_arc(hold, steps=200):
    """(dx, dy) of the centre's feet point after a ground jump held `hold` seconds."""
    vy, y, t, out = JUMP, 0.0, 0.0, []
    while t < 4 and len(out) < steps:
        vy = air_velocity(vy, t < hold + HOLD_LAG)
        y += vy * STEP
        t += STEP
        out.append((RUN * t, y))
        if y < -3:
            break
    return out


def air_velocity(vy, held):
    if vy > 0:
        g = G if held else 3 * G
    else:
        g = 3.5 * G
    vy -= g * STEP
    return max(vy, -FALL_CAP)


# ---- the planner's run
class Run:
    def __init__(self, course, mode):
        self.c, self.mode = course, mode
        self.solid, self.ledge, self.trap = set(), set(), set()
        for md in ("both", mode):
            g = course.m.layers[md]
            self.solid |= g.solid
            for cell, tile in g.fixed.items():
                (self.ledge if tile == PLATFORM else self.solid).add(cell)
        self.trap = set(course.m.trapdoors.fixed)
        self.hazards = course.hazards["both"] + course.hazards[mode]
        self.specials = [list(s) + [False] for s in course.specials["both"] +
                         course.specials[mode]]
        self.coins = course.coin_list["both"] + course.coin_list[mode]

    def run(self, limit=95.0):
        c = self.c
        x, y = c.spawn_at
        vx = vy = 0.0
        speed, way = RUN, 1
        grounded, air_time = True, 0.0
        t, taps, plan = 0.0, [], list(c.plan[self.mode])
        pressed_until = -1.0
        last_turn = -1.0
        open_until = -1.0
        rainbow = False
        leaves = []
        got, path, events = set(), [], []
        last_jump = -1.0
        last_ground = 0.0
        while t < limit:
            t += STEP
            # planned taps: fire once the centre has passed the trigger going the right way
            if plan:
                px, hold, pway, air = plan[0]
                if pway == way and (x - px) * way >= 0 and (grounded or air_time < COYOTE
                                                            or leaves or air):
                    plan.pop(0)
                    taps.append([round(t - STEP, 2), round(t - STEP + hold, 2)])
                    pressed_until = t + hold + HOLD_LAG
                    can = grounded or air_time < COYOTE or leaves or on_wall(self, x, y, way)
                    if self.on_trapdoor(x, y, grounded) and t > open_until + 0.0:
                        open_until = t + TRAPDOOR_OPEN
                        vy = -G
                        grounded = False
                        air_time = COYOTE
                        events.append((round(t, 2), "trapdoor", round(x, 1)))
                    elif can and t - last_jump > 0.2:
                        vy = JUMP
                        grounded = False
                        air_time = COYOTE
                        last_jump = t
                        for leaf in leaves:
                            leaf[-1] = True
                        leaves = []
                    else:
                        events.append((round(t, 2), "tap-unused", round(x, 1)))
            held = t < pressed_until
            # horizontal drive
            target = speed * way
            dv = target - vx
            lim = STEP_LIMIT
            vx += max(-lim, min(lim, dv))
            if not grounded:
                if not rainbow:
                    vy = air_velocity(vy, held)
                air_time += STEP
            nx = x + vx * STEP
            if self.blocked(nx, y):
                if t - last_turn > 0.1:
                    way = -way
                    last_turn = t
                    speed = max(speed, TURN_FACTOR * RUN)
                    events.append((round(t, 2), "turn", round(x, 1)))
                vx = 0
                nx = x
            x = nx
            ny = y + vy * STEP
            trap_solid = t >= open_until
            if vy <= 0:
                land = self.landing(x, y, ny, trap_solid)
                if land is not None:
                    ny = land
                    if not grounded and vy < -0.5:
                        pass
                    grounded = True
                    vy = 0
                    air_time = 0
            else:
                head = self.head(x, y, ny)
                if head is not None:
                    ny, vy = head, 0
            y = ny
            if grounded and not self.support(x, y, trap_solid):
                grounded = False
                air_time = 0
            if grounded:
                last_ground = t
            if t - last_ground < COYOTE:
                speed += (RUN - speed) * 0.1
            # elements
            rainbow_now = False
            for s in self.specials:
                kind = s[0]
                if kind in ("leaf", "booster", "bomb"):
                    if s[-1] or not self.touch_circle(x, y, s[1], s[2], s[3]):
                        if kind == "leaf" and s in leaves and not self.touch_circle(
                                x, y, s[1], s[2], s[3]):
                            leaves.remove(s)
                        continue
                    if kind == "leaf" and s not in leaves:
                        leaves.append(s)
                    if kind == "booster":
                        s[-1] = True
                        speed = max(speed, BOOST_FACTOR * RUN)
                        events.append((round(t, 2), "boost", round(x, 1)))
                    if kind == "bomb":
                        s[-1] = True
                        px, py = s[4]
                        vy = max(vy, py)
                        if px * way > 0:
                            vx = max(vx, px) if px > 0 else min(vx, px)
                        grounded = False
                        air_time = COYOTE
                        last_jump = t
                        events.append((round(t, 2), "bomb", round(x, 1)))
                elif kind in ("cont", "rainbow"):
                    if self.touch_box(x, y, s[1], s[2], s[3], s[4]):
                        if kind == "cont":
                            speed = max(speed, CONT_FACTOR * RUN)
                        else:
                            rainbow_now = True
            if rainbow_now and not rainbow:
                vy *= 0.5
            if rainbow and not rainbow_now:
                vy *= 2
            rainbow = rainbow_now
            for i, (cx, cy) in enumerate(self.coins):
                if i not in got and self.touch_circle(x, y, cx, cy, 0.4):
                    got.add(i)
            path.append((round(t, 2), round(x, 2), round(y, 2)))
            hit = self.hazard_hit(x, y)
            if hit:
                return {"goal": False, "dead": (round(t, 2), round(x, 2), round(y, 2), hit),
                        "taps": taps, "coins": len(got), "events": events}
            if y < -1:
                return {"goal": False, "dead": (round(t, 2), round(x, 2), round(y, 2), "pit"),
                        "taps": taps, "coins": len(got), "events": events}
            if y + HEIGHT > 12.4:
                return {"goal": False, "dead": (round(t, 2), round(x, 2), round(y, 2), "high"),
                        "taps": taps, "coins": len(got), "events": events}
            gx0, gy0, gx1, gy1 = c.goal_rect
            if gx0 < x + HALF_W and x - HALF_W < gx1 and gy0 < y + HEIGHT and y < gy1:
                return {"goal": True, "time": round(t, 2), "taps": taps, "coins": len(got),
                        "events": events, "unused": plan}
        return {"goal": False, "dead": "timeout", "taps": taps, "coins": len(got),
                "events": events, "at": (x, y)}

    # geometry helpers (feet at y, body x-0.4..x+0.4, y..y+0.9)
    def cells(self, x0, x1, y0, y1):
        for cx in range(math.floor(x0), math.floor(x1 - 1e-9) + 1):
            for cy in range(math.floor(y0), math.floor(y1 - 1e-9) + 1):
                yield cx, cy

    def blocked(self, x, y):
        for cell in self.cells(x - HALF_W, x + HALF_W, y + 0.05, y + HEIGHT - 0.05):
            if cell in self.solid:
                return True
        return False

    def landing(self, x, y, ny, trap_solid):
        best = None
        for cx in range(math.floor(x - 0.34), math.floor(x + 0.34) + 1):
            for cy in range(math.floor(ny), math.floor(y) + 1):
                top = cy + 1
                if ny <= top <= y + 1e-6:
                    c = (cx, cy)
                    if c in self.solid or c in self.ledge or (trap_solid and c in self.trap):
                        best = top if best is None else max(best, top)
        return best

    def head(self, x, y, ny):
        for cx in range(math.floor(x - 0.34), math.floor(x + 0.34) + 1):
            cy = math.floor(ny + HEIGHT)
            if (cx, cy) in self.solid and y + HEIGHT <= cy + 1e-6:
                return cy - HEIGHT
        return None

    def support(self, x, y, trap_solid):
        cy = round(y) - 1
        if abs(y - round(y)) > 1e-6:
            return False
        for cx in range(math.floor(x - 0.34), math.floor(x + 0.34) + 1):
            c = (cx, cy)
            if c in self.solid or c in self.ledge or (trap_solid and c in self.trap):
                return True
        return False

    def on_trapdoor(self, x, y, grounded):
        if not grounded:
            return False
        cy = round(y) - 1
        return any((cx, cy) in self.trap
                   for cx in range(math.floor(x - 0.34), math.floor(x + 0.34) + 1))

    def touch_circle(self, x, y, cx, cy, r):
        nx = min(max(cx, x - HALF_W), x + HALF_W)
        ny = min(max(cy, y), y + HEIGHT)
        return (nx - cx) ** 2 + (ny - cy) ** 2 < r * r

    def touch_box(self, x, y, x0, y0, x1, y1):
        return x0 < x + HALF_W and x - HALF_W < x1 and y0 < y + HEIGHT and y < y1

    def hazard_hit(self, x, y, margin=0.12):
        bx0, bx1 = x - HALF_W + margin, x + HALF_W - margin
        by0, by1 = y + margin, y + HEIGHT - margin
        for h in self.hazards:
            if h[0] == "box":
                _, x0, y0, x1, y1 = h
                if x0 < bx1 and bx0 < x1 and y0 < by1 and by0 < y1:
                    return h
            elif h[0] == "circle":
                _, cx, cy, r = h
                if self.touch_circle_box(bx0, by0, bx1, by1, cx, cy, r):
                    return h
            else:
                _, ax, ay, bx, by, r = h
                n = max(2, int(math.hypot(bx - ax, by - ay) * 4))
                for i in range(n + 1):
                    px, py = ax + (bx - ax) * i / n, ay + (by - ay) * i / n
                    if self.touch_circle_box(bx0, by0, bx1, by1, px, py, r):
                        return h
        return None

    @staticmethod
    def touch_circle_box(x0, y0, x1, y1, cx, cy, r):
        nx = min(max(cx, x0), x1)
        ny = min(max(cy, y0), y1)
        return (nx - cx) ** 2 + (ny - cy) ** 2 < r * r


def on_wall(run, x, y, way):
    return run.blocked(x + way * 0.15, y)


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


def dress(c, spots):
    """Cave decoration: crystals, mushrooms and rocks on the given (x, surface) spots."""
    looks = ["crystal_0", "mushroom_0", "rock_0", "crystal_1", "mushroom_1", "rock_1",
             "crystal_2", "mushroom_2"]
    for i, (x, y) in enumerate(spots):
        c.deco(x, y, looks[(i * 3 + len(c.key)) % len(looks)])


def cut_to(c, width):
    """Cuts the map to `width` columns, once the end of the level is known."""
    c.width = c.m.width = width
    for grid in list(c.m.layers.values()) + [c.m.trapdoors]:
        grid.width = width
        grid.solid = {p for p in grid.solid if p[0] < width}
        grid.fixed = {p: v for p, v in grid.fixed.items() if p[0] < width}


def finish(c, t, run_out=6, roof_from=0):
    """The end of a level: the map is cut to its length, the goal cup stands on ground and a
    wall closes the cave behind it; the cave roof runs the whole way from `roof_from` (a shaft
    down from the surface before it has its own)."""
    width = t.x + run_out + 4
    cut_to(c, width)
    c.ground(t.x, width - 1, t.h)
    c.goal(t.x + run_out - 2, t.h)
    c.wall(width - 2, width - 1, t.h, 12)
    c.wall(0, 1, 2, 12)
    c.wall(roof_from, width - 1, 12, c.height)
    bombs = [s[1] for md in c.specials.values() for s in md if s[0] == "bomb"]
    glides = [(s[1], s[3]) for md in c.specials.values() for s in md
              if s[0] == "rainbow" and s[4] >= 12]
    for x, mode in c.roof:
        if x < width - 4 and all(abs(x - b) > 10 for b in bombs) and all(
                not (a - 2 < x < b + 2) for a, b in glides):
            c.stalactite(x, 12, 2, mode)
    dress_trail(t)


def finish_up_a_chimney(c, t, ledge, plan=False):
    """The end of a level that leaves the cave upwards: the run goes on under a cliff into a
    chimney five wide, climbed by a tap at each wall (a jump off the far wall as the character
    meets it, then each tap pressed on the way across waits for the next wall), and comes out
    over the cliff's edge, running back to the cup standing on it. The chimney's far side stands
    higher than any jump from its walls. The planner leaves the climb to plan_taps.py; with
    `plan` the level's plan holds first guesses at the climb's taps, one a wall, which the
    solver's --seed keeps up to where the climb first goes wrong and finishes."""
    cliff = t.x
    c0 = cliff + 14
    width = c0 + 5 + 6
    cut_to(c, width)
    c.ground(cliff, width - 1, t.h)
    c.m.ground(cliff, c0 - 1, ledge, bottom=t.h + 3)
    c.m.ground(c0 + 5, width - 1, ledge + 6, bottom=t.h)
    for i, y in enumerate(range(int(t.h) + 5, ledge, 4)):
        c.m.coin(c0 + 0.6 if i % 2 else c0 + 4.4, y + 0.5)
    c.goal(cliff + 3, ledge)
    if plan:
        far = c0 + 5
        for k in range(math.ceil((ledge - t.h) / 2.75)):
            c.tap(far - 2.0 if k % 2 else far - 1.5, 0.3, way=-1 if k % 2 else 1)
        c.planned_in_game = True
    c.wall(0, 1, 2, 12)
    c.wall(0, cliff - 1, 12, c.height)
    for x, mode in c.roof:
        if x < cliff - 2:
            c.stalactite(x, 12, 2, mode)
    dress_trail(t)


ZIGZAG_FLOORS = 8   # ledges of a zig-zag climb, three units apart: 24 units up
ZIGZAG_FIRST_FLOORS = 6   # region 1's gentler first zig-zag, 18 units up
ZIGZAG_HOLD = 0.5   # a jump from one ledge's end clears the next one's edge and lands on it


# The map height a zig-zag climb needs from a trail that ends on the cave's floor, y = 2.
def zigzag_map_height(floors=ZIGZAG_FLOORS):
    return 2 + 3 * floors + 9


ZIGZAG_MAP_HEIGHT = zigzag_map_height()


def finish_up_a_zigzag(c, t, floors=ZIGZAG_FLOORS):
    """The end of a level that climbs out of the cave up a shaft fourteen wide: ledges five
    long hang alternately from its left and right walls, each three above the last, and none
    over another's reach. The character turns at each wall and jumps from each ledge's free
    end across the shaft onto the next; a missed jump drops it to the ledge below, which sends
    it round again. The top ledge runs out over the right wall onto the surface and the cup."""
    h = t.h
    s = t.x + 6                     # the shaft's inside, 14 wide
    top = h + 3 * floors
    assert c.height >= top + 9, f"{c.key}: a zig-zag climb from y = {h} needs a taller map"
    width = s + 14 + 12
    cut_to(c, width)
    c.ground(t.x, s + 13, h)
    c.wall(s - 2, s - 1, h + 2, c.height)            # the way in runs under the left wall
    c.wall(0, s - 3, 12, c.height)
    c.ground(s + 14, width - 1, top)                 # the right wall and the surface beyond it
    c.wall(width - 2, width - 1, top, c.height)
    for k in range(1, floors + 1):
        y = h + 3 * k
        if k % 2:
            c.platform(s, s + 4, y - 1)
            c.tap(s + 9.6, ZIGZAG_HOLD, way=-1)
            c.coins(s + 1, s + 3, y + 0.6)
        else:
            c.platform(s + 9, s + 13, y - 1)
            c.tap(s + 4.4, ZIGZAG_HOLD)
            c.coins(s + 10, s + 12, y + 0.6)
    c.goal(s + 20, top)
    c.wall(0, 1, 2, 12)
    for x, mode in c.roof:
        if x < s - 4:
            c.stalactite(x, 12, 2, mode)
    dress_trail(t)
    c.planned_in_game = True


def landing_distance(hold):
    return next(p[0] for p in jump_arc(hold) if p[1] < 0)


class Trail:
    """Lays a level out from left to right: a cursor x on ground whose surface is h."""

    def __init__(self, course, x, h=2):
        self.c, self.x, self.h = course, x, h
        self.spots = []   # decoration spots on flat ground

    def flat(self, n, coins=False, deco=True):
        self.c.ground(self.x, self.x + n - 1, self.h)
        if coins:
            self.c.coins(self.x + 2, self.x + n - 3, self.h + 0.6, 1.0)
        if deco and n >= 6:
            self.spots.append((self.x + n // 2, self.h))
        self.x += n

    def over(self, x0, x1, hold, mode="both", coins=3):
        """A jump whose arc is centred over x0..x1 (on the current surface)."""
        d = landing_distance(hold)
        take = (x0 + x1) / 2 - d / 2
        self.c.tap(take, hold, mode)
        if coins:
            self.c.arc_coins(take, self.h, hold, coins, mode=mode)
        return take

    def spikes(self, k, hold=None, lead=6, tail=6, mode="both", jump_mode=None):
        hold = hold if hold is not None else {1: 0.02, 2: 0.08, 3: 0.15, 4: 0.25}.get(k, 0.35)
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.ground(self.x, self.x + k - 1, self.h)
        self.c.spikes(self.x, self.x + k - 1, self.h, mode=mode)
        self.x += k
        self.over(x0, x0 + k, hold, mode=jump_mode or mode)
        self.flat(tail, deco=False)

    def pit(self, w, hold=None, lead=6, tail=6, spikes=False):
        hold = hold if hold is not None else (0.02 if w <= 3 else 0.1 if w <= 4 else
                                              0.2 if w <= 5 else 0.35 if w <= 6 else 0.6)
        self.flat(lead, deco=False)
        x0 = self.x
        self.x += w
        self.over(x0, x0 + w, hold)
        self.flat(tail, deco=False)

    def up(self, d, lead=6):
        self.flat(lead, deco=False)
        hold = 0.02 if d <= 1 else 0.15 if d <= 2 else 0.3
        self.c.tap(self.x - (2.0 if d <= 1 else 2.6 if d <= 2 else 3.2), hold)
        self.h += d

    def down(self, d):
        self.h -= d

    def saw_post(self, lead=6, tail=6, hold=0.1, speed=240, mode="both"):
        """A saw turning just above the floor, to be jumped."""
        self.flat(lead, deco=False)
        self.c.ground(self.x, self.x, self.h)
        self.c.saw(self.x + 0.5, self.h + 0.55, speed, mode)
        self.over(self.x, self.x + 1, hold)
        self.x += 1
        self.flat(tail, deco=False)

    def saw_gate(self, lead=6, tail=6, speed=200, mode="both"):
        """Two spikes under a saw hanging low from a pillar: only a short hop fits between."""
        self.flat(lead, deco=False)
        self.c.ground(self.x, self.x + 1, self.h)
        self.c.spikes(self.x, self.x + 1, self.h)
        self.c.wall(self.x, self.x + 1, self.h + 5, 12)
        self.c.saw(self.x + 1, self.h + 4.4, speed, mode)
        self.over(self.x, self.x + 2, 0.02)
        self.x += 2
        self.flat(tail, deco=False)

    def low_roof(self, k=2, lead=6, tail=6):
        """Spikes under a low roof of bricks: a long press bumps the head but still clears."""
        self.flat(lead, deco=False)
        self.c.ground(self.x, self.x + k - 1, self.h)
        self.c.spikes(self.x, self.x + k - 1, self.h)
        self.c.wall(self.x - 2, self.x + k + 1, self.h + 3, 12)
        self.over(self.x, self.x + k, 0.08)
        self.x += k
        self.flat(tail, deco=False)

    def ledge_hop(self, n=6, rise=3, lead=6, tail=4, mode_floor="both"):
        """A one-way ledge above a spike floor."""
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.ground(x0, x0 + n + 1, self.h)
        self.c.spikes(x0, x0 + n + 1, self.h, mode=mode_floor)
        self.c.platform(x0 + 1, x0 + n, self.h + rise - 1)
        self.c.tap(x0 - 3.2, 0.45 if rise >= 3 else 0.25)
        self.c.coins(x0 + 2, x0 + n - 1, self.h + rise + 0.6)
        self.x = x0 + n + 2
        self.flat(tail, deco=False)

    def leaf_gap(self, w=12, lead=6, tail=6, hold=0.25, mode="both"):
        """A pit too wide for one jump, a jump leaf over its middle."""
        self.flat(lead, deco=False)
        x0 = self.x
        take = x0 - 1.0
        arc = jump_arc(hold)
        # the leaf where the first jump is falling through 1.2 above the ground
        k = next(i for i, p in enumerate(arc) if i > 10 and p[1] < 1.6 and arc[i - 1][1] > p[1])
        lx, ly = take + arc[k][0], self.h + arc[k][1] + 0.45
        self.c.tap(take, hold)
        self.c.leaf(lx, ly, mode)
        self.c.tap(lx - 0.5, 0.3, air=True)
        self.c.arc_coins(take, self.h, hold, 2)
        self.c.arc_coins(lx - 0.5, ly - 0.45, 0.3, 3)
        self.c.liana(lx + 2, 12, 5)
        self.x += w
        self.flat(tail, deco=False)

    def saw_track(self, length=5, speed=3, lead=7, tail=7, mode="both", hard_speed=None):
        """A saw running to and fro along the floor; a full jump clears its whole track."""
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.ground(x0, x0 + length + 1, self.h)
        pts = [(x0 + 0.5, self.h + 0.5), (x0 + length + 0.5, self.h + 0.5)]
        if hard_speed:
            self.c.moving_saw(pts, speed, mode="easy")
            self.c.moving_saw(pts, hard_speed, mode="hard")
        else:
            self.c.moving_saw(pts, speed, mode=mode)
        self.over(x0, x0 + length + 1, 0.7)
        self.x += length + 2
        self.flat(tail, deco=False)

    def saw_pit(self, w=4, speed=3, lead=6, tail=6, hard_speed=None):
        """A saw rising out of a pit and sinking back."""
        self.flat(lead, deco=False)
        x0 = self.x
        pts = [(x0 + w / 2, self.h - 3), (x0 + w / 2, self.h + 0.6)]
        if hard_speed:
            self.c.moving_saw(pts, speed, mode="easy")
            self.c.moving_saw(pts, hard_speed, mode="hard")
        else:
            self.c.moving_saw(pts, speed)
        self.x += w
        self.over(x0, x0 + w, 0.3)
        self.flat(tail, deco=False)

    def rainbow_gap(self, w=18, lead=6, tail=6, hold=0.35, tall=False):
        """A chasm with rainbow mass hanging over it: the character glides across on it. A tall
        mass reaches the roof: the character rises to it, slides along it and drops at its
        end."""
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.tap(x0 - 1.5, hold)
        if tall:
            self.c.rainbow(x0 + 1, self.h + 2, x0 + w - 9, 12)
            self.c.coins(x0 + 3, x0 + w - 11, self.h + 5.5, 2.0)
            self.c.coins(x0 + w - 6, x0 + w - 2, self.h + 3, 2.0)
        else:
            self.c.rainbow(x0 + 1, self.h + 2, x0 + w - 1, self.h + 6)
            self.c.coins(x0 + 3, x0 + w - 5, self.h + 3.4, 2.0)
        self.x += w
        self.flat(tail, deco=False)

    def trap_drop(self, n=10, drop=4, lead=4, tail=6):
        """A trapdoor bridge that ends in spikes: tap on it to fall through to the path below."""
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.trapdoor(x0, x0 + n - 1, self.h - 1)
        self.c.spikes(x0 + n - 2, x0 + n - 1, self.h, mode="both")
        self.c.wall(x0 + n, x0 + n + 1, self.h - drop + 2, 12)
        low = self.h - drop
        self.c.ground(x0 - 1, x0 + n + tail + 2, low)
        self.c.tap(x0 + n / 2, 0.05)
        self.c.coins(x0 + n / 2 + 1, x0 + n + 4, low + 0.6)
        self.h = low
        self.x = x0 + n + 2
        self.flat(tail, deco=False)

    def bomb_up(self, rise=5, lead=6, tail=6, tilt=20, mode="both"):
        """A bomb catapult before a cliff: it throws the character up onto the high ground."""
        self.flat(lead, deco=False)
        x0 = self.x
        self.c.ground(x0, x0 + 3, self.h)
        self.c.bomb(x0 + 1.5, self.h + 0.5, tilt, mode)
        self.c.coins(x0 + 3, x0 + 6, self.h + 4, 1.5)
        self.x = x0 + 6
        self.h += rise
        self.flat(tail, deco=False)

    def booster_gap(self, w=16, lead=6, tail=14, hold=0.45, size=1):
        """A chasm too wide even for a full jump: a booster in the air carries the character.
        A booster larger than a body is still met by a jump a step off its mark."""
        self.flat(lead, deco=False)
        x0 = self.x
        take = x0 - 1.0
        arc = jump_arc(hold)
        bx, by = arc[12]
        self.c.tap(take, hold)
        self.c.booster(take + bx, self.h + by + 0.45, size=size)
        self.c.coins(x0 + 4, x0 + w - 4, self.h + 2.5, 2.0)
        self.x += w
        self.flat(tail, deco=False)

    def switchback(self, g=8, gap=7, rise=4, hazard="spikes", blocked="both"):
        """A dead end read from the walls: the floor runs on under a ledge to a wall no jump
        climbs; the turn sends the character back over the spikes it hopped on the way in, now
        from the other side, and up onto the ledge; the cave's wall at the ledge's root turns it
        right again, along the ledge and over the ground it crossed twice, onto the dead end's
        top. The taps are timed in the game (plan_taps.py), which knows the turns.
        blocked="hard" keeps the dead end for hard mode: in easy mode a step before the wall
        makes it two short climbs straight on."""
        x0 = self.x
        n = g + gap
        top = self.h + rise
        self.c.ground(x0, x0 + n + 1, self.h)
        self.c.wall(x0 + n, x0 + n + 1, self.h, top)
        if blocked == "hard":
            self.c.ground(x0 + n - 7, x0 + n - 1, self.h + rise // 2, mode="easy")
            self.c.tap(x0 + n - 7 - 2.6, 0.15, mode="easy")
            self.c.tap(x0 + n - 2.6, 0.15, mode="easy")
            self.c.coins(x0 + n - 5, x0 + n - 2, self.h + rise // 2 + 0.6, mode="easy")
        self.c.platform(x0, x0 + g - 1, top - 1, mode=blocked)
        self.c.wall(x0 - 2, x0 - 1, top - 1, 12, mode=blocked)
        if hazard == "spikes":
            self.c.spikes(x0 + g + 1, x0 + g + 2, self.h, mode=blocked)
            self.c.tap(x0 + g - 0.8, 0.08, mode=blocked)
        elif hazard == "saw":
            self.c.saw(x0 + g + 1.5, self.h + 0.55, 240, mode=blocked)
            self.c.tap(x0 + g + 1.5 - landing_distance(0.1) / 2, 0.1, mode=blocked)
        self.c.coins(x0 + 2, x0 + g - 2, self.h + 0.6, 2.0)
        # The climb back starts just after the turn, so the jump is already above the ledge
        # when it passes the ledge's end; the long press to the dead end's top lands on it
        # rather than on its corner. Both leave a player a few steps of slack either way.
        self.c.tap(x0 + n - 1.5, 0.7, way=-1, mode=blocked)
        self.c.coins(x0 + 1, x0 + g - 2, top + 0.6, 1.0, mode=blocked)
        self.c.tap(x0 + g - 1.2, 0.45, mode=blocked)
        self.c.coins(x0 + g + 2, x0 + n - 2, top + 2.5, 2.0, mode=blocked)
        self.h = top
        self.x = x0 + n + 2
        self.c.planned_in_game = True

    def stairs_down(self, steps=2):
        for _ in range(steps):
            self.flat(4, deco=False)
            self.down(1)

    def pause(self, n):
        self.flat(n, coins=True)


def dress_trail(tr):
    dress(tr.c, tr.spots)


def replay_path(key, mode):
    return os.path.join(OUT, "replays", f"{key}.{mode}.json")


def write_replay(key, mode, taps):
    os.makedirs(os.path.join(OUT, "replays"), exist_ok=True)
    doc = {"version": 1, "level": key, "mode": mode, "taps": taps}
    with open(replay_path(key, mode), "w") as f:
        f.write(json.dumps(doc) + "\n")


def start(key, height=15):
    c = Course(key, height=height)
    c.ground(0, 9, 2)
    c.spawn(4, 2)
    c.sign(6, 2)
    return c, Trail(c, 10, 2)


def start_down_a_shaft(key, top):
    """A level that begins on the surface and climbs down into the cave: a shaft fourteen wide
    with ledges every four units, hung alternately from its left and right walls. Each ledge
    runs the character into the wall it does not hang from and turns it; it drops off the free
    end onto the next ledge, and the shaft's floor leads out under its right wall."""
    c = Course(key, height=top + 9)
    inner0, inner1 = 2, 15
    c.wall(0, 1, 0, top + 6)
    c.wall(inner1 + 1, inner1 + 2, 5, top + 6)
    c.wall(0, inner1 + 2, top + 6, c.height)
    c.ground(0, inner1 + 2, 2)
    for k, y in enumerate(range(top, 5, -4)):
        if k % 2 == 0:
            c.platform(inner0, inner0 + 8, y - 1)
        else:
            c.platform(inner1 - 8, inner1, y - 1)
        c.coins(inner0 + 3, inner1 - 3, y + 0.6, 2.0)
    c.spawn(4, top)
    c.sign(6, top)
    return c, Trail(c, inner1 + 3, 2), inner1 + 1


def ceiling_stalactites(c, xs, mode="both"):
    c.roof.extend((x, mode) for x in xs)


# ---------------------------------------------------------------- region 1
# The cliff top the first cave's chimney climbs to, out of the cave. The replay's climb was
# planned after the rest: plan_taps.py W2R1L1 easy X:0.3 '<X-0.5:0.3' ... --keep (the replay
# before the chimney), X the chimney's far side less 1.5.
R1L1_LEDGE = 24


@level
def r1l1():
    """Dripping Hall: the cave's first steps; stalactites drip from the roof, cobwebs hang in
    the corners, a few spikes and small pits as in the meadow."""
    c, t = start("W2R1L1", height=R1L1_LEDGE + 9)
    t.pause(10)
    ceiling_stalactites(c, [14, 23, 31, 47, 60, 75, 96, 118, 139, 160])
    c.cobweb(2, 10)
    t.spikes(1)
    t.pit(3)
    t.pause(6)
    t.up(1)
    t.spikes(1)
    t.pit(4)
    c.cobweb(t.x - 3, 9)
    t.spikes(2)
    t.down(1)
    t.pause(8)
    t.pit(4)
    t.spikes(2)
    t.up(1)
    t.pit(5)
    t.spikes(3)
    # the sugar floats above a wide pit: only a full jump reaches it
    t.flat(6)
    c.put_sugar(t.x + 3.5, t.h + 5.2)
    t.pit(5, hold=1.0)
    t.down(1)
    t.spikes(2)
    t.pause(8)
    finish_up_a_chimney(c, t, R1L1_LEDGE)
    return c


@level
def r1l2():
    """Grinding Gallery: saws turning on the spot, low by the floor and hanging from pillars;
    hard mode turns them faster, adds spikes where the easy way lands, and closes the steps up
    between the two dead ends with a third: the way round is back over its saw and up a
    ledge."""
    c, t = start("W2R1L2")
    c.hard = True
    t.pause(8)
    ceiling_stalactites(c, [20, 44, 90, 131])
    t.saw_post()
    t.spikes(1)
    t.saw_post(speed=300, mode="easy")
    c.saw(t.x - 6.5, t.h + 0.55, 600, mode="hard")
    t.spikes(2, jump_mode="both", mode="hard")
    t.saw_gate()
    t.flat(6, deco=False)
    t.switchback()
    t.flat(6)
    t.down(4)
    t.saw_post()
    t.pit(4)
    t.flat(6, deco=False)
    t.switchback(hazard="saw", blocked="hard")
    t.flat(6)
    t.down(4)
    t.saw_gate(speed=300)
    t.spikes(2)
    t.down(1)
    t.ledge_hop()
    t.flat(4, deco=False)
    t.switchback(hazard="saw")
    t.flat(6)
    t.down(4)
    t.saw_post(hold=0.15)
    t.spikes(1, mode="hard", jump_mode="both")
    c.put_sugar(t.x + 5, t.h + 4.2)
    t.pit(4, hold=0.5)
    t.saw_gate()
    t.pause(8)
    finish(c, t)
    return c


# The grove's way out: a chimney lower than the hall's, for the second climb of the world. Its
# replay climbs with six taps held 0.3 s in the hall's rhythm (the second 0.36 s after the first,
# then 0.42, 0.6, 0.4, 0.6), the first as the character nears the chimney's far side, so that
# every tap there has steps to spare either way (a search had left two of them on one step).
R1L3_LEDGE = 16


@level
def r1l3():
    """Liana Grove: lianas hang in a tall cave over wide pits; a jump leaf in mid-air gives
    the second jump across. The grove is left up a chimney, wall to wall, to a cup on the cliff
    the run passed under."""
    c, t = start("W2R1L3", height=R1L3_LEDGE + 9)
    t.pause(8)
    for x in [18, 26, 40, 66, 92, 123, 150]:
        c.liana(x, 12, 4)
    t.spikes(1)
    t.leaf_gap(10)
    t.pause(6)
    t.saw_post()
    t.leaf_gap(11)
    t.up(1)
    t.spikes(2)
    c.cobweb(t.x - 4, 9)
    t.leaf_gap(12)
    t.down(1)
    t.pit(5)
    t.saw_gate()
    c.put_sugar(t.x + 2.5, t.h + 3.6)
    t.leaf_gap(12, hold=0.4)
    t.pause(8)
    finish_up_a_chimney(c, t, R1L3_LEDGE, plan=True)
    return c


# The surface Saw Tracks is entered from: four ledges down, the world's first descent, shorter
# than the tunnels' of region 2.
R1L4_SURFACE = 18


@level
def r1l4():
    """Saw Tracks: the way in is down a shaft, ledge to ledge, each wall turning the character
    back over the ledge below; then saws travel to and fro along the floor and rise out of pits
    on their tracks; in hard mode they run faster, spikes guard the landings, and a wall closes
    the steps up halfway: the way round is back over the saw and up a ledge."""
    c, t, roof_from = start_down_a_shaft("W2R1L4", R1L4_SURFACE)
    c.hard = True
    t.pause(8)
    ceiling_stalactites(c, [24, 58, 101, 142])
    t.saw_track(4, 2.5, hard_speed=5)
    t.saw_pit(4, 3, hard_speed=6)
    t.spikes(1)
    t.flat(6, deco=False)
    t.switchback(hazard="saw", blocked="hard")
    t.flat(6)
    t.down(4)
    t.saw_track(5, 3, hard_speed=6)
    t.up(1)
    t.saw_post()
    t.saw_pit(5, 3, hard_speed=6)
    t.spikes(2, mode="hard", jump_mode="both")
    t.leaf_gap(11)
    t.down(1)
    t.saw_track(6, 3.5, hard_speed=7)
    c.put_sugar(t.x + 3.7, t.h + 4.4)
    t.saw_pit(5, 3, hard_speed=6)
    t.saw_gate()
    t.pause(8)
    c.planned_in_game = True
    finish(c, t, roof_from=roof_from)
    return c


@level
def r1l5():
    """Rainbow Rift: chasms too wide to jump, bridged by rainbow mass that carries the
    character across, between saws and leaves, and out of the rift up a zig-zag of six ledges,
    wall to wall; in hard mode a wall closes the steps up out of the second rift, and the way
    round is back over its spikes and up a ledge."""
    c, t = start("W2R1L5", height=zigzag_map_height(ZIGZAG_FIRST_FLOORS))
    c.hard = True
    t.pause(8)
    ceiling_stalactites(c, [17, 53, 88, 120, 160])
    t.spikes(1)
    t.rainbow_gap(16)
    t.saw_post()
    t.saw_track(5, 3, hard_speed=6)
    t.rainbow_gap(20, hold=0.45)
    t.spikes(2)
    t.flat(6, deco=False)
    t.switchback(hazard="spikes", blocked="hard")
    t.flat(6)
    t.down(3)
    t.leaf_gap(11)
    t.down(1)
    t.saw_gate()
    c.put_sugar(t.x + 14, t.h + 5.2)
    t.rainbow_gap(22, hold=0.5)
    t.spikes(3, mode="hard", jump_mode="both")
    t.saw_pit(4, 3, hard_speed=6)
    t.pause(8)
    finish_up_a_zigzag(c, t, ZIGZAG_FIRST_FLOORS)
    return c


# ---------------------------------------------------------------- region 2
# The surface the second region's first cave is entered from, down a shaft.
R2L1_SURFACE = 26


@level
def r2l1():
    """Trapdoor Tunnels: the way in is a shaft down from the surface, ledge to ledge, each
    ledge's wall turning the character back over the ledge below; then bridges of trapdoors
    end in spikes: a tap on a trapdoor opens them all for a moment and the character drops to
    the tunnel below."""
    c, t, roof_from = start_down_a_shaft("W2R2L1", R2L1_SURFACE)
    t.pause(6)
    ceiling_stalactites(c, [22, 40, 77, 110, 150])
    t.spikes(1)
    t.up(2)
    t.up(2)
    t.trap_drop(10)
    t.spikes(2)
    t.saw_post()
    t.up(2)
    t.up(2)
    t.trap_drop(12)
    t.pit(4)
    t.saw_gate()
    c.put_sugar(t.x + 4.5, t.h + 4.4)
    t.pit(4, hold=0.5)
    t.up(2)
    t.up(2)
    t.trap_drop(8)
    t.spikes(2)
    t.pause(8)
    c.planned_in_game = True
    finish(c, t, roof_from=roof_from)
    return c


# The cliff top Bomb Bay's closing chimney climbs to.
R2L2_LEDGE = 25


@level
def r2l2():
    """Bomb Bay: bomb catapults throw the character up cliffs too high to jump, and at the end
    the character climbs a chimney wall to wall where no catapult helps; hard mode adds spikes
    on the heights, and a wall before the first catapult closes the steps up: the way round is
    back over the spikes and up a ledge."""
    c, t = start("W2R2L2", height=R2L2_LEDGE + 9)
    c.hard = True
    t.pause(6)
    ceiling_stalactites(c, [20, 60, 100, 140, 175])
    t.spikes(1)
    t.flat(6, deco=False)
    t.switchback(hazard="spikes", blocked="hard")
    t.flat(6)
    t.down(4)
    t.bomb_up(4)
    t.spikes(1, mode="hard", jump_mode="both")
    t.stairs_down(4)
    t.pit(4)
    t.bomb_up(4)
    t.pit(4)
    t.saw_post()
    t.stairs_down(4)
    t.spikes(2)
    c.put_sugar(t.x + 9, t.h + 8.3)
    t.bomb_up(4, tilt=15)
    t.spikes(2, mode="hard", jump_mode="both")
    t.stairs_down(4)
    t.saw_gate()
    t.pause(8)
    finish_up_a_chimney(c, t, R2L2_LEDGE, plan=True)
    return c


@level
def r2l3():
    """Rushing Galleries: boosters in mid-air fling the character over chasms no jump could
    cross, between leaves, saws and a trapdoor bridge; twice the gallery ends at a wall, and
    the way on is back over its saw or spikes and up a ledge."""
    c, t = start("W2R2L3")
    t.pause(6)
    ceiling_stalactites(c, [19, 47, 85, 120, 163])
    t.spikes(1)
    # The first dead end comes before the first booster: where a booster lands the character
    # moves with the step its tap falls on, and a turn-back soon after it would then ask for
    # that one step.
    t.flat(6, deco=False)
    t.switchback(hazard="saw")
    t.flat(6)
    t.down(4)
    t.booster_gap(16)
    t.saw_post()
    t.leaf_gap(11)
    # Two units short of the farthest a booster carries: the landing is on the ground, not
    # caught on its edge, so a tap a step off still lands.
    t.booster_gap(16)
    t.up(2)
    t.up(2)
    t.trap_drop(9)
    t.saw_track(5, 3)
    t.flat(6, deco=False)
    t.switchback()
    t.flat(6)
    t.down(4)
    c.put_sugar(t.x + 10, t.h + 3.3)
    t.booster_gap(16)
    t.spikes(2)
    t.pause(8)
    # The planner's taps miss the boosters by a step in the game from some start phases, and
    # its run knows no turns: the taps are timed from the game's own trace.
    c.planned_in_game = True
    finish(c, t)
    return c


@level
def r2l4():
    """Crystal Maze: catapults, trapdoors, travelling saws and rainbow mass one after the other,
    then out of the cave up a zig-zag of ledges, wall to wall; hard mode runs the saws faster,
    puts spikes at the landings, and a wall before the first catapult closes the steps up: the
    way round is back over a saw and up a ledge."""
    c, t = start("W2R2L4", height=ZIGZAG_MAP_HEIGHT)
    c.hard = True
    t.pause(6)
    ceiling_stalactites(c, [22, 64, 101, 140, 180])
    t.saw_track(4, 3, hard_speed=6)
    t.flat(6, deco=False)
    t.switchback(hazard="saw", blocked="hard")
    t.flat(6)
    t.down(4)
    t.bomb_up(4)
    t.trap_drop(10)
    t.spikes(2, mode="hard", jump_mode="both")
    t.rainbow_gap(24, tall=True)
    t.saw_pit(4, 3, hard_speed=6)
    t.leaf_gap(11)
    c.put_sugar(t.x + 7.5, t.h + 4.6)
    t.saw_track(5, 3, hard_speed=6)
    t.bomb_up(4)
    t.spikes(1)
    t.trap_drop(9)
    t.saw_gate()
    t.spikes(3, mode="hard", jump_mode="both")
    t.pause(8)
    finish_up_a_zigzag(c, t)
    return c


@level
def r2l5():
    """Heart of the Cavern: the whole cave in one run, every element of the world in turn and
    in pairs, a dead end turned back over its saw, and the way out up the zig-zag shaft; hard
    mode adds spikes at the landings, speeds up every travelling saw, and closes the steps up
    before the first catapult with a second dead end, turned back over its spikes."""
    c, t = start("W2R2L5", height=ZIGZAG_MAP_HEIGHT)
    c.hard = True
    t.pause(6)
    ceiling_stalactites(c, [18, 55, 96, 133, 170, 210])
    c.cobweb(2, 10)
    t.saw_post()
    t.leaf_gap(11)
    t.saw_gate()
    t.flat(6, deco=False)
    t.switchback(hazard="spikes", blocked="hard")
    t.flat(6)
    t.down(4)
    t.bomb_up(4)
    t.trap_drop(10)
    t.spikes(2, mode="hard", jump_mode="both")
    t.booster_gap(16, size=1.6)
    t.saw_track(5, 3, hard_speed=6)
    t.flat(6, deco=False)
    t.switchback(hazard="saw")
    t.flat(6)
    t.down(4)
    t.rainbow_gap(24, hold=0.45, tall=True)
    t.saw_pit(4, 3, hard_speed=6)
    t.up(1)
    t.low_roof(2)
    t.spikes(3)
    t.down(1)
    c.put_sugar(t.x + 8, t.h + 7.5)
    t.bomb_up(4, tilt=15)
    t.trap_drop(9)
    t.leaf_gap(12, hold=0.4)
    t.spikes(2, mode="hard", jump_mode="both")
    t.saw_gate(speed=400)
    t.pause(8)
    finish_up_a_zigzag(c, t)
    return c


def plan_args(course, mode):
    """The plan as plan_taps.py reads it: X:HOLD, '<X:HOLD' for a tap while running left."""
    return [f"{'<' if way < 0 else ''}{x:.2f}:{hold}" for x, hold, way, _ in course.plan[mode]]


def plan_in_game(course, mode, game):
    """Times the plan's taps from the game's own trace; the replay is replaced only by one that
    finishes the level."""
    tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "plan_taps.py")
    planned = os.path.join(tempfile.gettempdir(), f"{course.key}.{mode}.planned.json")
    done = subprocess.run([sys.executable, tool, course.key, mode, *plan_args(course, mode),
                           "--game", game, "--out", planned], capture_output=True, text=True)
    print(course.key, mode, (done.stdout + done.stderr).strip())
    if done.returncode == 0 and '"goal":true' in done.stdout:
        os.replace(planned, replay_path(course.key, mode))
        return True
    # A climb's taps are first guesses: the solver keeps them up to where the run first goes
    # wrong and searches on from there.
    print(f"{course.key} {mode}: the plan does not finish it, the replay is left as it was; "
          f"finish the plan with pebbletreks_solver --level {course.key} --mode {mode} "
          f"--seed {planned} --phases 1")
    return False


def main():
    check = "--check" in sys.argv
    game = None
    if "--plan" in sys.argv:
        at = sys.argv.index("--plan")
        game = sys.argv[at + 1]
        del sys.argv[at:at + 2]
    only = [a for a in sys.argv[1:] if not a.startswith("--")]
    for fn in LEVELS:
        c = fn()
        if only and c.key not in only:
            continue
        c.save()
        for mode in (["easy", "hard"] if c.hard else ["easy"]):
            if c.planned_in_game:
                if game:
                    plan_in_game(c, mode, game)
                else:
                    print(c.key, mode, "is planned in the game: time its taps with --plan "
                          "build/release/pebbletreks")
                continue
            r = Run(c, mode).run()
            if check or not r["goal"]:
                print(c.key, mode, {k: v for k, v in r.items() if k != "taps"})
            if r["goal"]:
                write_replay(c.key, mode, r["taps"])
        if not c.hard and os.path.exists(replay_path(c.key, "hard")):
            os.remove(replay_path(c.key, "hard"))


if __name__ == "__main__":
    main()
