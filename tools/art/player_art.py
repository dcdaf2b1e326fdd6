#!/usr/bin/env python3
"""Writes the player character art of Pebbletreks as SVG files.

    python3 tools/art/player_art.py [--out assets/art/player]

Everything is built from parameters: a body shape per base, colours and patterns per skin, a
pose per frame number. Every skin of a base uses the same body, limbs and pose for a frame
number, so swapping skins never changes the silhouette. Output keeps to what the game's SVG
reader (nanosvg) draws: paths, circles, ellipses, fills, strokes, opacity and gradients only.
See assets/art/STYLE.md for the rules the numbers below follow.
"""
import argparse
import json
import math
import os
import random

# ---------------------------------------------------------------------------------------------
# Palette: every colour used by the player art. Ramps are (base, shade, light).
INK = "#2b2233"
EYE_WHITE = "#fffaf2"
BLUSH = "#ff8fa0"
RAMPS = {
    "stone":   ("#c9b9a6", "#9d8b78", "#ece2d4"),
    "coral":   ("#ff8f6b", "#e0623f", "#ffc4a8"),
    "sun":     ("#ffd166", "#e9a93c", "#fff0b8"),
    "moss":    ("#8fcf6e", "#5e9e48", "#c8edaa"),
    "mint":    ("#9be3c4", "#5fb596", "#d2f7e8"),
    "sky":     ("#72c3f0", "#4792cf", "#c0e7ff"),
    "ice":     ("#d4f1ff", "#97cbe9", "#ffffff"),
    "frost":   ("#cdf5ea", "#b59ce6", "#ffffff"),
    "lilac":   ("#b59ce6", "#8468c4", "#ddd0f7"),
    "berry":   ("#ff7aa8", "#d6507f", "#ffc2d8"),
    "cocoa":   ("#8b5a3c", "#62392a", "#b5835f"),
    "caramel": ("#d9954a", "#a96a2c", "#f3c488"),
    "cream":   ("#fff3dc", "#e8d3b0", "#ffffff"),
    "scarlet": ("#ee4b55", "#b72f3c", "#ff9a9f"),
    "silver":  ("#e4ecf3", "#a9b8c7", "#ffffff"),
    "wood":    ("#b07a4a", "#83552f", "#d8a878"),
    "iron":    ("#7d7f94", "#585a6e", "#b0b2c4"),
}

OUTLINE = 3.0      # silhouette outline at a 128 px frame
DETAIL = 2.0       # eyes, mouth, inner lines
GROUND = 120.0     # outer edge of the soles' outline


def f(x):
    s = "%.1f" % x
    return "0" if s in ("-0.0", "0.0") else (s[:-2] if s.endswith(".0") else s)


def pts(points):
    return " ".join("%s %s" % (f(x), f(y)) for x, y in points)


def poly_d(points):
    return "M" + pts(points[:1]) + " L" + pts(points[1:]) + " Z"


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Svg:
    def __init__(self, size):
        self.size = size
        self.defs = []
        self.items = []
        self.ids = 0

    def new_id(self, stem):
        self.ids += 1
        return "%s%d" % (stem, self.ids)

    def add(self, s):
        self.items.append(s)

    def path(self, d, fill="none", stroke=None, sw=OUTLINE, opacity=None, extra=""):
        a = '<path d="%s" fill="%s"' % (d, fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke, f(sw))
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity) if opacity >= 0.1 else ' opacity="%.2f"' % opacity
        self.add(a + extra + "/>")

    def polygon(self, points, fill, stroke=None, sw=OUTLINE, opacity=None):
        self.path(poly_d(points), fill, stroke, sw, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=DETAIL, rot=0.0, opacity=None):
        a = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        if rot:
            a += ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy))
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        self.add(a + "/>")

    def circle(self, cx, cy, r, fill, stroke=None, sw=DETAIL):
        a = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        self.add(a + "/>")

    def capsule(self, p0, p1, width, color, outline=INK):
        """A rounded limb: an ink stroke under a colour stroke (outline width OUTLINE)."""
        d = "M%s L%s" % (pts([p0]), pts([p1]))
        self.path(d, "none", outline, width + 2 * OUTLINE)
        self.path(d, "none", color, width)

    def soft_highlight(self, cx, cy, rx, ry, rot, color, strength=0.9):
        gid = self.new_id("hl")
        self.defs.append(
            '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="0.55" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (gid, color, f(strength), color, f(strength * 0.75), color))
        self.ellipse(cx, cy, rx, ry, "url(#%s)" % gid, rot=rot)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.size, self.size, self.size, self.size))
        body = []
        if self.defs:
            body.append("<defs>" + "".join(self.defs) + "</defs>")
        body += self.items
        return head + "\n" + "\n".join(body) + "\n</svg>\n"


# ---------------------------------------------------------------------------------------------
# Geometry helpers

def signed_area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def clip(subject, clipper):
    """Sutherland-Hodgman: `subject` (any simple polygon) inside the convex polygon `clipper`."""
    sign = 1 if signed_area(clipper) > 0 else -1
    out = list(subject)
    for i in range(len(clipper)):
        a, b = clipper[i], clipper[(i + 1) % len(clipper)]

        def inside(p):
            return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= 0

        def cross(p, q):
            x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
            dx, dy = b[0] - a[0], b[1] - a[1]
            den = dx * (y2 - y1) - dy * (x2 - x1)
            t = (dx * (a[1] - y1) - dy * (a[0] - x1)) / den if den else 0
            return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

        src, out = out, []
        if not src:
            break
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q))
    return out


def hull(points):
    p = sorted(set(points))
    if len(p) < 3:
        return p

    def half(seq):
        h = []
        for q in seq:
            while len(h) >= 2 and (h[-1][0] - h[-2][0]) * (q[1] - h[-2][1]) - (h[-1][1] - h[-2][1]) * (q[0] - h[-2][0]) <= 0:
                h.pop()
            h.append(q)
        return h
    lo, hi = half(p), half(reversed(p))
    return lo[:-1] + hi[:-1]


def scale_about(points, c, s):
    return [(c[0] + (x - c[0]) * s, c[1] + (y - c[1]) * s) for x, y in points]


def ellipse_poly(cx, cy, rx, ry, n=40, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def rot_vec(angle_deg, length):
    a = math.radians(angle_deg)
    return (math.cos(a) * length, math.sin(a) * length)


# ---------------------------------------------------------------------------------------------
# Bases: the body shape and limbs. (u, v) are body coordinates, -1..1 across the body.

BASES = {
    "runner": dict(rx=34, ry=32, n_top=2.1, n_bot=2.6, bot=0.93, lean=0.0, taper=0.0,
                   bottom=113.5, eye=1.0, foot_w=9, foot_len=4.5, arm_w=8, arm_len=15),
    "dasher": dict(rx=31, ry=33, n_top=2.0, n_bot=2.5, bot=0.92, lean=0.24, taper=0.10,
                   bottom=113.5, eye=0.95, eye_v=-0.32, foot_w=8, foot_len=5.0, arm_w=7, arm_len=15),
    "icer":   dict(rx=34, ry=31, facets=True, bot=0.95, lean=0.0, taper=0.0,
                   bottom=110.0, eye=1.0, foot_w=9, foot_len=4.0, arm_w=8, arm_len=15),
    "slider": dict(rx=38, ry=28, n_top=2.25, n_bot=2.8, bot=0.92, lean=0.0, taper=0.0,
                   bottom=114.0, eye=1.0, foot_w=8, foot_len=4.0, arm_w=7, arm_len=16,
                   hand=6.5),
}

# Crystal outline of the ice runner (body coordinates, clockwise from the top).
ICE_OUTLINE = [(-0.28, -1.0), (0.32, -0.96), (0.8, -0.6), (1.0, -0.02), (0.88, 0.56),
               (0.46, 0.95), (-0.2, 0.95), (-0.72, 0.74), (-1.0, 0.18), (-0.86, -0.52)]


class Body:
    """One base in one pose: maps body coordinates to pixels and knows its outline."""

    def __init__(self, base, pose):
        self.b = base
        self.rx = base["rx"] * pose["sx"]
        self.ry = base["ry"] * pose["sy"]
        self.cx = 64 + pose.get("dx", 0)
        bottom = base["bottom"] + pose.get("dy", 0)
        self.cy = bottom - self.ry * base["bot"]
        self.lean = base["lean"] + pose.get("lean", 0)
        if base.get("facets"):
            self.uv = list(ICE_OUTLINE)
        else:
            self.uv = []
            n = 72
            for i in range(n):
                t = 2 * math.pi * i / n
                c, s = math.cos(t), math.sin(t)
                e = 2.0 / (base["n_top"] if s < 0 else base["n_bot"])
                u = math.copysign(abs(c) ** e, c)
                v = math.copysign(abs(s) ** e, s)
                if s > 0:
                    v *= base["bot"]
                u *= 1 - base["taper"] * (-v)   # narrower towards the top
                self.uv.append((u, v))
        self.outline = [self.P(u, v) for u, v in self.uv]

    def P(self, u, v):
        return (self.cx + u * self.rx - self.lean * v * self.ry, self.cy + v * self.ry)

    def inner(self):
        """The lit part of the body: the outline shrunk towards the top-left."""
        return scale_about(self.outline, self.P(-0.38, -0.45), 0.86)


# ---------------------------------------------------------------------------------------------
# Poses per frame number. feet: (dx, lift, tilt) front then back; arms: angles in degrees
# (0 = pointing right, 90 = down) front then back; face: 1 = facing right, 0 = facing us.

def run_pose(n):
    th = math.radians(60 * n)
    contact = abs(math.cos(th))
    pose = dict(sx=1 + 0.035 * contact, sy=1 - 0.035 * contact, dy=-2.5 * abs(math.sin(th)),
                face=1.0, look=(1.0, 0.05), eyes="open", mouth="smile", wind=(0.0, n))
    front = (3 + 10 * math.cos(th), 5 * max(0.0, -math.sin(th)), -14 * max(0.0, -math.sin(th)))
    back = (-3 + 10 * math.cos(th + math.pi), 5 * max(0.0, -math.sin(th + math.pi)),
            -14 * max(0.0, -math.sin(th + math.pi)))
    pose["feet"] = [front, back]
    pose["arms"] = [(40 - 28 * math.cos(th), 1.0), (140 - 28 * math.cos(th), 1.0)]
    return pose


POSES = [run_pose(n) for n in range(6)] + [
    # jump: stretch up, arms up
    dict(sx=0.88, sy=1.13, dy=-3, face=1.0, look=(0.55, -0.85), eyes="wide", mouth="open",
         feet=[(7, 2, 20), (-6, 2.5, 16)], arms=[(-62, 1.4), (-118, 1.4)], wind=(0.7, 0)),
    dict(sx=0.94, sy=1.06, dy=-3, face=1.0, look=(0.7, -0.6), eyes="wide", mouth="open",
         feet=[(7, 1.5, 12), (-6, 1.5, 10)], arms=[(-48, 1.3), (-132, 1.3)], wind=(0.35, 2)),
    # fall: arms out, squash in anticipation
    dict(sx=1.0, sy=1.0, dy=-2, face=1.0, look=(0.45, 0.85), eyes="wide", mouth="o",
         feet=[(7, 1, -6), (-7, 1, 6)], arms=[(-12, 1.3), (-168, 1.3)], wind=(-0.5, 4)),
    dict(sx=1.06, sy=0.94, dy=-1, face=1.0, look=(0.35, 0.95), eyes="wide", mouth="o",
         feet=[(9, 0, -4), (-9, 0, 4)], arms=[(-26, 1.35), (-154, 1.35)], wind=(-0.75, 5)),
    # turn: a quick squash, turning to face us, then glancing towards the new side
    dict(sx=1.1, sy=0.9, dy=0, face=0.0, look=(0.0, 0.1), eyes="open", mouth="smile",
         feet=[(6, 0, 0), (-6, 0, 0)], arms=[(30, 1.0), (150, 1.0)], wind=(0.45, 1)),
    dict(sx=1.03, sy=0.97, dy=0, face=-0.45, look=(-0.9, 0.0), eyes="open", mouth="smile",
         feet=[(-2, 0, 0), (-10, 1, 0)], arms=[(40, 1.0), (132, 1.0)], wind=(-0.3, 3)),
    # land: squash, then recover
    dict(sx=1.18, sy=0.82, dy=0, face=1.0, look=(0.6, 0.3), eyes="happy", mouth="grin",
         feet=[(10, 0, 0), (-10, 0, 0)], arms=[(22, 1.1), (158, 1.1)], wind=(0.9, 2)),
    dict(sx=0.97, sy=1.04, dy=-0.5, face=1.0, look=(0.9, 0.1), eyes="open", mouth="smile",
         feet=[(6, 0, 0), (-6, 0, 0)], arms=[(50, 1.0), (130, 1.0)], wind=(0.2, 4)),
]
FRAMES = len(POSES)  # 14


# ---------------------------------------------------------------------------------------------
# Skins: colours, patterns and accessories inside the silhouette.

SKINS = {
    "runner": {
        "classic": dict(body="stone", feet="coral", hands="stone",
                        patterns=[("spots", [(-0.55, 0.2, 2.2), (-0.35, 0.5, 1.6), (0.05, 0.62, 2.0),
                                             (-0.7, -0.15, 1.5), (0.12, -0.72, 1.7)])]),
        "sunset": dict(body="coral", feet="cocoa", hands="coral",
                       patterns=[("belly", "sun", 0.2, 0.5, 0.62, 0.5)]),
        "moss": dict(body="moss", feet="wood", hands="moss",
                     patterns=[("spots", [(-0.6, 0.1, 3.0), (-0.3, 0.48, 2.2), (-0.72, -0.3, 2.0),
                                          (0.1, -0.75, 2.4), (0.35, 0.62, 1.8)]),
                               ("sprout",)]),
        # The two skins that the promotional codes give.
        "surfer": dict(body="sky", feet="sun", hands="sky",
                       patterns=[("wave", "sun", 0.3, 0.26), ("wave", "cream", 0.58, 0.1)]),
        "tonne": dict(body="wood", feet="iron", hands="wood",
                      patterns=[("staves", [-0.62, -0.2, 0.22, 0.62]),
                                ("bands", "iron", [(-0.52, -0.4), (0.42, 0.54)])]),
    },
    "dasher": {
        "classic": dict(body="sky", feet="scarlet", hands="sky", scarf="scarlet",
                        patterns=[("spots", [(-0.7, -0.05, 1.6), (-0.52, -0.28, 1.3), (-0.78, 0.62, 1.5)])]),
        "nightfall": dict(body="lilac", feet="sun", hands="lilac", scarf="sun",
                          patterns=[("stripes", "shade", [(0.42, 0.56), (0.66, 0.8)])]),
        "meadow": dict(body="moss", feet="wood", hands="moss", scarf="berry",
                       patterns=[("belly", "sun", 0.28, 0.62, 0.5, 0.34)]),
    },
    "icer": {
        "classic": dict(body="ice", feet="sky", hands="ice", blade="silver"),
        "aurora": dict(body="frost", feet="lilac", hands="frost", blade="sun"),
    },
    "slider": {
        "classic": dict(body="cocoa", feet="cocoa", hands="berry", patterns=[]),
        "caramel": dict(body="caramel", feet="cocoa", hands="cocoa",
                        patterns=[("cap", "cream", -0.35)]),
        "mintchip": dict(body="mint", feet="cocoa", hands="cocoa",
                         patterns=[("chips", [(-0.55, -0.35, 15), (-0.2, 0.45, -30), (-0.05, -0.72, 60),
                                              (-0.72, 0.25, 100), (0.45, 0.55, 20), (-0.25, -0.05, -70)])]),
    },
}


# Where a base's skins sit in its list when that is not simply in order: the places between stay
# free (null in skins.json) for the shop's skins, and the skins the codes give keep the numbers
# the codes store.
SKIN_PLACES = {
    "runner": {"surfer": 8, "tonne": 9},
}


def skin_list(base_name):
    """The base's skins.json: folder names at their places, None for a free place."""
    places = SKIN_PLACES.get(base_name, {})
    listed = [name for name in SKINS[base_name] if name not in places]
    size = max([len(listed)] + [i + 1 for i in places.values()])
    out = listed + [None] * (size - len(listed))
    for name, i in places.items():
        assert out[i] is None, "%s: place %d taken twice" % (base_name, i)
        out[i] = name
    return out


def ramp(name):
    return RAMPS[name]


# ---------------------------------------------------------------------------------------------
# Drawing a body frame

def draw_feet(svg, base, body, pose, skin, front):
    feet_c = ramp(skin["feet"])
    w, hl = base["foot_w"], base["foot_len"]
    blade = skin.get("blade")
    lift_extra = 0
    idx = 0 if front else 1
    dx, lift, tilt = pose["feet"][idx]
    x = body.cx + dx
    if blade:
        y = GROUND - 9.5 - 4.0 - lift   # blade: 9.5 below the boot, 4 px half-thickness
    else:
        y = GROUND - w / 2 - OUTLINE - lift - lift_extra
    v = rot_vec(tilt, hl)
    p0, p1 = (x - v[0], y - v[1]), (x + v[0], y + v[1])
    color = feet_c[0] if front else feet_c[1]
    if blade:
        bc = ramp(blade)
        # skate blade under the boot, toe curling up at the front
        a = math.radians(tilt)
        ca, sa = math.cos(a), math.sin(a)

        def T(px, py):
            return (x + px * ca - py * sa, y + px * sa + py * ca)
        d = "M%s L%s Q%s %s" % (pts([T(-8, 9.5)]), pts([T(6, 9.5)]), pts([T(11, 9.5)]), pts([T(10, 4.5)]))
        svg.path(d, "none", INK, 3 + 2 * OUTLINE - 1)
        svg.path(d, "none", bc[0] if front else bc[1], 3)
    svg.capsule(p0, p1, w, color)
    if front:
        # one small soft shine on the toe
        svg.ellipse(p1[0] - 1, p1[1] - w * 0.22, 1.8, 1.1, feet_c[2], opacity=0.8)


def draw_arm(svg, base, body, pose, skin, front):
    hands = ramp(skin["hands"])
    angle, length = pose["arms"][0 if front else 1]
    su = 0.68 if front else -0.68
    if pose["face"] < 0.5:
        su = 0.72 if front else -0.72
    sh = body.P(su, 0.12)
    v = rot_vec(angle, base["arm_len"] * length + 0.2 * body.rx - 6)
    end = (sh[0] + v[0], sh[1] + v[1])
    color = hands[0] if front else hands[1]
    if base.get("hand"):
        arm_c = ramp(skin["body"])
        svg.capsule(sh, end, base["arm_w"], arm_c[0] if front else arm_c[1])
        r = base["hand"]
        svg.circle(end[0], end[1], r + OUTLINE / 2, INK)
        svg.circle(end[0], end[1], r - OUTLINE / 2, color)
        svg.ellipse(end[0] - r * 0.3, end[1] - r * 0.35, r * 0.32, r * 0.22, hands[2], rot=-30,
                    opacity=0.9)
    else:
        svg.capsule(sh, end, base["arm_w"], color)


def fill_two_tone(svg, shape, whole, lit_part, colours):
    """A shape of another ramp on the body: its shade where it covers the body, its base where
    it covers the lit part. True when some of it is lit."""
    outer = clip(shape, whole)
    if len(outer) > 2:
        svg.polygon(outer, colours[1])
    lit = clip(shape, lit_part)
    if len(lit) > 2:
        svg.polygon(lit, colours[0])
    return len(lit) > 2


def draw_patterns(svg, body, skin, inner):
    c = ramp(skin["body"])
    clip_to = hull(inner)
    whole = hull(body.outline)
    for p in skin.get("patterns", []):
        kind = p[0]
        if kind == "spots":
            for u, v, r in p[1]:
                x, y = body.P(u, v)
                svg.ellipse(x, y, r * body.rx / 34, r * 0.8 * body.ry / 32, c[1], rot=-20)
        elif kind == "chips":
            for u, v, rot in p[1]:
                x, y = body.P(u, v)
                k = body.rx / 39
                tri = [(x - 3.2 * k, y + 2 * k), (x + 3.2 * k, y + 2.2 * k), (x + 0.3 * k, y - 3 * k)]
                c2, s2 = math.cos(math.radians(rot)), math.sin(math.radians(rot))
                tri = [(x + (px - x) * c2 - (py - y) * s2, y + (px - x) * s2 + (py - y) * c2) for px, py in tri]
                svg.polygon(tri, RAMPS["cocoa"][0], RAMPS["cocoa"][1], 1.5)
        elif kind == "belly":
            _, col, u, v, ru, rv = p
            cxy = body.P(u, v)
            shape = clip(ellipse_poly(cxy[0], cxy[1], ru * body.rx, rv * body.ry, 48), whole)
            svg.polygon(shape, ramp(col)[1])
            shape2 = clip(ellipse_poly(cxy[0], cxy[1], ru * body.rx, rv * body.ry, 48), clip_to)
            if len(shape2) > 2:
                svg.polygon(shape2, ramp(col)[0])
        elif kind == "stripes":
            col = c[1] if p[1] == "shade" else c[2]
            for v0, v1 in p[2]:
                band = [body.P(-1.4, v0 - 0.12), body.P(1.4, v0 + 0.12), body.P(1.4, v1 + 0.12),
                        body.P(-1.4, v1 - 0.12)]
                band = clip(band, clip_to)
                if len(band) > 2:
                    svg.polygon(band, col)
        elif kind == "bands":
            # hoops of another colour round the body, in their own three tones
            _, col, levels = p
            cr = ramp(col)
            for v0, v1 in levels:
                band = [body.P(-1.4, v0), body.P(1.4, v0), body.P(1.4, v1), body.P(-1.4, v1)]
                if fill_two_tone(svg, band, whole, clip_to, cr):
                    a, b_ = body.P(-0.7, v0 + 0.3 * (v1 - v0)), body.P(-0.1, v0 + 0.3 * (v1 - v0))
                    svg.path("M%s L%s" % (pts([a]), pts([b_])), "none", cr[2], 1.5, opacity=0.9)
        elif kind == "staves":
            # the seams between a barrel's staves: bowed lines in the shade tone
            # (meridians of the round body, so they stay inside its outline)
            for u in p[1]:
                seam = [body.P(u * math.sqrt(1 - v * v), v) for v in (x / 10 for x in range(-8, 9))]
                svg.path("M" + " L".join(pts([q]) for q in seam), "none", c[1], 1.5)
        elif kind == "wave":
            # a surf wave rolling across the body: a band whose upper edge curls in crests
            _, col, level, height = p
            cr = ramp(col)
            edge = []
            for i in range(33):
                u = 1.4 - 2.8 * i / 32
                crest = 0.5 + 0.5 * math.cos(u * 4.2 + 0.4)
                edge.append(body.P(u, level - height * crest ** 2))
            band = edge + [body.P(-1.4, level + height), body.P(1.4, level + height)]
            fill_two_tone(svg, band, whole, clip_to, cr)
        elif kind == "streak":
            # a swept flash across the brow, pointing backwards
            _, which, u, v = p
            col = c[2]
            a = body.P(u + 0.55, v - 0.08)
            b_ = body.P(u - 0.25, v - 0.2)
            cc = body.P(u - 0.3, v + 0.06)
            d = "M%s Q%s %s L%s Q%s %s Z" % (pts([a]), pts([body.P(u + 0.1, v - 0.2)]), pts([b_]),
                                             pts([cc]), pts([body.P(u + 0.15, v + 0.05)]), pts([a]))
            svg.path(d, col)
        elif kind == "cap":
            _, col, level = p
            cr = ramp(col)
            # a cream cap with three round drips
            pts_ = []
            for i in range(25):
                u = 1.3 - 2.6 * i / 24
                drip = 0.16 * max(0.0, math.cos(u * 7.5 + 0.6)) ** 3
                pts_.append(body.P(u, level + drip + 0.04 * math.sin(u * 4)))
            top = [body.P(-1.3, -1.3), body.P(1.3, -1.3)]
            cap = clip(top + pts_, whole)
            svg.polygon(cap, cr[1])
            cap2 = clip(top + pts_, hull(scale_about(body.outline, body.P(-0.3, -0.9), 0.9)))
            if len(cap2) > 2:
                svg.polygon(cap2, cr[0])
        elif kind == "sprout":
            pass  # drawn after the outline


def draw_sprout(svg, body):
    g = RAMPS["moss"]
    base = body.P(0.05, -0.97)
    tip = (base[0] + 1, base[1] - 7)
    svg.path("M%s Q%s %s" % (pts([base]), pts([(base[0] - 2, base[1] - 4)]), pts([tip])), "none", INK, 2 + 2)
    svg.path("M%s Q%s %s" % (pts([base]), pts([(base[0] - 2, base[1] - 4)]), pts([tip])), "none", g[1], 2)
    leaf = "M%s Q%s %s Q%s %s Z" % (pts([tip]), pts([(tip[0] + 4, tip[1] - 7)]), pts([(tip[0] + 11, tip[1] - 4)]),
                                    pts([(tip[0] + 6, tip[1] + 2)]), pts([tip]))
    svg.path(leaf, g[2], INK, DETAIL)


def draw_eyes(svg, base, body, pose):
    face = pose["face"]
    es = base["eye"]
    uc = 0.3 * face
    spread = 0.27 if abs(face) > 0.5 else 0.31
    sq_x, sq_y = math.sqrt(pose["sx"]), math.sqrt(pose["sy"])
    wide = 1.08 if pose["eyes"] == "wide" else 1.0
    eyes = []
    for side in (-1, 1):   # far (left), near (right) when facing right
        u = uc + side * spread
        near = side * (1 if face >= 0 else -1) > 0 or abs(face) < 0.2
        size = 1.0 if near else 0.9
        fore = 1 - 0.12 * abs(face) * (0 if near else 1)
        x, y = body.P(u, base.get("eye_v", -0.2))
        rx = 6.6 * es * size * fore * sq_x * wide
        ry = 8.6 * es * size * sq_y * wide
        eyes.append((x, y, rx, ry))
    lx, ly = pose["look"]
    for x, y, rx, ry in eyes:
        if pose["eyes"] == "happy":
            d = "M%s Q%s %s" % (pts([(x - rx, y + ry * 0.25)]), pts([(x, y - ry * 0.9)]),
                                pts([(x + rx, y + ry * 0.25)]))
            svg.path(d, "none", INK, 2.6)
            continue
        svg.ellipse(x, y, rx, ry, EYE_WHITE, INK, DETAIL)
        pr_x, pr_y = rx * 0.62, ry * 0.64
        px, py = x + lx * (rx - pr_x) * 0.85, y + ly * (ry - pr_y) * 0.85
        svg.ellipse(px, py, pr_x, pr_y, INK)
        svg.circle(px - pr_x * 0.32, py - pr_y * 0.38, pr_x * 0.38, "#ffffff")
        svg.circle(px + pr_x * 0.35, py + pr_y * 0.4, pr_x * 0.16, "#ffffff")
    # blush under each eye, outward side
    for i, (x, y, rx, ry) in enumerate(eyes):
        bx = x + (-0.45 if i == 0 else 0.45) * rx
        svg.ellipse(bx, y + ry + 3.5 * sq_y, 4.6 * sq_x, 2.6 * sq_y, BLUSH, opacity=0.6)
    # mouth between the eyes
    mx = (eyes[0][0] + eyes[1][0]) / 2 + 1.0 * face
    my = eyes[0][1] + eyes[0][3] + 4.5 * sq_y
    m = pose["mouth"]
    if m == "smile":
        d = "M%s Q%s %s" % (pts([(mx - 3.6, my - 0.6)]), pts([(mx, my + 3.4)]), pts([(mx + 3.6, my - 0.6)]))
        svg.path(d, "none", INK, DETAIL)
    elif m == "grin":
        d = "M%s Q%s %s Z" % (pts([(mx - 5.5, my - 1.2)]), pts([(mx, my + 6)]), pts([(mx + 5.5, my - 1.2)]))
        svg.path(d, INK, INK, DETAIL)
        svg.ellipse(mx, my + 1.9, 2.6, 1.2, BLUSH)
    elif m == "open":
        d = "M%s Q%s %s Z" % (pts([(mx - 4, my - 1)]), pts([(mx, my + 7.5)]), pts([(mx + 4, my - 1)]))
        svg.path(d, INK, INK, DETAIL)
        svg.ellipse(mx, my + 2.6, 2.2, 1.3, BLUSH)
    elif m == "o":
        svg.ellipse(mx, my + 1.2, 2.4, 3.0, INK)


def draw_ice_body(svg, body, c):
    """Crystal body: a ring of facets lit from the top-left round a flat table."""
    outer = body.outline
    centre = body.P(-0.08, -0.12)
    table = scale_about(outer, centre, 0.56)
    lx, ly = -0.6, -0.8
    svg.polygon(outer, c[0])
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        nx, ny = b[1] - a[1], -(b[0] - a[0])
        ln = math.hypot(nx, ny) or 1
        if signed_area(outer) < 0:
            nx, ny = -nx, -ny
        dot = (nx * lx + ny * ly) / ln
        col = c[2] if dot > 0.45 else (c[1] if dot < -0.25 else None)
        quad = [a, b, table[(i + 1) % n], table[i]]
        if col:
            svg.polygon(quad, col)
    svg.polygon(table, mix(c[0], c[2], 0.35))
    for i in range(n):
        svg.path("M%s L%s" % (pts([outer[i]]), pts([table[i]])), "none", c[1], 1.5, opacity=0.9)
    svg.polygon(table, "none", c[1], 1.5, opacity=0.9)
    # one soft glint on the top-left facet
    gx, gy = body.P(-0.55, -0.62)
    svg.soft_highlight(gx, gy, 0.16 * body.rx, 0.09 * body.ry, -40, "#ffffff", 1.0)


def draw_scarf_tails(svg, body, pose, c, wind):
    bend, phase = wind
    k = body.P(-0.86, 0.3)
    for j, (length, amp, width, col) in enumerate(((25, 3.2, 10.0, c[1]), (19, 2.6, 9.0, c[0]))):
        cl = []
        for i in range(10):
            t = i / 9
            x = k[0] + 2 - t * length
            y = k[1] + ((-1.5 - t * 6) if j == 0 else (2 + t * 4)) + t * t * bend * 12 + amp * t * math.sin(t * 5 - phase * 1.05 - j * 0.9)
            cl.append((x, y))
        left, right = [], []
        for i in range(10):
            t = i / 9
            a = cl[max(0, i - 1)]
            b = cl[min(9, i + 1)]
            tx, ty = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(tx, ty) or 1
            nx, ny = -ty / ln, tx / ln
            w = width * (1 - 0.55 * t) / 2
            left.append((cl[i][0] + nx * w, cl[i][1] + ny * w))
            right.append((cl[i][0] - nx * w, cl[i][1] - ny * w))
        # a notched end
        end = cl[-1]
        notch = (end[0] + 2.5, end[1])
        svg.polygon(left + [notch] + right[::-1], col, INK, OUTLINE - 0.5)


def draw_scarf_band(svg, body, c):
    bulge = hull(scale_about(body.outline, (body.cx, body.cy), 1.05))
    band = [body.P(-1.5, 0.12), body.P(1.5, 0.22), body.P(1.5, 0.5), body.P(-1.5, 0.42)]
    band = clip(band, bulge)
    svg.polygon(band, c[0], INK, OUTLINE - 0.5)
    low = [body.P(-1.5, 0.32), body.P(1.5, 0.41), body.P(1.5, 0.5), body.P(-1.5, 0.42)]
    low = clip(low, hull(scale_about(body.outline, (body.cx, body.cy), 1.03)))
    if len(low) > 2:
        svg.polygon(low, c[1])
    k = body.P(-0.9, 0.27)
    svg.ellipse(k[0] + 1, k[1] + 1, 4.8, 5.4, c[0], INK, OUTLINE - 0.5)
    svg.ellipse(k[0] - 0.3, k[1] - 0.6, 1.8, 1.5, c[2], opacity=0.9)


def body_frame(base_name, skin, n):
    base = BASES[base_name]
    pose = POSES[n]
    body = Body(base, pose)
    c = ramp(skin["body"])
    svg = Svg(128)
    hands_front = False
    # behind the body: far foot, far arm, scarf tails
    draw_feet(svg, base, body, pose, skin, front=False)
    draw_arm(svg, base, body, pose, skin, front=False)
    if skin.get("scarf"):
        draw_scarf_tails(svg, body, pose, ramp(skin["scarf"]), pose["wind"])
    if not hands_front:
        draw_arm(svg, base, body, pose, skin, front=True)
    # the body: shade, lit part, patterns, highlight, outline
    if base.get("facets"):
        draw_ice_body(svg, body, c)
    else:
        svg.polygon(body.outline, c[1])
        inner = body.inner()
        svg.polygon(inner, c[0])
        draw_patterns(svg, body, skin, inner)
        hx, hy = body.P(-0.45, -0.55)
        svg.soft_highlight(hx, hy, 0.3 * body.rx, 0.17 * body.ry, -35, c[2], 0.95)
    svg.polygon(body.outline, "none", INK, OUTLINE)
    if skin.get("scarf"):
        draw_scarf_band(svg, body, ramp(skin["scarf"]))
    if any(p[0] == "sprout" for p in skin.get("patterns", [])):
        draw_sprout(svg, body)
    draw_eyes(svg, base, body, pose)
    draw_feet(svg, base, body, pose, skin, front=True)
    if hands_front:
        draw_arm(svg, base, body, pose, skin, front=True)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Death pieces: 32 x 32 bits of the skin's pebble

def shard(rng, cx, cy, r, n, jag):
    out = []
    start = rng.uniform(0, math.pi * 2)
    for i in range(n):
        t = start + 2 * math.pi * i / n + rng.uniform(-0.25, 0.25)
        rr = r * rng.uniform(1 - jag, 1)
        out.append((cx + math.cos(t) * rr, cy + math.sin(t) * rr * 0.85))
    return out


def shaded_piece(svg, poly, c, sw=2.0, hl=True):
    svg.polygon(poly, c[1])
    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    svg.polygon(scale_about(poly, (x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.28), 0.8), c[0])
    if hl:
        svg.soft_highlight(x0 + (x1 - x0) * 0.32, y0 + (y1 - y0) * 0.3, (x1 - x0) * 0.18, (y1 - y0) * 0.11,
                           -35, c[2], 0.95)
    svg.polygon(poly, "none", INK, sw)


def death_piece(base_name, skin_name, skin, k):
    c = ramp(skin["body"])
    rng = random.Random("%s/%s/%d" % (base_name, skin_name, k))
    svg = Svg(32)
    facets = BASES[base_name].get("facets")
    if base_name == "dasher" and k == 3:
        sc = ramp(skin["scarf"])
        d = "M6 13 Q12 9 17 13 T28 12 L27 18 Q22 21 17 18 T6 19 Z"
        svg.path(d, sc[0], INK, 2.0)
        svg.path("M7 17 Q12 15 17 17.5 T27 16.5", "none", sc[1], 2.0)
        svg.ellipse(10, 13.5, 2, 1.1, sc[2], opacity=0.9)
        return svg.text()
    if k == 3:
        # crumbs: three little bits
        for (x, y, r) in ((10, 20, 5.2), (21, 12, 4.2), (22, 23, 3.4)):
            p = shard(rng, x, y, r, 5 if facets else 7, 0.35 if facets else 0.15)
            shaded_piece(svg, p, c, 1.8, hl=r > 4)
        return svg.text()
    r = (12.5, 10.5, 9.0)[k]
    if facets:
        p = shard(rng, 16, 16.5, r, (5, 4, 6)[k], 0.3)
        shaded_piece(svg, p, c, 2.0)
        ctr = (sum(q[0] for q in p) / len(p) - 1, sum(q[1] for q in p) / len(p) - 1)
        for q in p[:3]:
            svg.path("M%s L%s" % (pts([ctr]), pts([q])), "none", c[1], 1.2, opacity=0.9)
    elif base_name == "slider":
        p = ellipse_poly(16, 17, r, r * 0.8, 24)
        p = [(x + rng.uniform(-0.8, 0.8), y + rng.uniform(-0.8, 0.8)) for x, y in p]
        shaded_piece(svg, p, c, 2.0)
    else:
        p = shard(rng, 16, 16.5, r, (7, 5, 6)[k], 0.32)
        shaded_piece(svg, p, c, 2.0)
    # a speck of the skin's pattern on the biggest piece
    if k == 0:
        for pat in skin.get("patterns", []):
            if pat[0] in ("spots",):
                svg.ellipse(18, 19, 2, 1.6, c[1], rot=-20)
            elif pat[0] == "chips":
                svg.polygon([(14, 20), (19, 20.5), (16.5, 16.5)], RAMPS["cocoa"][0], RAMPS["cocoa"][1], 1.2)
            elif pat[0] in ("belly", "cap"):
                col = ramp(pat[1])
                svg.ellipse(18, 20, 4.5, 2.6, col[0], rot=-15)
            elif pat[0] == "stripes":
                svg.path("M10 20 L23 17", "none", c[1], 2.4)
            elif pat[0] in ("bands", "wave"):
                svg.path("M9 20 L24 17", "none", ramp(pat[1])[0], 2.6)
            elif pat[0] == "staves":
                svg.path("M15 9 Q13 16 15 23", "none", c[1], 1.5)
    return svg.text()


# ---------------------------------------------------------------------------------------------
# Tags: 64 x 64, root at (4, 32); they point along +x and their cloth trails towards -y.

TAG_ROOT = (4.0, 32.0)


def tag_wind(n):
    return POSES[n]["wind"]


def tag_pennant(n):
    bend, phase = tag_wind(n)
    svg = Svg(64)
    wood, flag = RAMPS["wood"], RAMPS["scarlet"]
    ang = math.radians(8 * bend)
    L = 50.0
    d_ = (math.cos(ang), math.sin(ang))
    nrm = (d_[1], -d_[0])  # towards -y

    def S(t, o):
        return (TAG_ROOT[0] + d_[0] * t + nrm[0] * o, TAG_ROOT[1] + d_[1] * t + nrm[1] * o)
    tip = S(L, 0)
    # the cloth: hoisted on the stick from 28 to 47, flying out to -y, its free tip trailing back
    ph = math.radians(60) * phase
    fly = 21 - 3 * abs(bend)
    tip_along = 31 - 6 * bend + 2.5 * math.sin(ph)
    top, bot, mid = [], [], []
    m = 8
    for i in range(m + 1):
        t = i / m
        wave = 2.0 * math.sin(t * 3.4 - ph) * t
        ta = 47 + (tip_along - 47) * t
        tb = 28 + (tip_along - 28) * t
        top.append(S(ta, 1.5 + fly * t + wave))
        bot.append(S(tb, 1.5 + fly * t + wave * 0.7))
        mid.append(S((ta + tb) / 2, 1.5 + fly * t + wave * 0.85))
    cloth = top + bot[::-1][1:]
    stick_d = "M%s L%s" % (pts([S(0, 0)]), pts([tip]))
    svg.path(stick_d, "none", INK, 3 + 2 * 2.5)
    svg.path(stick_d, "none", wood[0], 3)
    svg.polygon(cloth, flag[0])
    # one fold shade on the half nearest the root, one light stripe on the outer half
    svg.polygon(bot + mid[::-1][1:], flag[1])
    stripe = [((a[0] * 2 + b[0]) / 3, (a[1] * 2 + b[1]) / 3) for a, b in zip(top, mid)][:6]
    svg.path("M" + pts(stripe[:1]) + " L" + pts(stripe[1:]), "none", flag[2], 2.4)
    svg.polygon(cloth, "none", INK, 2.5)
    svg.circle(tip[0], tip[1], 4.2, INK)
    svg.circle(tip[0], tip[1], 2.8, RAMPS["sun"][0])
    svg.circle(tip[0] - 0.9, tip[1] - 0.9, 1.0, RAMPS["sun"][2])
    return svg.text()


def ribbon_tail(cl, w0, w1):
    left, right = [], []
    m = len(cl)
    for i in range(m):
        t = i / (m - 1)
        a, b = cl[max(0, i - 1)], cl[min(m - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        w = (w0 + (w1 - w0) * t) / 2
        left.append((cl[i][0] + nx * w, cl[i][1] + ny * w))
        right.append((cl[i][0] - nx * w, cl[i][1] - ny * w))
    end = cl[-1]
    prev = cl[-2]
    tx, ty = end[0] - prev[0], end[1] - prev[1]
    ln = math.hypot(tx, ty) or 1
    notch = (end[0] - tx / ln * 3.5, end[1] - ty / ln * 3.5)
    return left + [notch] + right[::-1]


def tag_ribbon(n):
    bend, phase = tag_wind(n)
    svg = Svg(64)
    c = RAMPS["berry"]
    ph = math.radians(60) * phase
    tails = []
    for j, (length, off, amp) in enumerate(((50, -3, 3.2), (42, 3, 2.6))):
        cl = []
        for i in range(12):
            t = i / 11
            x = 9 + t * length * (1 - 0.08 * abs(bend))
            y = 32 + off * t - t * t * (7 - 9 * bend) + amp * t * math.sin(t * 5.2 - ph - j * 1.2)
            cl.append((x, y))
        tails.append(ribbon_tail(cl, 7, 9))
    svg.polygon(tails[1], c[1], INK, 2.5)
    svg.polygon(tails[0], c[0], INK, 2.5)
    # the bow at the root
    for dy, col in ((-1, c[0]), (1, c[1])):
        d = "M8 32 Q%s %s %s %s Q%s %s 8 32 Z" % (f(2), f(32 + dy * 12), f(12), f(32 + dy * 11),
                                                 f(13), f(32 + dy * 4))
        svg.path(d, col, INK, 2.5)
    svg.ellipse(8, 32, 3.6, 4.2, c[0], INK, 2.5)
    svg.ellipse(7, 30.8, 1.3, 1.1, c[2], opacity=0.9)
    svg.path("M%s Q%s %s" % (pts([(18, 30.5)]), pts([(28, 27 + 4 * bend)]), pts([(38, 27 + 6 * bend)])),
             "none", c[2], 1.8, opacity=0.9)
    return svg.text()


def tag_leaf(n):
    bend, phase = tag_wind(n)
    svg = Svg(64)
    g, wood = RAMPS["moss"], RAMPS["wood"]
    ph = math.radians(60) * phase
    sway = 4 * math.sin(ph) - 10 * bend
    end = (30, 32 - 3 + sway * 0.5)
    ctrl = (18, 33 - 1)
    stem = "M4 32 Q%s %s" % (pts([ctrl]), pts([end]))
    svg.path(stem, "none", INK, 3 + 2 * 2.5)
    svg.path(stem, "none", wood[0], 3)
    # little side leaf near the root
    sl = (14, 31)
    small = "M%s Q%s %s Q%s %s Z" % (pts([sl]), pts([(15, 22 + bend * 3)]), pts([(22, 20 + bend * 4 + sway * 0.2)]),
                                     pts([(21, 28)]), pts([sl]))
    svg.path(small, g[1], INK, 2.5)
    # the main leaf: an almond shape from the stem end, tilted by the wind
    ang = math.radians(-14 + sway * 2.2 + 10 * bend)
    ca, sa = math.cos(ang), math.sin(ang)

    def T(x, y):
        return (end[0] + x * ca - y * sa, end[1] + x * sa + y * ca)
    length, half = 31, 10
    d = "M%s C%s %s %s C%s %s %s Z" % (pts([T(0, 0)]), pts([T(length * 0.3, -half * 1.3)]),
                                       pts([T(length * 0.8, -half * 0.8)]), pts([T(length, 0)]),
                                       pts([T(length * 0.8, half * 0.9)]), pts([T(length * 0.3, half * 1.2)]),
                                       pts([T(0, 0)]))
    svg.path(d, g[0], None)
    lower = "M%s L%s C%s %s %s Z" % (pts([T(0, 0)]), pts([T(length, 0)]), pts([T(length * 0.8, half * 0.9)]),
                                     pts([T(length * 0.3, half * 1.2)]), pts([T(0, 0)]))
    svg.path(lower, g[1], None)
    hx, hy = T(length * 0.42, -half * 0.45)
    svg.soft_highlight(hx, hy, 6, 2.4, math.degrees(ang) - 8, g[2], 0.95)
    svg.path("M%s Q%s %s" % (pts([T(1, 0)]), pts([T(length * 0.5, -1.2)]), pts([T(length * 0.88, 0)])),
             "none", g[1], 1.6)
    svg.path(d, "none", INK, 2.5)
    return svg.text()


TAGS = {"pennant": tag_pennant, "ribbon": tag_ribbon, "leaf": tag_leaf}


# ---------------------------------------------------------------------------------------------
# Walk trails: 16 x 16 particles

def trail_dust(k):
    svg = Svg(16)
    c = RAMPS["cream"]
    edge = RAMPS["stone"][1]
    puffs = (((7, 9, 4.2), (11, 10, 3.0), (4.5, 10.5, 2.6)),
             ((8, 8.5, 4.6), (4.5, 10, 2.8)),
             ((8, 8.5, 3.6),))[k]
    for x, y, r in puffs:
        svg.circle(x, y, r + 0.75, edge)
    for x, y, r in puffs:
        svg.circle(x, y, r - 0.75, c[1])
    for x, y, r in puffs:
        svg.circle(x - r * 0.18, y - r * 0.2, r * 0.72, c[0])
    x, y, r = puffs[0]
    svg.ellipse(x - r * 0.35, y - r * 0.42, r * 0.3, r * 0.18, c[2], rot=-30, opacity=0.9)
    return svg.text()


def star(cx, cy, r, inner, n=4, rot=-90.0):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        rr = r if i % 2 == 0 else inner
        out.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return out


def trail_sparkle(k):
    svg = Svg(16)
    c = RAMPS["sun"]
    if k == 0:
        s = star(8, 8, 6.8, 2.2)
        svg.polygon(s, c[0], INK, 1.5)
        svg.polygon(star(7.6, 7.6, 3.2, 1.0), c[2])
    elif k == 1:
        svg.polygon(star(9, 7, 5.0, 1.7), c[0], INK, 1.5)
        svg.polygon(star(8.7, 6.7, 2.3, 0.8), c[2])
        svg.circle(4, 12, 1.9, INK)
        svg.circle(4, 12, 1.0, c[2])
    else:
        svg.polygon(star(8, 8, 5.2, 1.9, 4, -45), RAMPS["sky"][2], INK, 1.5)
        svg.circle(7.6, 7.6, 1.3, "#ffffff")
    return svg.text()


def trail_petals(k):
    svg = Svg(16)
    c = RAMPS["berry"]
    rot = (-30, 40, 110)[k]
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def T(x, y):
        return (8 + x * ca - y * sa, 8 + x * sa + y * ca)
    length = (6.2, 5.2, 5.8)[k]
    d = "M%s C%s %s %s Q%s %s Q%s %s C%s %s %s Z" % (
        pts([T(-length, 0)]), pts([T(-length * 0.4, -4.8)]), pts([T(length * 0.6, -4.6)]), pts([T(length, -1.2)]),
        pts([T(length * 0.75, 0)]), pts([T(length, 1.2)]), pts([T(length * 0.75, 0)]), pts([T(length, 1.2)]),
        pts([T(length * 0.6, 4.6)]), pts([T(-length * 0.4, 4.8)]), pts([T(-length, 0)]))
    svg.path(d, c[0])
    lower = "M%s L%s C%s %s %s Z" % (pts([T(-length, 0)]), pts([T(length * 0.8, 0.6)]), pts([T(length * 0.6, 4.6)]),
                                     pts([T(-length * 0.4, 4.8)]), pts([T(-length, 0)]))
    svg.path(lower, c[1])
    hx, hy = T(-length * 0.15, -1.8)
    svg.ellipse(hx, hy, 2.2, 1.0, c[2], rot=rot - 10, opacity=0.9)
    svg.path(d, "none", INK, 1.5)
    return svg.text()


TRAILS = {"dust": trail_dust, "sparkle": trail_sparkle, "petals": trail_petals}


# ---------------------------------------------------------------------------------------------

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def write_json(path, names):
    write(path, json.dumps(names) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "art", "player"))
    args = ap.parse_args()
    out = os.path.normpath(args.out)
    count = 0
    for base_name, skins in SKINS.items():
        write_json(os.path.join(out, base_name, "skins.json"), skin_list(base_name))
        for skin_name, skin in skins.items():
            folder = os.path.join(out, base_name, skin_name)
            for n in range(FRAMES):
                write(os.path.join(folder, "frame_%d.svg" % n), body_frame(base_name, skin, n))
                count += 1
            for k in range(4):
                write(os.path.join(folder, "death_%d.svg" % k), death_piece(base_name, skin_name, skin, k))
                count += 1
    write_json(os.path.join(out, "tags", "tags.json"), list(TAGS))
    for name, fn in TAGS.items():
        for n in range(FRAMES):
            write(os.path.join(out, "tags", name, "frame_%d.svg" % n), fn(n))
            count += 1
    write_json(os.path.join(out, "trails", "trails.json"), list(TRAILS))
    for name, fn in TRAILS.items():
        for k in range(3):
            write(os.path.join(out, "trails", name, "particle_%d.svg" % k), fn(k))
            count += 1
    print("wrote %d SVG files under %s" % (count, out))


if __name__ == "__main__":
    main()
