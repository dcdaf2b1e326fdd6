#!/usr/bin/env python3
"""Writes the world, element, goal and interface art of Pebbletreks as SVG files.

    python3 tools/art/world_art.py [--root assets]

Everything is built from parameters: a palette per world (Meadow, Caverns, Peaks), a shape per
element, a pose or phase per frame. The output keeps to what the game's SVG reader (nanosvg)
draws: paths, basic shapes, fills, strokes, opacity, transforms and gradients. The rules the
numbers follow are in assets/art/STYLE.md (outline ink #2b2233, light from the top-left, one
shade and one highlight per shape). Deterministic: the same script always writes the same bytes.
"""
import argparse
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from player_art import Svg as PlayerSvg  # noqa: E402
from player_art import RAMPS, INK, EYE_WHITE, BLUSH, f, pts, mix, clip, hull, scale_about, ellipse_poly  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Palette. The player ramps plus the world ramps below: (base, shade, light).
R = dict(RAMPS)
R.update({
    "gold":     ("#ffc94a", "#e39a2a", "#fff1b0"),
    "loam":     ("#c48a5a", "#9a6440", "#e6b88a"),   # meadow soil
    "grass":    ("#8fcf6e", "#5e9e48", "#c8edaa"),
    "leafy":    ("#6cbf5a", "#4a9342", "#b4e69a"),   # darker meadow green for bushes
    "cave":     ("#7d68b0", "#5a468c", "#a995d6"),   # cavern rock
    "deep":     ("#5b4a8a", "#40326b", "#8877b8"),   # cavern soil
    "glowmoss": ("#6fe0c8", "#3fae9c", "#c2fbef"),   # cavern floor moss
    "glow":     ("#8ff3ff", "#4fbfe0", "#e0fdff"),   # cavern crystals
    "rose":     ("#f08ae0", "#c25ab8", "#fbd0f4"),   # cavern crystals, mushrooms
    "snow":     ("#f4f7ff", "#c5d0ea", "#ffffff"),
    "slate":    ("#8d90b8", "#65688f", "#bcc0dd"),   # peak rock
    "dusk":     ("#6e6a9e", "#4f4b7e", "#9b97c6"),   # peak soil
    "pine":     ("#4f9e8a", "#35766a", "#86c9b3"),
    "tea":      ("#c98444", "#9c5a22", "#eab27a"),
    "smoke":    ("#d8d0de", "#a89eb4", "#f4f0f6"),
    "iron":     ("#7d7f94", "#585a6e", "#b0b2c4"),
    "skin":     ("#ffd9bf", "#eab08f", "#fff1e6"),   # tutorial hand
})
GLINT = "#ffffff"

# Worlds: which ramps draw each part, and the sky/background colours.
WORLDS = {
    "w1": dict(name="Meadow", top="grass", soil="loam", speck="stone", wall="stone", plat="wood",
               plat_top="grass", door="wood", band="iron",
               sky=("#7fc8f2", "#bfe6fb", "#eef9ff"), haze="#d9f1fb",
               layers=[("#a9d9a0", "#86c07f"), ("#8fcf6e", "#5e9e48"), ("#6cbf5a", "#4a9342")]),
    "w2": dict(name="Caverns", top="glowmoss", soil="deep", speck="cave", wall="cave", plat="cave",
               plat_top="glowmoss", door="cocoa", band="glow",
               sky=("#171229", "#2a2049", "#45346e"), haze="#3f3168",
               layers=[("#5a4a8c", "#48397a"), ("#6b57a3", "#514088"), ("#7d68b0", "#5a468c")]),
    "w3": dict(name="Peaks", top="snow", soil="dusk", speck="slate", wall="slate", plat="slate",
               plat_top="snow", door="wood", band="silver",
               sky=("#3f3a7c", "#b073a8", "#ffc08e"), haze="#e3a6ae",
               layers=[("#b69ac2", "#9a7eaa"), ("#8d90b8", "#65688f"), ("#6e6a9e", "#4f4b7e")]),
}


def sw_for(size):
    """Outline width for a canvas (3 px at 128, 2.5 at 64, 2 at 32, 1.5 at 16)."""
    return {16: 1.5, 32: 2.0, 64: 2.5, 96: 2.75, 128: 3.0}.get(size, 3.0 * (size / 128.0) ** 0.5)


class Svg:
    def __init__(self, w, h=None):
        self.w, self.h = w, (h if h is not None else w)
        self.defs, self.items, self.ids = [], [], 0

    def new_id(self, stem):
        self.ids += 1
        return "%s%d" % (stem, self.ids)

    def add(self, s):
        self.items.append(s)

    def path(self, d, fill="none", stroke=None, sw=2.5, opacity=None, extra=""):
        a = '<path d="%s" fill="%s"' % (d, fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        self.add(a + extra + "/>")

    def poly(self, points, fill="none", stroke=None, sw=2.5, opacity=None, smooth=False, closed=True):
        self.path(smooth_d(points) if smooth else poly_d(points, closed), fill, stroke, sw, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=2.0, rot=0.0, opacity=None):
        a = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        if rot:
            a += ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy))
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        self.add(a + "/>")

    def circle(self, cx, cy, r, fill, stroke=None, sw=2.0, opacity=None):
        a = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        self.add(a + "/>")

    def rect(self, x, y, w, h, fill, opacity=None):
        a = '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"' % (f(x), f(y), f(w), f(h), fill)
        if opacity is not None:
            a += ' opacity="%.2f"' % opacity
        self.add(a + "/>")

    def line(self, p0, p1, color, sw, opacity=None):
        self.path("M%s L%s" % (pts([p0]), pts([p1])), "none", color, sw, opacity)

    def capsule(self, d, width, color, outline=INK, ow=2.5):
        """A round-capped colour stroke on an ink stroke 2 * ow wider (a limb, a stem, a letter)."""
        self.path(d, "none", outline, width + 2 * ow)
        self.path(d, "none", color, width)

    # The same soft highlight as the character art, so world and character light alike.
    soft_highlight = PlayerSvg.soft_highlight

    def glow(self, cx, cy, rx, ry, color, strength=0.6):
        gid = self.new_id("gl")
        self.defs.append(
            '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
            % (gid, color, f(strength), color))
        self.ellipse(cx, cy, rx, ry, "url(#%s)" % gid)

    def vgradient(self, stops):
        gid = self.new_id("lg")
        s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
        self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>' % (gid, s))
        return "url(#%s)" % gid

    def group(self, transform, build):
        self.add('<g transform="%s">' % transform)
        build()
        self.add("</g>")

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        body = []
        if self.defs:
            body.append("<defs>" + "".join(self.defs) + "</defs>")
        body += self.items
        return head + "\n" + "\n".join(body) + "\n</svg>\n"


def poly_d(points, closed=True):
    return "M" + pts(points[:1]) + " L" + pts(points[1:]) + (" Z" if closed else "")


def smooth_d(points):
    """A closed, rounded path through the midpoints of a polygon (its corners become curves)."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M" + pts([mids[-1]])
    for i in range(n):
        d += " Q" + pts([points[i]]) + " " + pts([mids[i]])
    return d + " Z"


def bbox(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def shaded(svg, points, ramp, sw, smooth=True, outline=INK, hl=True, inner=0.86, hl_at=None,
           strength=0.9):
    """The house recipe: shade fill, the lit part shrunk towards the top-left, one soft
    highlight up-left, then the outline."""
    c = R[ramp] if isinstance(ramp, str) else ramp
    x0, y0, x1, y1 = bbox(points)
    w, h = x1 - x0, y1 - y0
    svg.poly(points, c[1], smooth=smooth)
    svg.poly(scale_about(points, (x0 + w * 0.31, y0 + h * 0.275), inner), c[0], smooth=smooth)
    if hl:
        if hl_at:
            svg.soft_highlight(*hl_at, -35, c[2], strength)
        else:
            svg.soft_highlight(x0 + w * 0.34, y0 + h * 0.3, max(1.2, w * 0.17), max(0.8, h * 0.1), -35,
                               c[2], strength)
    if outline:
        svg.poly(points, "none", outline, sw, smooth=smooth)


def circle_shaded(svg, cx, cy, r, ramp, sw, outline=INK, hl=True):
    shaded(svg, ellipse_poly(cx, cy, r, r, 32), ramp, sw, smooth=True, outline=outline, hl=hl,
           hl_at=(cx - r * 0.38, cy - r * 0.42, r * 0.36, r * 0.22))


def star(cx, cy, r, inner, n=4, rot=-90.0):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        rr = r if i % 2 == 0 else inner
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def rotp(points, c, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(c[0] + (x - c[0]) * ca - (y - c[1]) * sa, c[1] + (x - c[0]) * sa + (y - c[1]) * ca) for x, y in points]


def movep(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def rrect(x, y, w, h, r, n=6):
    """A rounded rectangle as a polygon."""
    out = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90.0 * i / n)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def sparkle(svg, cx, cy, r, color="#ffffff", sw=None, ramp="sun", outline=True):
    """A four-point twinkle: a soft glow and a star."""
    svg.glow(cx, cy, r * 1.5, r * 1.5, color, 0.45)
    if outline:
        svg.poly(star(cx, cy, r, r * 0.32), R[ramp][0], INK, sw or 1.5)
        svg.poly(star(cx - r * 0.06, cy - r * 0.06, r * 0.5, r * 0.17), R[ramp][2])
    else:
        svg.poly(star(cx, cy, r, r * 0.3), color)


OUT = {}   # relative path -> text


def put(rel, svg):
    OUT[rel] = svg.text() if isinstance(svg, Svg) else svg


# ---------------------------------------------------------------------------------------------
# Tiles. The ground's top surface is at y = TOP in every world, edges sit 4 px in from the tile
# side, and everything that crosses a tile side repeats with a period of 64 px, so neighbours
# meet without a seam.
TOP, EDGE, T_SW = 4.0, 4.0, 2.5


def band_bottom(x, world):
    """Lower edge of the top band (grass, moss, snow): scallops with a 64 px period."""
    k = {"w1": (17, 4.0, 4), "w2": (16, 5.0, 3), "w3": (19, 5.5, 2)}[world]
    base, amp, n = k
    ph = (x % 64) / 64.0 * n
    t = ph - math.floor(ph)
    return base + amp * (math.sin(math.pi * t) ** 2 if world != "w2" else (1 - abs(2 * t - 1)) ** 1.5)


def ground_tile(world, top, left, right):
    W = WORLDS[world]
    soil, topc = R[W["soil"]], R[W["top"]]
    svg = Svg(64)
    L = EDGE if left else -4.0
    Rr = 64 - EDGE if right else 68.0
    T = TOP if top else -4.0
    rad = 14.0
    # outline of the region: top side with rounded corners where an edge meets the top
    border = []
    if left:
        border.append((L, 68.0))
    if top and left:
        for i in range(9):
            a = math.radians(180 + 90 * i / 8)
            border.append((L + rad + rad * math.cos(a), T + rad + rad * math.sin(a)))
    else:
        border.append((L, T))
    if top and right:
        for i in range(9):
            a = math.radians(270 + 90 * i / 8)
            border.append((Rr - rad + rad * math.cos(a), T + rad + rad * math.sin(a)))
    else:
        border.append((Rr, T))
    if right:
        border.append((Rr, 68.0))
    region = list(border)
    if not left:
        region.insert(0, (L, 68.0))
    if not right:
        region.append((Rr, 68.0))
    svg.poly(region, soil[0])
    # lit strip down a left side, shade strip down a right side
    if left:
        s = clip(region, [(L - 1, -10), (L + 7, -10), (L + 7, 70), (L - 1, 70)])
        if len(s) > 2:
            svg.poly(s, mix(soil[0], soil[2], 0.55))
    if right:
        s = clip(region, [(Rr - 7, -10), (Rr + 1, -10), (Rr + 1, 70), (Rr - 7, 70)])
        if len(s) > 2:
            svg.poly(s, soil[1])
    # pebbles in the soil, kept clear of the tile sides
    rng = random.Random("specks/%s/%d%d%d" % (world, top, left, right))
    spots = [(16, 44, 5.5), (44, 30, 4.5), (46, 54, 3.5), (26, 24, 3.0), (8, 28, 2.6), (56, 14, 2.8)]
    if top:
        spots = [s for s in spots if s[1] > 30]
    sp = R[W["speck"]]
    for (x, y, r) in spots:
        if x - r < L + 8 or x + r > Rr - 8:
            continue
        p = [(x + r * math.cos(2 * math.pi * i / 7) * rng.uniform(0.85, 1.15),
              y + 0.75 * r * math.sin(2 * math.pi * i / 7) * rng.uniform(0.85, 1.15)) for i in range(7)]
        shaded(svg, p, (mix(sp[0], soil[0], 0.35), mix(sp[1], soil[1], 0.3), sp[2]), 1.5, outline=soil[1],
               inner=0.8, strength=0.7)
    # little dashes of texture
    for (x, y) in ((34, 42), (10, 58), (54, 40), (30, 58)):
        if (not top or y > 30) and L + 6 < x < Rr - 6:
            svg.line((x - 2.5, y), (x + 2.5, y - 0.5), soil[1], 1.5, 0.8)
    if top:
        # the top band (grass, glowing moss, snow)
        def side_drop(x):
            d = 0.0
            if left:
                d += max(0.0, 22 - (x - L)) * 0.6
            if right:
                d += max(0.0, 22 - (Rr - x)) * 0.6
            return d
        xs = [L + (Rr - L) * i / 64 for i in range(65)]
        xs = [x for x in xs if -4 <= x <= 68]
        bottom = [(x, band_bottom(x, world) + side_drop(x)) for x in xs]
        band = border[(1 if left else 0):len(border) - (1 if right else 0)]
        if left:
            band = [(L, bottom[0][1])] + band
        if right:
            band = band + [(Rr, bottom[-1][1])]
        band = band + list(reversed(bottom))
        svg.poly(band, topc[1])
        lit = band[:len(band) - len(bottom)] + [(x, y - 3.5) for x, y in reversed(bottom)]
        svg.poly(lit, topc[0])
        # one light line along the surface
        hl = [(x, T + 3.6) for x in xs if (not left or x > L + rad) and (not right or x < Rr - rad)]
        if left:
            hl = [(L + rad - (rad - 3.6) * math.cos(math.radians(a)), T + rad - (rad - 3.6) * math.sin(math.radians(a)))
                  for a in range(20, 90, 10)] + hl
        if len(hl) > 1:
            svg.path(poly_d(hl, False), "none", topc[2], 2.2, 0.9)
        # world touches: grass blades, glowing dots, snow lumps
        if world == "w1":
            for x in (14, 40):
                if L + 8 < x < Rr - 8:
                    svg.path("M%s Q%s %s" % (pts([(x, T + 1)]), pts([(x + 1, T - 2)]), pts([(x + 3, T - 3.5)])),
                             "none", topc[1], 2.0)
        elif world == "w2":
            for x, y in ((12, 11), (36, 9), (54, 12)):
                if L + 6 < x < Rr - 6:
                    svg.circle(x, y, 1.6, R["glow"][2], opacity=0.95)
        else:
            for x, y in ((22, 12), (48, 10)):
                if L + 8 < x < Rr - 8:
                    svg.ellipse(x, y, 3.0, 1.3, topc[1], opacity=0.8)
    svg.path(poly_d(border, False), "none", INK, T_SW)
    return svg


def wall_tile(world):
    """Bricks in running bond; rows 32 px, bricks 32 px, so the wall repeats in both directions."""
    W = WORLDS[world]
    c = R[W["wall"]]
    svg = Svg(64)
    svg.rect(0, 0, 64, 64, mix(c[1], INK, 0.35))
    for row in range(2):
        y = row * 32
        off = 16 if row else 0
        for i in range(-1, 3):
            x = off + i * 32
            p = rrect(x + 1.6, y + 1.6, 28.8, 28.8, 7)
            shaded(svg, p, c, 2.0, smooth=False, outline=None, inner=0.84,
                   hl_at=(x + 10, y + 9, 6.5, 3.2), strength=0.8)
            svg.poly(p, "none", mix(c[1], INK, 0.5), 1.5)
            if world == "w2" and (row + i) % 3 == 0:
                svg.poly(star(x + 20, y + 20, 3.2, 1.2), R["glow"][2], opacity=0.9)
            if world == "w3" and row == 0:
                svg.path("M%s Q%s %s Q%s %s Z" % (pts([(x + 4, y + 5)]), pts([(x + 16, y + 1)]), pts([(x + 27, y + 5)]),
                                                    pts([(x + 16, y + 10)]), pts([(x + 4, y + 5)])), R["snow"][0])
    return svg


def platform_tile(world):
    """A one-way ledge: a cap band over a body band, repeating left-right."""
    W = WORLDS[world]
    body, cap = R[W["plat"]], R[W["plat_top"]]
    svg = Svg(64)
    y0, y1 = TOP, 26.0

    def under(x):
        t = (x % 32) / 32.0
        return y1 + 3.0 * math.sin(math.pi * t) ** 2
    xs = [-2 + 68 * i / 48 for i in range(49)]
    lower = [(x, under(x)) for x in xs]
    svg.poly([(-2, y0), (66, y0)] + list(reversed(lower)), body[1])
    svg.poly([(-2, y0), (66, y0)] + [(x, y - 4) for x, y in reversed(lower)], body[0])
    if world == "w1":
        # plank seams and pegs
        for x in (0, 32):
            svg.line((x + 0.01, 12), (x + 0.01, 27), body[1], 2.0)
            svg.circle(x + 8, 19, 1.8, body[1])
            svg.circle(x + 24, 19, 1.8, body[1])
    elif world == "w2":
        for x in (10, 42):
            svg.poly(star(x, 19, 2.6, 1.0), R["glow"][2], opacity=0.9)
    else:
        for x in (12, 44):
            svg.line((x - 4, 18), (x + 4, 17), body[1], 1.5)
    capb = [(x, 11 + 2.0 * math.sin(math.pi * ((x % 16) / 16.0)) ** 2) for x in xs]
    svg.poly([(-2, y0), (66, y0)] + list(reversed(capb)), cap[1])
    svg.poly([(-2, y0), (66, y0)] + [(x, y - 2.5) for x, y in reversed(capb)], cap[0])
    svg.line((-2, y0 + 2.6), (66, y0 + 2.6), cap[2], 2.0, 0.9)
    svg.line((-2, y0), (66, y0), INK, T_SW)
    svg.path(poly_d(lower, False), "none", INK, T_SW)
    return svg


def trapdoor_tile(world, open_):
    W = WORLDS[world]
    wood, band = R[W["door"]], R[W["band"]]
    svg = Svg(64)
    if not open_:
        y0, y1 = TOP, 30.0
        p = [(1.5, y0), (62.5, y0), (62.5, y1 - 2), (60.5, y1), (3.5, y1), (1.5, y1 - 2)]
        shaded(svg, p, wood, T_SW, smooth=False, outline=None, inner=0.9, hl_at=(16, 10, 9, 2.6))
        for x in (21.5, 42.5):
            svg.line((x, y0 + 3), (x, y1 - 3), wood[1], 2.0)
        for x in (10, 54):
            svg.poly(rrect(x - 4, y0 + 3, 8, y1 - y0 - 6, 2.5), band[0], mix(band[1], INK, 0.4), 1.5)
            svg.circle(x, y0 + 8, 1.3, band[1])
            svg.circle(x, y1 - 8, 1.3, band[1])
        svg.poly(p, "none", INK, T_SW)
        # stripes of warning paint so a trapdoor reads as one
        svg.path("M27 %s L37 %s" % (f(y0 + 9), f(y0 + 9)), "none", R["sun"][0], 3.0)
        svg.path("M27 %s L37 %s" % (f(y1 - 9), f(y1 - 9)), "none", R["sun"][0], 3.0)
        svg.path("M27 %s L37 %s" % (f(y0 + 9), f(y0 + 9)), "none", R["sun"][2], 1.0, 0.8)
    else:
        # hinge at the left; the door hangs straight down, the frame lips stay
        for x0, x1 in ((0, 6), (58, 64)):
            lip = [(x0, TOP), (x1, TOP), (x1, TOP + 6), (x0, TOP + 6)]
            svg.poly(lip, band[1])
            svg.line((x0, TOP), (x1, TOP), INK, T_SW)
        p = [(4, 8), (16, 8), (16, 58), (14, 61), (6, 61), (4, 58)]
        shaded(svg, p, wood, T_SW, smooth=False, outline=None, inner=0.88, hl_at=(8, 18, 2.4, 8))
        svg.line((10, 12), (10, 56), wood[1], 2.0)
        svg.poly(rrect(5.5, 12, 9, 8, 2.5), band[0], mix(band[1], INK, 0.4), 1.5)
        svg.poly(rrect(5.5, 47, 9, 8, 2.5), band[0], mix(band[1], INK, 0.4), 1.5)
        svg.poly(p, "none", INK, T_SW)
        svg.circle(7, 7, 3.2, band[0], INK, 2.0)
        svg.circle(6.3, 6.3, 1.0, band[2])
    return svg


TILE_NAMES = ["ground_top", "ground_fill", "ground_top_left", "ground_top_right", "ground_left",
              "ground_right", "wall", "platform", "trapdoor_closed", "trapdoor_open"]


def make_tiles():
    for w in WORLDS:
        put("art/tiles/%s/ground_top.svg" % w, ground_tile(w, True, False, False))
        put("art/tiles/%s/ground_fill.svg" % w, ground_tile(w, False, False, False))
        put("art/tiles/%s/ground_top_left.svg" % w, ground_tile(w, True, True, False))
        put("art/tiles/%s/ground_top_right.svg" % w, ground_tile(w, True, False, True))
        put("art/tiles/%s/ground_left.svg" % w, ground_tile(w, False, True, False))
        put("art/tiles/%s/ground_right.svg" % w, ground_tile(w, False, False, True))
        put("art/tiles/%s/wall.svg" % w, wall_tile(w))
        put("art/tiles/%s/platform.svg" % w, platform_tile(w))
        put("art/tiles/%s/trapdoor_closed.svg" % w, trapdoor_tile(w, False))
        put("art/tiles/%s/trapdoor_open.svg" % w, trapdoor_tile(w, True))
        tiles = []
        for i, name in enumerate(TILE_NAMES):
            t = {"id": i, "image": "../art/tiles/%s/%s.svg" % (w, name), "imageheight": 64, "imagewidth": 64}
            if name.startswith("trapdoor_"):
                t["properties"] = [{"name": "trapdoorState", "type": "string", "value": name[len("trapdoor_"):]}]
            tiles.append(t)
        ts = {"columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1}, "margin": 0,
              "name": w, "spacing": 0, "tilecount": len(tiles), "tiledversion": "1.8.2", "tileheight": 64,
              "tilewidth": 64, "type": "tileset", "version": "1.8", "tiles": tiles}
        put("tilesets/%s.tsj" % w, json.dumps(ts, indent=1))
    lines = ["# World tiles", "",
             "Generated by `tools/art/world_art.py`; do not hand-edit the SVGs. One folder per world",
             "(`w1` Meadow, `w2` Caverns, `w3` Peaks), 64 x 64 each, with the same names and the same tile ids",
             "in every world's tileset (`assets/tilesets/w1.tsj`, `w2.tsj`, `w3.tsj`), so a map made with",
             "one world's tileset can be re-skinned by pointing it at another.", "",
             "| id | file | use |", "| --- | --- | --- |"]
    uses = ["top of a ground mass (surface line at y = 4)", "inside of a ground mass",
            "top-left corner (left side at x = 4)", "top-right corner (right side at x = 60)",
            "left side below the top", "right side below the top", "brick wall, repeats in both directions",
            "one-way ledge, repeats left-right (top at y = 4)",
            "trapdoor shut, property trapdoorState = closed", "trapdoor swung open, property trapdoorState = open"]
    for i, (n, u) in enumerate(zip(TILE_NAMES, uses)):
        lines.append("| %d | `%s.svg` | %s |" % (i, n, u))
    lines += ["", "Ground pieces meet seamlessly: `ground_top` next to `ground_top`, `ground_fill` under any",
              "top piece, `ground_left` / `ground_right` under the matching corner. A ground mass is closed",
              "at the sides and open at the bottom (it is expected to run off the map's bottom or into",
              "more ground).", ""]
    put("art/tiles/README.md", "\n".join(lines))


# ---------------------------------------------------------------------------------------------
# Backgrounds: a sky gradient plus three silhouette layers, 2048 x 512, repeating left-right.
BW, BH = 2048, 512


def wave(x, terms):
    """A sum of sines whose periods divide 2048, so it repeats across the layer."""
    return sum(a * math.sin(2 * math.pi * (k * x / BW) + ph) for k, a, ph in terms)


def wrap_copies(x, half):
    out = [x]
    if x - half < 0:
        out.append(x + BW)
    if x + half > BW:
        out.append(x - BW)
    return out


def make_backgrounds():
    for w, W in WORLDS.items():
        s = Svg(256)
        g = s.vgradient([(0, W["sky"][0]), (0.6, W["sky"][1]), (1, W["sky"][2])])
        s.rect(0, 0, 256, 256, g)
        put("art/backgrounds/%s/sky.svg" % w, s)
        for li in range(3):
            put("art/backgrounds/%s/layer_%d.svg" % (w, li), bg_layer(w, li))


def bg_layer(w, li):
    W = WORLDS[w]
    fade = (0.55, 0.3, 0.08)[li]
    haze = W["haze"]
    base, shade = (mix(c, haze, fade) for c in W["layers"][li])
    light = mix(mix(base, "#ffffff", 0.35), haze, fade * 0.5)
    line = mix(mix(shade, INK, 0.55), haze, fade)
    sw = (3.0, 4.0, 5.0)[li]
    rng = random.Random("bg/%s/%d" % (w, li))
    svg = Svg(BW, BH)
    xs = [BW * i / 256 for i in range(257)]

    if w == "w1":
        terms = {0: [(2, 40, 0.3), (5, 18, 1.1), (9, 6, 2.0)],
                 1: [(3, 36, 1.7), (7, 16, 0.4), (11, 5, 2.6)],
                 2: [(4, 30, 2.2), (6, 20, 0.9), (13, 6, 1.4)]}[li]
        top = (230, 300, 380)[li]
        ridge = [(x, top + wave(x, terms)) for x in xs]
    elif w == "w2":
        # stalagmite ridges: a jagged but rounded skyline
        terms = {0: [(3, 30, 0.5), (8, 14, 1.0)], 1: [(4, 28, 2.1), (10, 12, 0.3)],
                 2: [(5, 26, 1.2), (12, 10, 2.4)]}[li]
        top = (250, 320, 400)[li]
        ridge = []
        n_sp = (16, 12, 8)[li]
        for x in xs:
            y = top + wave(x, terms)
            for k in range(n_sp):
                cx = (k + 0.5 + 0.3 * math.sin(k * 2.3 + li)) * BW / n_sp
                wd = (40, 55, 70)[li] * (0.8 + 0.4 * ((k * 7) % 5) / 4)
                hgt = (110, 120, 110)[li] * (0.6 + 0.4 * ((k * 3) % 4) / 3)
                for c2 in wrap_copies(cx, wd * 2):
                    dx = abs(x - c2) / wd
                    if dx < 1.6:
                        y = min(y, top + wave(c2, terms) - hgt * max(0.0, 1 - dx / 1.6) ** 1.6)
            ridge.append((x, y))
    else:
        # mountains: peaks with rounded tops
        peaks = {0: 7, 1: 5, 2: 4}[li]
        top = (330, 380, 430)[li]
        hts = (230, 220, 180)[li]
        ridge = []
        for x in xs:
            y = top + wave(x, [(2, 14, li), (7, 6, 1.0 + li)])
            for k in range(peaks):
                cx = (k + 0.5 + 0.25 * math.sin(k * 1.7 + li * 2)) * BW / peaks
                hk = hts * (0.7 + 0.3 * ((k * 5 + li) % 3) / 2)
                wd = BW / peaks * 0.62
                for c2 in wrap_copies(cx, wd):
                    dx = abs(x - c2) / wd
                    if dx < 1:
                        prof = 1 - dx
                        prof = prof * prof * (3 - 2 * prof) * 0.35 + prof * 0.65
                        y = min(y, top - hk * prof)
            ridge.append((x, y))
    body = [(-20, ridge[0][1])] + ridge + [(BW + 20, ridge[-1][1]), (BW + 20, BH + 10), (-20, BH + 10)]
    # shade body, lit body raised a little (the shade shows along the lower right of each rise)
    svg.poly(body, shade)
    lit = [(x + 10, y + 4) for x, y in ridge]
    svg.poly([(-20, ridge[0][1] + 4)] + [(x, y) for x, y in lit if -20 < x < BW + 20] +
             [(BW + 20, ridge[-1][1] + 4), (BW + 20, BH + 10), (-20, BH + 10)], base)
    # one light rim along the skyline
    svg.path(poly_d([(x + 3, y + sw + 3) for x, y in ridge], False), "none", light, sw * 1.2, 0.8)
    # the outline along the skyline, under the things that stand on it
    svg.path(poly_d(ridge, False), "none", line, sw)

    if w == "w1":
        # round trees and bushes along the hills
        n = (14, 10, 7)[li]
        for k in range(n):
            x = (k + 0.5) * BW / n + rng.uniform(-40, 40)
            r = (26, 36, 48)[li] * rng.uniform(0.8, 1.2)
            y = top + wave(x % BW, terms) + r * 0.5
            for cx in wrap_copies(x, r * 1.6):
                trunk = mix(R["wood"][1], haze, fade)
                svg.rect(cx - r * 0.12, y - r * 0.2, r * 0.24, r * 0.9, trunk)
                p = ellipse_poly(cx, y - r * 0.7, r, r * 0.9, 24)
                p = [(px + 0.06 * r * math.sin(i * 2.1), py + 0.06 * r * math.cos(i * 1.7)) for i, (px, py) in enumerate(p)]
                tb, ts = (mix(c, haze, fade) for c in (R["leafy"][0], R["leafy"][1]))
                shaded(svg, p, (tb, ts, light), sw, outline=line, strength=0.7)
        if li == 2:
            for k in range(24):
                x = (k + 0.5) * BW / 24
                y = top + wave(x, terms) + 34
                col = R[("berry", "sun", "cream")[k % 3]][0]
                for cx in wrap_copies(x, 8):
                    svg.circle(cx, y + (k % 3) * 9, 4.5, col, line, 2.0)
    elif w == "w2":
        # glowing crystals standing on the ridges
        n = (10, 8, 6)[li]
        for k in range(n):
            x = (k + 0.3) * BW / n + rng.uniform(-30, 30)
            y = top + wave(x % BW, terms) + 10
            hgt = (50, 70, 90)[li] * rng.uniform(0.8, 1.2)
            ramp = ("glow", "rose")[k % 2]
            cb, cs, cl = (mix(c, haze, fade * 0.6) for c in R[ramp])
            for cx in wrap_copies(x, hgt):
                svg.glow(cx, y - hgt * 0.4, hgt * 1.1, hgt * 0.9, cl, 0.35)
                for j, (dx, hh, tilt) in enumerate(((0, 1.0, 0), (-hgt * 0.28, 0.6, -18), (hgt * 0.3, 0.7, 16))):
                    wd = hgt * 0.16
                    p = [(cx + dx - wd, y), (cx + dx - wd, y - hgt * hh * 0.7), (cx + dx, y - hgt * hh),
                         (cx + dx + wd, y - hgt * hh * 0.7), (cx + dx + wd, y)]
                    p = rotp(p, (cx + dx, y), tilt)
                    svg.poly(p, cs)
                    svg.poly([p[0], p[1], p[2], (cx + dx + (p[2][0] - cx - dx) * 0.2, y)], cb)
                    svg.line(p[2], (p[2][0] * 0.5 + p[1][0] * 0.5, y - hgt * hh * 0.3), cl, 2.0, 0.9)
                    svg.poly(p, "none", line, sw * 0.8)
        if li == 0:
            for k in range(40):
                x, y = rng.uniform(0, BW), rng.uniform(60, 300)
                for cx in wrap_copies(x, 6):
                    svg.circle(cx, y, rng.uniform(1.5, 3.0), mix(R["glow"][2], haze, 0.3), opacity=0.8)
    else:
        # snow caps on the peaks, pines on the near layers
        peaks = {0: 7, 1: 5, 2: 4}[li]
        snow = [mix(c, haze, fade * 0.8) for c in R["snow"]]
        for k in range(peaks):
            cx0 = (k + 0.5 + 0.25 * math.sin(k * 1.7 + li * 2)) * BW / peaks
            hk = hts * (0.7 + 0.3 * ((k * 5 + li) % 3) / 2)
            wd = BW / peaks * 0.62
            for cx in wrap_copies(cx0, wd):
                ys = [y for x, y in ridge if abs(x - cx) < 2 * BW / 256]
                ypk = min(ys) if ys else top - hk
                capw = wd * 0.32
                capy = ypk + hk * 0.3
                cap = []
                for x, y in ridge:
                    if abs(x - cx) <= capw:
                        cap.append((x, y))
                if len(cap) < 3:
                    continue
                lower = [(cx + capw * (1 - 2 * i / 8), capy + (10 if i % 2 else -6) + 0.3 * abs(4 - i) * 4)
                         for i in range(9)]
                pc = cap + lower
                svg.poly(pc, snow[1])
                svg.poly(scale_about(pc, (cx - capw * 0.4, ypk), 0.85), snow[0])
                svg.poly(pc, "none", line, sw * 0.8)
        if li >= 1:
            n = (0, 16, 10)[li]
            for k in range(n):
                x = (k + 0.5) * BW / n + rng.uniform(-30, 30)
                hgt = (0, 70, 110)[li] * rng.uniform(0.8, 1.2)
                y = BH - (0, 60, 20)[li] + rng.uniform(-10, 10)
                yr = max(y2 for x2, y2 in ridge if abs(x2 - x % BW) < 10) if False else y
                pb, ps, pl = (mix(c, haze, fade) for c in R["pine"])
                for cx in wrap_copies(x, hgt * 0.4):
                    svg.rect(cx - 4, yr - 10, 8, 14, mix(R["wood"][1], haze, fade))
                    p = pine_poly(cx, yr - 6, hgt * 0.36, hgt)
                    shaded(svg, p, (pb, ps, pl), sw, smooth=False, outline=line, strength=0.6,
                           hl_at=(cx - hgt * 0.08, yr - hgt * 0.7, hgt * 0.06, hgt * 0.12))
        if li == 0:
            for k in range(30):
                x, y = rng.uniform(0, BW), rng.uniform(20, 140)
                for cx in wrap_copies(x, 8):
                    svg.poly(star(cx, y, rng.uniform(3, 6), 1.2), "#fff6e8", opacity=0.8)
    return svg


# The menu stands on a meadow: a near ground strip, drawn in front of the three layers and down
# past the bottom of the screen, so the landscape never ends in the sky's colour. Same width
# and repeat as the layers; the game lays copies side by side.
GH = 384


def meadow_edge(x):
    return 58 + wave(x, [(3, 9, 0.6), (7, 5, 1.9), (16, 2.5, 0.2)])


def make_menu_ground():
    svg = Svg(BW, GH)
    rng = random.Random("menu/ground")
    sw = 5.0
    xs = [BW * i / 256 for i in range(257)]
    edge = [(x, meadow_edge(x)) for x in xs]
    band = [(x, meadow_edge(x) + 104 + 6 * math.sin(math.pi * ((x % 64) / 64)) ** 2) for x in xs]
    bottom = [(BW + 20, GH + 10), (-20, GH + 10)]
    grass, loam = R["grass"], R["loam"]
    # soil, with a deeper stratum
    svg.poly([(-20, edge[0][1])] + edge + [(BW + 20, edge[-1][1])] + bottom, loam[0])
    deep = [(x, y + 120 + wave(x, [(5, 8, 1.3), (11, 4, 0.5)])) for x, y in band]
    svg.poly(deep + bottom, loam[1])
    svg.path(poly_d(deep, False), "none", mix(loam[1], INK, 0.2), 3.0)
    # pebbles in the soil, in its own shade; a few lit stones
    for k in range(70):
        x = rng.uniform(0, BW)
        y = rng.uniform(meadow_edge(x) + 122, GH - 8)
        rx = rng.uniform(5, 12)
        for cx in wrap_copies(x, rx):
            svg.ellipse(cx, y, rx, rx * 0.6, loam[1] if y < deep[int(cx * 256 / BW) % 257][1] else mix(loam[1], INK, 0.25))
    for k in range(9):
        x = (k + 0.5) * BW / 9 + rng.uniform(-60, 60)
        y = meadow_edge(x % BW) + rng.uniform(150, 200)
        r = rng.uniform(14, 22)
        for cx in wrap_copies(x, r * 1.3):
            shaded(svg, ellipse_poly(cx, y, r * 1.3, r * 0.8, 20), "stone", 3.0,
                   hl_at=(cx - r * 0.4, y - r * 0.35, r * 0.35, r * 0.16))
    # the grass band: shade, the lit part raised, its lower edge in the shade tone
    svg.poly([(-20, edge[0][1])] + edge + [(BW + 20, edge[-1][1]), (BW + 20, band[-1][1])] +
             list(reversed(band)) + [(-20, band[0][1])], grass[1])
    svg.poly([(-20, edge[0][1] + 6)] + [(x + 8, y + 6) for x, y in edge] + [(BW + 20, edge[-1][1] + 6),
             (BW + 20, band[-1][1] - 10)] + [(x, y - 10) for x, y in reversed(band)] + [(-20, band[0][1] - 10)],
             grass[0])
    svg.path(poly_d(band, False), "none", mix(grass[1], INK, 0.15), 3.0)
    # darker tufts of meadow grass inside the band
    for k in range(40):
        x = rng.uniform(0, BW)
        y = meadow_edge(x) + rng.uniform(30, 88)
        for cx in wrap_copies(x, 14):
            svg.path("M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
                f(cx - 9), f(y), f(cx - 6), f(y - 9), f(cx - 2), f(y - 14),
                f(cx + 9), f(y), f(cx + 6), f(y - 9), f(cx + 3), f(y - 15)), "none", grass[1], 3.0)
    svg.path(poly_d([(x + 4, y + sw + 3) for x, y in edge], False), "none", grass[2], sw * 1.2, 0.85)
    svg.path(poly_d(edge, False), "none", INK, sw)
    # blades and flowers standing on the edge
    for k in range(34):
        x = (k + 0.5) * BW / 34 + rng.uniform(-20, 20)
        for cx in wrap_copies(x, 30):
            y = meadow_edge(cx % BW) + 3
            for i in range(3):
                bx = cx + (i - 1) * 11
                h = rng.uniform(16, 28) * (1.25 if i == 1 else 1)
                lean = rng.uniform(-6, 6)
                p = [(bx - 7, y + 2), (bx - 2 + lean * 0.5, y - h * 0.55), (bx + lean, y - h),
                     (bx + 3 + lean * 0.5, y - h * 0.5), (bx + 7, y + 2)]
                shaded(svg, p, ("grass", "leafy", "grass")[i], 2.5, hl=False)
    for k in range(16):
        x = (k + 0.3) * BW / 16 + rng.uniform(-40, 40)
        petal = ("berry", "sun", "lilac", "cream")[k % 4]
        for cx in wrap_copies(x, 24):
            y = meadow_edge(cx % BW) + 2
            top = y - rng.uniform(30, 42)
            svg.capsule("M%s %s Q%s %s %s %s" % (f(cx), f(y), f(cx - 3), f((y + top) / 2), f(cx), f(top)), 3,
                        grass[1], ow=2.0)
            for i in range(5):
                a = -90 + 72 * i + 15 * k
                px, py = cx + 8 * math.cos(math.radians(a)), top + 8 * math.sin(math.radians(a))
                shaded(svg, ellipse_poly(px, py, 6.5, 4.6, 16, a), petal, 2.0, hl=False)
            circle_shaded(svg, cx, top, 4.4, "sun" if petal != "sun" else "coral", 2.0, hl=False)
    put("art/backgrounds/menu/ground.svg", svg)


def pine_poly(cx, by, half, h):
    """A pine: three rounded tiers, symmetric, pointy top with a round join."""
    p = [(cx, by - h)]
    tiers = 3
    for i in range(tiers):
        t = (i + 1) / tiers
        y = by - h + h * t
        wx = half * (0.45 + 0.55 * t)
        p.append((cx + wx, y))
        if i < tiers - 1:
            p.append((cx + wx * 0.45, y - h * 0.04))
    right = p[1:]
    left = [(2 * cx - x, y) for x, y in reversed(right)]
    return [p[0]] + right + left



# ---------------------------------------------------------------------------------------------
# Shared element pieces

def crystal(svg, bx, by, w, h, ramp, sw, tilt=0.0, glint=True):
    """A faceted crystal standing on (bx, by): light facets up-left, shade facets down-right,
    the table a touch lighter than base, one small white glint."""
    c = R[ramp]
    p = [(bx - w / 2, by), (bx - w / 2, by - h * 0.72), (bx, by - h), (bx + w / 2, by - h * 0.72), (bx + w / 2, by)]
    mid_t, mid_b = (bx + w * 0.08, by - h * 0.68), (bx + w * 0.08, by)
    p, (mid_t, mid_b) = rotp(p, (bx, by), tilt), rotp([mid_t, mid_b], (bx, by), tilt)
    svg.poly(p, mix(c[0], c[2], 0.25))
    svg.poly([p[0], p[1], p[2], mid_t, mid_b], c[2])
    svg.poly([p[2], p[3], p[4], mid_b, mid_t], c[1])
    svg.poly([mid_t, p[3], p[4], mid_b], mix(c[0], c[1], 0.3))
    svg.line(mid_t, mid_b, c[1], max(1.0, sw * 0.6), 0.9)
    svg.line(p[2], mid_t, c[1], max(1.0, sw * 0.6), 0.9)
    svg.poly(p, "none", INK, sw)
    if glint:
        g = rotp([(bx - w * 0.22, by - h * 0.6)], (bx, by), tilt)[0]
        svg.poly(star(g[0], g[1], max(1.6, w * 0.16), max(0.6, w * 0.05)), GLINT, opacity=0.95)


def droplet(svg, cx, cy, r, ramp, sw, stretch=1.0, outline=INK):
    """A round drop with a pointed top; stretch > 1 pulls the point up."""
    p = []
    for i in range(24):
        t = 2 * math.pi * i / 24
        x, y = math.sin(t), -math.cos(t)
        if y < 0:
            x *= (1 + y) ** 0.55 * 1.0 + 0.0
            y *= stretch * 1.25
        p.append((cx + r * x, cy + r * y))
    shaded(svg, p, ramp, sw, outline=outline, hl_at=(cx - r * 0.35, cy - r * 0.1, r * 0.28, r * 0.18))


def leaf_shape(x0, y0, length, width, angle, bend=0.0, n=12):
    """A leaf from its stalk point along `angle` (degrees), pointed tip, round belly."""
    top, bot = [], []
    for i in range(n + 1):
        t = i / n
        half = width / 2 * math.sin(math.pi * t) ** 0.8 * (1 - 0.25 * t)
        yb = bend * length * t * t
        top.append((t * length, yb - half))
        bot.append((t * length, yb + half))
    local = top + list(reversed(bot[1:-1]))
    return rotp([(x0 + x, y0 + y) for x, y in local], (x0, y0), angle)


def puff(svg, cx, cy, r, ramp, sw, opacity=None, bumps=7, seed=0, outline=INK):
    """A round cloud puff (smoke, bushes)."""
    rng = random.Random("puff%d" % seed)
    p = []
    for i in range(bumps * 6):
        t = 2 * math.pi * i / (bumps * 6)
        k = 0.88 + 0.14 * abs(math.sin(t * bumps / 2.0)) ** 0.6 + rng.uniform(-0.015, 0.015)
        p.append((cx + r * k * math.cos(t), cy + r * k * math.sin(t)))
    if opacity is not None:
        svg.add('<g opacity="%.2f">' % opacity)
    shaded(svg, p, ramp, sw, outline=outline, hl_at=(cx - r * 0.38, cy - r * 0.4, r * 0.35, r * 0.2))
    if opacity is not None:
        svg.add("</g>")


# ---------------------------------------------------------------------------------------------
# Elements

E = "art/elements/"


def spike_points():
    """The three points' outlines, left to right."""
    out = []
    for i, (x, h) in enumerate(((15, 34), (32, 46), (49, 34))):
        b = 54
        w = 17 if i != 1 else 20
        out.append((x, h, b, w, [(x - w / 2, b), (x - 2.2, b - h + 3.2), (x, b - h), (x + 2.2, b - h + 3.2),
                                 (x + w / 2, b)]))
    return out


SPIKE_BASE = rrect(4, 52, 56, 10, 4)


def spike_base(svg):
    sw = 2.5
    for x, h, b, w, p in spike_points():
        svg.poly(p, R["silver"][1])
        svg.poly([(x - w / 2, b), (x - 2.2, b - h + 3.2), (x, b - h), (x + w * 0.06, b)], R["silver"][0])
        svg.line((x - 1.2, b - h + 6), (x - w * 0.26, b - 4), R["silver"][2], 2.0, 0.9)
        svg.poly(p, "none", INK, sw)
    shaded(svg, SPIKE_BASE, "iron", sw, smooth=False, hl_at=(14, 55, 6, 1.6))
    for x in (12, 32, 52):
        svg.circle(x, 57, 1.5, R["iron"][1])


def make_spike():
    s = Svg(64)
    spike_base(s)
    put(E + "spike/spike.svg", s)
    # the glint is an overlay drawn over spike.svg: only the twinkle, travelling along the points
    glints = [(24, 36, 4.0, 0.7), (30, 14, 6.5, 1.0), (46, 30, 5.0, 0.9), (48, 28, 2.5, 0.5)]
    for k, (x, y, r, o) in enumerate(glints):
        s = Svg(64)
        s.glow(x, y, r * 2.2, r * 2.2, "#ffffff", 0.5 * o)
        s.poly(star(x, y, r, r * 0.28), GLINT, opacity=o)
        put(E + "spike/glint_%d.svg" % k, s)
    put(E + "spike/spike_contrast.svg",
        contrast_variant(64, [p for *_, p in spike_points()] + [SPIKE_BASE], spike_base))


def saw_teeth():
    p = []
    teeth = 14
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, r in ((0.0, 46), (0.08, 50), (0.22, 60), (0.3, 58)):
            p.append((64 + r * math.cos(a + da), 64 + r * math.sin(a + da)))
    return p


# The high-contrast look of a hazard, for players who lose it against a background: the same
# drawing inside a wide ring, sun yellow against its own outline and ink outside, so one edge or
# the other stands out from the pale Meadow sky, the dark Caverns and the Peaks' dusk alike. The
# canvas grows by the ring on every side, so the hazard keeps its size and its place.
CONTRAST_RING = "#ffd166"


def contrast_variant(size, silhouettes, draw):
    ring = round(size / 8)
    s = Svg(size + 2 * ring)
    def build():
        for width, color in ((2 * ring, INK), (2 * ring - 5 * size / 64, CONTRAST_RING)):
            for p in silhouettes:
                s.poly(p, color, color, width)
        draw(s)
    s.group("translate(%d %d)" % (ring, ring), build)
    return s


def saw_art(s):
    p = saw_teeth()
    s.poly(p, R["silver"][1])
    s.poly(scale_about(p, (54, 52), 0.9), R["silver"][0])
    s.soft_highlight(44, 42, 20, 9, -35, R["silver"][2], 0.9)
    s.poly(p, "none", INK, 3.0)
    s.circle(64, 64, 34, "none", R["silver"][1], 2.0)
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        s.line((64 + 14 * math.cos(a), 64 + 14 * math.sin(a)), (64 + 30 * math.cos(a), 64 + 30 * math.sin(a)),
               R["silver"][1], 2.0)
    circle_shaded(s, 64, 64, 13, "iron", 3.0)
    circle_shaded(s, 64, 64, 5, "sun", 2.0, hl=False)


def make_saw():
    s = Svg(128)
    saw_art(s)
    put(E + "saw/saw.svg", s)
    put(E + "saw/saw_contrast.svg", contrast_variant(128, [saw_teeth()], saw_art))
    s = Svg(16)
    s.circle(8, 8, 4.6, R["iron"][1], INK, 1.5)
    s.circle(7.4, 7.4, 3.0, R["iron"][0])
    s.circle(6.6, 6.6, 1.1, R["iron"][2])
    put(E + "saw/track_dot.svg", s)


def make_stalactite():
    s = Svg(64, 128)
    left = [(4, -2), (6, 10), (12, 30), (16, 52), (22, 76), (26, 98), (30, 116)]
    right = [(34, 116), (37, 96), (42, 70), (48, 44), (54, 22), (58, 8), (60, -2)]
    p = left + [(32, 122)] + right
    shaded(s, p, "slate", 2.5, hl_at=(18, 28, 5, 14))
    for y, w in ((24, 18), (52, 12), (80, 7)):
        s.path("M%s Q%s %s" % (pts([(32 - w, y)]), pts([(34, y + 5)]), pts([(32 + w + 4, y - 3)])), "none",
               R["slate"][1], 1.5)
    s.line((2, 1.3), (62, 1.3), INK, 2.5)
    s.ellipse(24, 70, 2.2, 1.6, R["slate"][2], opacity=0.8)
    put(E + "stalactite/stalactite.svg", s)
    water = "sky"
    for k in range(3):
        s = Svg(16, 32)
        if k == 0:
            droplet(s, 8, 6.5, 3.6, water, 1.5, 0.6)
        elif k == 1:
            droplet(s, 8, 14, 4.4, water, 1.5, 1.9)
        else:
            droplet(s, 8, 24, 4.8, water, 1.5, 1.2)
            s.line((8, 6), (8, 11), R[water][2], 1.5, 0.8)
        put(E + "stalactite/drip_%d.svg" % k, s)
    for k in range(3):
        s = Svg(32, 16)
        c = R[water]
        if k == 0:
            cr = "M5 14 Q8 9 10 12 Q13 6 16 11 Q19 6 22 12 Q24 9 27 14 Z"
            s.path(cr, c[0], INK, 1.5)
            s.ellipse(13, 10.5, 1.5, 1.0, c[2])
        elif k == 1:
            s.ellipse(16, 14, 11, 1.6, c[1], INK, 1.5)
            for x, y, r in ((6, 7, 2.2), (16, 4, 2.6), (26, 7, 2.2)):
                droplet(s, x, y, r, water, 1.5, 0.8)
        else:
            s.ellipse(16, 14, 13, 1.4, c[1], INK, 1.5, opacity=0.7)
            for x, y, r in ((3.5, 10, 1.6), (28.5, 10, 1.6)):
                s.circle(x, y, r, c[0], INK, 1.2)
        put(E + "stalactite/splash_%d.svg" % k, s)


def jump_leaf(svg, angle, used=False):
    sw = 2.5
    stem_c = R["wood"] if used else R["grass"]
    ramp = (mix(R["grass"][0], R["stone"][0], 0.55), mix(R["grass"][1], R["stone"][1], 0.55),
            mix(R["grass"][2], "#ffffff", 0.3)) if used else R["leafy"]
    if used:
        svg.capsule("M32 59 Q31 54 34 48", 4, stem_c[1], ow=2.0)
        for sgn in (-1, 1):
            p = leaf_shape(33, 48, 26, 15, 90 + sgn * 62, bend=-0.25 * sgn)
            shaded(svg, p, ramp, sw)
            tip = p[12]
            svg.path("M33 48 Q%s %s" % (pts([((33 + tip[0]) / 2, (48 + tip[1]) / 2 - 3)]), pts([tip])),
                     "none", ramp[1], 1.5)
        return
    svg.capsule("M32 59 Q33 52 %s" % pts([(32 + 12 * math.sin(math.radians(angle)), 40)]), 4, stem_c[1], ow=2.0)
    cx = 32 + 12 * math.sin(math.radians(angle))
    # two halves of a springy pad leaf that opens to the sides
    for sgn in (-1, 1):
        ang = (180 if sgn < 0 else 0) + angle - sgn * 8
        p = leaf_shape(cx, 40, 29, 20, ang, bend=-0.18 * (1 if sgn > 0 else -1) * -1)
        shaded(svg, p, ramp, sw)
        tip = p[12]
        svg.path("M%s Q%s %s" % (pts([(cx, 40)]), pts([((cx + tip[0]) / 2, (40 + tip[1]) / 2 - 2.5)]), pts([tip])),
                 "none", ramp[1], 1.5)
    circle_shaded(svg, cx, 40, 4.2, "sun", 2.0, hl=False)


def make_jump_leaf():
    for k, a in enumerate((-5, 0, 5, 0)):
        s = Svg(64)
        jump_leaf(s, a + (1.5 if k == 3 else 0))
        put(E + "jump_leaf/leaf_%d.svg" % k, s)
    s = Svg(64)
    jump_leaf(s, 0, used=True)
    put(E + "jump_leaf/leaf_used.svg", s)
    for k in range(4):
        put(E + "jump_leaf/glow_%d.svg" % k, jump_leaf_glow(k))


def jump_leaf_glow(k):
    """Behind a fresh jump leaf, so that it reads as something to use rather than a sprout: a
    warm halo that breathes, two glints turning round it and an arrow rising off it, over four
    frames of a loop. Centred on the leaf's pad (8 px below the leaf canvas's centre)."""
    s = Svg(160)
    cx, cy = 80, 88
    r = (50, 56, 62, 56)[k]
    s.glow(cx, cy, r, r * 0.78, R["sun"][0], (1.0, 0.85, 0.7, 0.85)[k])
    s.ellipse(cx, cy, r * 0.72, r * 0.56, "none", R["sun"][0], 3.0, opacity=(0.9, 0.75, 0.55, 0.75)[k])
    for i in range(2):
        a = math.radians(90 * k + 180 * i - 30)
        x, y = cx + 44 * math.cos(a), cy + 30 * math.sin(a)
        s.poly(star(x, y, 7, 2.6, 4, -90), R["sun"][2], INK, 1.5)
    chevron(s, cx, 52 - 7 * k, 22, 11, R["sun"][0], sw=2.0, opacity=(1.0, 0.85, 0.6, 0.3)[k],
            lit=R["sun"][2])
    return s


def chevron(svg, cx, cy, w, h, color, sw=2.5, opacity=None, lit=None):
    d = "M%s L%s L%s" % (pts([(cx - w / 2, cy + h / 2)]), pts([(cx, cy - h / 2)]), pts([(cx + w / 2, cy + h / 2)]))
    if opacity is not None:
        svg.add('<g opacity="%.2f">' % opacity)
    svg.path(d, "none", INK, 6 + 2 * sw)
    svg.path(d, "none", color, 6)
    if lit:
        svg.path("M%s L%s" % (pts([(cx - w / 2 + 1.5, cy + h / 2 - 2.5)]), pts([(cx - 1, cy - h / 2 + 1.5)])),
                 "none", lit, 1.5, 0.9)
    if opacity is not None:
        svg.add("</g>")


def make_booster():
    # one-shot: a bubble with an arrow inside; it squeezes, bursts, and is gone
    for k in range(4):
        s = Svg(64)
        if k < 2:
            sx, sy = (1.0, 1.0) if k == 0 else (1.12, 0.88)
            p = ellipse_poly(32, 34 + (3 if k else 0), 24 * sx, 24 * sy, 32)
            s.poly(p, R["sky"][1], opacity=0.85)
            s.poly(scale_about(p, (24, 24), 0.86), R["sky"][0], opacity=0.85)
            chevron(s, 32, 30 + (3 if k else 0), 18 * sx, 10 * sy, R["sun"][0], lit=R["sun"][2])
            chevron(s, 32, 44 + (2 if k else 0), 18 * sx, 10 * sy, R["sun"][1])
            s.soft_highlight(22, 20 + (3 if k else 0), 8, 4.5, -35, "#ffffff", 0.9)
            s.poly(p, "none", INK, 2.5)
        elif k == 2:
            for i in range(8):
                a = 2 * math.pi * i / 8 + 0.2
                x, y = 32 + 24 * math.cos(a), 34 + 24 * math.sin(a)
                droplet(s, x, y, 3.6, "sky", 2.0, 0.6)
            s.circle(32, 34, 18, "none", R["sky"][2], 3.0, opacity=0.7)
            chevron(s, 32, 24, 18, 10, R["sun"][0], lit=R["sun"][2])
        else:
            for i in range(6):
                a = 2 * math.pi * i / 6 + 0.6
                s.circle(32 + 26 * math.cos(a), 34 + 26 * math.sin(a), 2.4, R["sky"][0], INK, 1.5)
            chevron(s, 32, 12, 14, 8, R["sun"][0], opacity=0.7)
        put(E + "booster/booster_%d.svg" % k, s)
    # continuous: a vent pad that keeps blowing; chevrons climb and fade
    for k in range(4):
        s = Svg(64)
        for i in range(3):
            ph = (i + k / 4.0) / 3.0
            y = 46 - ph * 40
            o = max(0.0, min(1.0, 1.25 - ph * 1.1))
            chevron(s, 32, y, 20 - ph * 4, 9, R["mint"][0], 2.5, opacity=o, lit=R["mint"][2])
        pad = rrect(6, 50, 52, 12, 5)
        shaded(s, pad, "iron", 2.5, smooth=False, hl_at=(16, 53, 7, 1.8))
        for x in (18, 32, 46):
            s.line((x, 53.5), (x, 58.5), R["iron"][1], 2.5)
        s.glow(32, 50, 22, 6, R["mint"][2], 0.7)
        put(E + "booster/continuous_%d.svg" % k, s)


def make_rainbow():
    cols = ["scarlet", "coral", "sun", "moss", "sky", "lilac"]
    for k in range(6):
        s = Svg(64)
        period = 64.0
        bw = period / len(cols)
        off = k * bw
        for rep in range(-1, 3):
            for i, cn in enumerate(cols):
                a = rep * period + i * bw + off - 64
                band = [(a, 0), (a + bw, 0), (a + bw - 64, 64), (a - 64, 64)]
                band = [(x + 0, y) for x, y in band]
                # stripes run along x - y = const so they repeat every 64 px across and down
                band = [(a + 64 - 0, 0), (a + 64 + bw, 0), (a + bw, 64), (a, 64)]
                cb = clip(band, [(0, 0), (64, 0), (64, 64), (0, 64)])
                if len(cb) > 2:
                    s.poly(cb, R[cn][0])
                    pass
        # soft gloss and twinkles, placed by frame, kept inside the block
        for i, (x, y) in enumerate(((18, 18), (44, 30), (26, 46))):
            o = 0.5 + 0.5 * math.cos(2 * math.pi * (k / 6.0 + i / 3.0))
            s.poly(star(x, y, 2.5 + 3.5 * o, 1.0 + o), "#ffffff", opacity=0.35 + 0.6 * o)
        put(E + "rainbow_mass/rainbow_%d.svg" % k, s)


def vine(svg, d, sw=2.0):
    svg.capsule(d, 5, R["leafy"][1], ow=sw)
    svg.path(d, "none", R["leafy"][0], 2.0)


def small_leaf(svg, x, y, angle, size=1.0, ramp="leafy"):
    p = leaf_shape(x, y, 13 * size, 8 * size, angle)
    shaded(svg, p, ramp, 2.0, hl=False)
    svg.line((x, y), p[9], R[ramp][1], 1.2)


def vine_d(y0, y1):
    """The vine's centre line: x = 16 + 4 sin(2 pi y / 64), the same at y = 0 and y = 64."""
    n = int(abs(y1 - y0) / 2) + 1
    return poly_d([(16 + 4 * math.sin(2 * math.pi * (y0 + (y1 - y0) * i / n) / 64), y0 + (y1 - y0) * i / n)
                   for i in range(n + 1)], False)


def make_liana():
    seg = vine_d(-4, 68)
    s = Svg(32, 64)
    vine(s, vine_d(6, 68))
    small_leaf(s, 17, 40, 160)
    small_leaf(s, 18, 26, 20)
    for x, a in ((10, 150), (22, 30), (16, 100)):
        small_leaf(s, 16, 5, a, 1.05)
    shaded(s, rrect(6, -4, 20, 10, 4), "wood", 2.0, smooth=False, hl=False)
    put(E + "liana/liana_top.svg", s)
    s = Svg(32, 64)
    vine(s, seg)
    small_leaf(s, 20, 18, -20)
    small_leaf(s, 12, 46, 200)
    put(E + "liana/liana_segment.svg", s)
    s = Svg(32, 64)
    vine(s, vine_d(-4, 40) + " Q14 46 17 50 Q21 53 18 55")
    small_leaf(s, 19, 16, -20)
    small_leaf(s, 17, 50, 110, 1.2)
    small_leaf(s, 17, 48, 60, 1.0)
    put(E + "liana/liana_end.svg", s)


BOMB = ("#4d4866", "#34304a", "#8f8aa8")


def bomb(svg, k):
    sq = (1.0, 1.04)[k]
    svg.capsule("M38 20 Q42 10 50 10", 3, R["wood"][0], ow=2.0)
    shaded(svg, rrect(28, 16, 14, 9, 3), "iron", 2.0, smooth=False, hl=False)
    p = ellipse_poly(32, 40, 21 * sq, 21 / sq, 32)
    shaded(svg, p, BOMB, 2.5, hl_at=(24, 32, 7, 4.5))
    s_r = (6.0, 8.5)[k]
    svg.glow(51, 9, s_r * 1.8, s_r * 1.8, R["sun"][2], 0.7)
    svg.poly(star(51, 9, s_r, s_r * 0.4, 5 if k == 0 else 4, -90 + 20 * k), R["coral"][0], INK, 1.5)
    svg.poly(star(51, 9, s_r * 0.5, s_r * 0.2, 5 if k == 0 else 4, -90 + 20 * k), R["sun"][2])


def make_catapult():
    s = Svg(128, 64)
    sw = 3.0
    # arm resting back, cup up on the left
    s.capsule("M70 36 L30 18", 7, R["wood"][0], ow=sw)
    cup = [(14, 14), (36, 10), (34, 20), (26, 24), (18, 22)]
    shaded(s, cup, "wood", sw, hl=False)
    s.ellipse(25, 13, 8, 2.6, R["wood"][1], INK, 2.0, rot=-10)
    # frame
    s.capsule("M56 50 L66 30 L76 50", 6, R["wood"][1], ow=sw)
    beam = rrect(12, 42, 104, 10, 4)
    shaded(s, beam, "wood", sw, smooth=False, hl_at=(26, 45, 10, 2))
    for x in (30, 98):
        circle_shaded(s, x, 53, 9, "iron", sw)
        s.circle(x, 53, 2.5, R["iron"][1])
    circle_shaded(s, 66, 31, 4, "sun", 2.0, hl=False)
    put(E + "bomb_catapult/catapult.svg", s)
    for k in range(2):
        s = Svg(64)
        bomb(s, k)
        put(E + "bomb_catapult/bomb_%d.svg" % k, s)
    for k in range(5):
        s = Svg(128)
        if k == 0:
            s.glow(64, 64, 40, 40, R["sun"][2], 0.9)
            s.poly(star(64, 64, 34, 12, 8, -90), R["sun"][0], INK, 3.0)
            s.poly(star(62, 62, 16, 7, 8, -90), "#ffffff")
        elif k == 1:
            s.glow(64, 64, 62, 62, R["sun"][2], 0.7)
            p = star(64, 64, 58, 34, 9, -80)
            shaded(s, p, "coral", 3.0, smooth=False, hl=False)
            s.poly(star(62, 62, 34, 20, 9, -60), R["sun"][0])
            s.poly(star(60, 60, 16, 10, 9, -40), R["sun"][2])
        elif k == 2:
            rng = random.Random(2)
            for i in range(7):
                a = 2 * math.pi * i / 7 + 0.4
                puff(s, 64 + 34 * math.cos(a), 64 + 34 * math.sin(a), 17, "coral", 3.0, seed=i)
            puff(s, 64, 64, 28, "sun", 3.0, seed=9)
            s.circle(58, 58, 9, R["sun"][2], opacity=0.9)
        elif k == 3:
            for i in range(6):
                a = 2 * math.pi * i / 6 + 0.2
                puff(s, 64 + 40 * math.cos(a), 62 + 40 * math.sin(a), 16, "smoke", 3.0, seed=20 + i)
            puff(s, 64, 62, 20, "coral", 3.0, seed=30)
            s.circle(60, 58, 6, R["sun"][0], opacity=0.9)
        else:
            for i in range(6):
                a = 2 * math.pi * i / 6 + 0.5
                puff(s, 64 + 48 * math.cos(a), 58 + 46 * math.sin(a), 9, "smoke", 3.0, opacity=0.65, seed=40 + i)
        put(E + "bomb_catapult/explosion_%d.svg" % k, s)


COIN_RAMPS = {"coin": "gold", "coin_red": "scarlet", "coin_cyan": "glow"}


def coin(svg, ramp, k):
    c = R[ramp]
    ang = math.pi * k / 6.0
    wfac = abs(math.cos(ang))
    wfac = max(wfac, 0.14)
    r = 23
    cx, cy = 32, 32
    edge = 4.0 * math.sin(ang) * (1 if math.cos(ang) >= 0 else -1)
    # the rim seen edge-on thickens the coin when it is turned
    if abs(edge) > 0.5:
        svg.ellipse(cx + edge * 0.5, cy, r * wfac + abs(edge) * 0.5, r, c[1], INK, 2.5)
    svg.ellipse(cx - edge * 0.5, cy, r * wfac, r, c[1], INK, 2.5)
    svg.ellipse(cx - edge * 0.5 - 1.3 * wfac, cy - 1.3, r * wfac * 0.84, r * 0.86, c[0])
    if wfac > 0.3:
        svg.ellipse(cx - edge * 0.5, cy, r * wfac * 0.62, r * 0.62, "none", c[1], 2.0)
        # a little pebble embossed on the face
        pb = [(cx - edge * 0.5 + (x - cx) * wfac, y) for x, y in star(cx, cy + 0.5, 9, 4, 5, -90)]
        svg.poly(pb, c[1], c[1], 2.0)
        svg.poly([(x - 0.8 * wfac, y - 0.8) for x, y in scale_about(pb, (cx - edge * 0.5, cy), 0.8)], c[2])
    svg.soft_highlight(cx - edge * 0.5 - 9 * wfac, cy - 10, max(1.5, 6 * wfac), 5, -35 if wfac > 0.3 else 0, c[2], 0.95)


def make_coin():
    for name, ramp in COIN_RAMPS.items():
        for k in range(6):
            s = Svg(64)
            coin(s, ramp, k)
            put(E + "coin/%s_%d.svg" % (name, k), s)
    for k in range(3):
        s = Svg(32)
        r = (6, 12, 8)[k]
        sparkle(s, 16, 16, r, ramp="sun", sw=1.5)
        if k == 2:
            for x, y in ((6, 8), (26, 24)):
                s.poly(star(x, y, 3, 1), R["sun"][2], opacity=0.9)
        put(E + "coin/sparkle_%d.svg" % k, s)


def sugar_cube(svg, cx, cy, size, sw):
    """A rounded sugar cube: the top face lit, the left face base, the right face shade."""
    c = R["cream"]
    h = size
    top = [(cx, cy - h * 0.95), (cx + h * 0.9, cy - h * 0.5), (cx, cy - h * 0.05), (cx - h * 0.9, cy - h * 0.5)]
    left = [(cx - h * 0.9, cy - h * 0.5), (cx, cy - h * 0.05), (cx, cy + h * 0.95), (cx - h * 0.9, cy + h * 0.5)]
    right = [(cx, cy - h * 0.05), (cx + h * 0.9, cy - h * 0.5), (cx + h * 0.9, cy + h * 0.5), (cx, cy + h * 0.95)]
    outline = [top[0], top[1], right[2], right[3], left[3], top[3]]
    svg.poly(outline, c[1], smooth=False)
    svg.poly(left, mix(c[0], c[1], 0.35))
    svg.poly(right, c[1])
    svg.poly(top, c[0])
    svg.soft_highlight(cx - h * 0.2, cy - h * 0.6, h * 0.35, h * 0.16, -25, "#ffffff", 0.95)
    rng = random.Random(7)
    for face, col in ((left, mix(c[1], "#c9b08a", 0.3)), (right, mix(c[1], "#c9b08a", 0.5))):
        for i in range(4):
            u, v = rng.uniform(0.2, 0.8), rng.uniform(0.2, 0.8)
            a, b, d = face[0], face[1], face[3]
            x = a[0] + (b[0] - a[0]) * u + (d[0] - a[0]) * v
            y = a[1] + (b[1] - a[1]) * u + (d[1] - a[1]) * v
            svg.circle(x, y, 1.1 * size / 18, col)
    svg.line(top[3], top[2], c[1], 1.5)
    svg.line(top[2], top[1], mix(c[1], "#ffffff", 0.3), 1.5)
    svg.line(top[2], right[3], c[1], 1.5)
    # rounded outline
    svg.poly(outline, "none", INK, sw)


def make_sugar():
    glints = [None, (22, 20, 5), (34, 16, 7.5), (44, 28, 4)]
    for k in range(4):
        s = Svg(64)
        sugar_cube(s, 32, 34, 20, 2.5)
        if glints[k]:
            x, y, r = glints[k]
            s.glow(x, y, r * 2, r * 2, "#ffffff", 0.6)
            s.poly(star(x, y, r, r * 0.28), GLINT)
        put(E + "sugar/sugar_%d.svg" % k, s)
    for k in range(3):
        s = Svg(32)
        r = (6, 11, 7)[k]
        sparkle(s, 16, 16, r, ramp="cream", sw=1.5)
        if k >= 1:
            for x, y in ((6, 24), (25, 7))[: k]:
                s.poly(star(x, y, 2.6, 0.9), "#ffffff", INK, 1.0)
        put(E + "sugar/sparkle_%d.svg" % k, s)


def make_cobweb():
    s = Svg(128)
    c = (64, 62)
    spokes = 9
    ends = []
    for i in range(spokes):
        a = 2 * math.pi * i / spokes - math.pi / 2 + 0.15 * math.sin(i * 2.1)
        L = 62 + 6 * math.sin(i * 1.3)
        ends.append((c[0] + L * math.cos(a), c[1] + L * math.sin(a)))
    d = ""
    for e in ends:
        d += "M%s L%s " % (pts([c]), pts([e]))
    for ring in (14, 27, 40, 52):
        ps = []
        for i in range(spokes):
            e = ends[i]
            t = ring / 62.0
            ps.append((c[0] + (e[0] - c[0]) * t, c[1] + (e[1] - c[1]) * t))
        d += "M" + pts([ps[0]])
        for i in range(spokes):
            a, b = ps[i], ps[(i + 1) % spokes]
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            sag = (c[0] + (mid[0] - c[0]) * 0.86, c[1] + (mid[1] - c[1]) * 0.86)
            d += " Q%s %s" % (pts([sag]), pts([b]))
        d += " "
    s.path(d.strip(), "none", INK, 4.2, 0.85)
    s.path(d.strip(), "none", R["smoke"][2], 1.8)
    for (x, y) in ((44, 40), (86, 74), (60, 98)):
        s.circle(x, y, 2.6, R["glow"][0], INK, 1.5)
        s.circle(x - 0.8, y - 0.8, 0.9, "#ffffff")
    put(E + "cobweb/cobweb.svg", s)


def make_sign():
    s = Svg(64, 128)
    sw = 2.5
    post = rrect(27, 56, 10, 70, 3)
    shaded(s, post, "wood", sw, smooth=False, hl_at=(30, 72, 1.6, 8))
    s.ellipse(32, 125, 13, 2.8, R["grass"][1], INK, 2.0)
    for x in (22, 40):
        s.path("M%s Q%s %s" % (pts([(x, 124)]), pts([(x + 1, 119)]), pts([(x + 3.5, 117)])), "none", R["grass"][1], 2.0)
    board = rrect(4, 18, 56, 44, 8)
    shaded(s, board, "wood", sw, smooth=False, hl_at=(16, 24, 8, 2.6))
    for y in (32, 47):
        s.path("M10 %s Q32 %s 54 %s" % (f(y), f(y + 1.5), f(y - 0.5)), "none", R["wood"][1], 1.5, 0.8)
    for x, y in ((10, 24), (54, 24), (10, 56), (54, 56)):
        s.circle(x, y, 1.6, R["iron"][1])
    put(E + "sign_post/sign_post.svg", s)
    s = Svg(64)
    p = [(6, 25), (34, 25), (34, 12), (58, 32), (34, 52), (34, 39), (6, 39)]
    shaded(s, p, "coral", 2.5, smooth=False, hl_at=(16, 28, 6, 2))
    s.line((36, 16), (52, 29.5), R["coral"][2], 1.8, 0.9)
    put(E + "sign_post/arrow.svg", s)



# ---------------------------------------------------------------------------------------------
# Goal: a tea cup per player base (its classic colours), tea splashes

CUPS = {"runner": ("stone", "coral", "spots"), "dasher": ("sky", "scarlet", "band"),
        "icer": ("ice", "sky", "facets"), "slider": ("cocoa", "berry", "drips")}
RIM_Y, CUP_CX, CUP_RX, CUP_RY = 40.0, 60.0, 42.0, 10.0


def cup(svg, base):
    body_r, trim_r, deco = CUPS[base]
    c, t = R[body_r], R[trim_r]
    sw = 3.0
    # saucer
    sau = ellipse_poly(CUP_CX + 2, 110, 54, 11, 40)
    shaded(svg, sau, trim_r if base != "slider" else "cream", sw, hl_at=(40, 106, 14, 2.6))
    svg.ellipse(CUP_CX + 2, 107, 34, 5.5, R[trim_r if base != "slider" else "cream"][1])
    # handle on the right
    svg.path("M100 54 Q124 50 121 70 Q118 88 94 90", "none", INK, 10 + 2 * sw)
    svg.path("M100 54 Q124 50 121 70 Q118 88 94 90", "none", c[1], 10)
    svg.path("M103 57 Q119 56 117 69", "none", c[0], 3.5)
    # body: from the rim down to a rounded foot
    body = [(CUP_CX - CUP_RX, RIM_Y)]
    for i in range(1, 17):
        tt = i / 16.0
        x = CUP_CX - CUP_RX + 14 * tt ** 2.2
        y = RIM_Y + 64 * tt
        body.append((x, y))
    foot = [(CUP_CX - 26 + 52 * i / 10, 104 + 2.5 * math.sin(math.pi * i / 10)) for i in range(11)]
    right = [(2 * CUP_CX - x, y) for x, y in reversed(body)]
    rim_front = [(CUP_CX + CUP_RX * math.cos(a), RIM_Y + CUP_RY * math.sin(a))
                 for a in [math.pi * i / 20 for i in range(21)]]
    outline = body + foot[1:-1] + right + list(reversed(rim_front))[1:-1]
    shaded(svg, outline, c, sw, smooth=False, outline=None, inner=0.9,
           hl_at=(CUP_CX - 26, RIM_Y + 24, 6, 14))
    # decoration inside the body outline
    if deco == "band":
        band = clip([(0, 70), (128, 68), (128, 82), (0, 84)], hull(outline))
        svg.poly(band, t[1])
        svg.poly(clip([(0, 70), (128, 68), (128, 78), (0, 80)], hull(scale_about(outline, (40, 50), 0.93))), t[0])
    elif deco == "spots":
        for x, y, r in ((36, 60, 3.2), (50, 82, 2.4), (74, 64, 2.8), (62, 92, 2.0), (86, 86, 2.2), (44, 96, 1.8)):
            svg.ellipse(x, y, r * 1.2, r, c[1], rot=-20)
        svg.path("M22 50 Q60 60 98 50", "none", t[0], 4.0)
    elif deco == "facets":
        for x in (34, 60, 86):
            d = [(x, 58), (x + 9, 72), (x, 86), (x - 9, 72)]
            svg.poly(d, t[2], t[1], 1.5)
            svg.poly([(x, 58), (x - 9, 72), (x, 72)], "#ffffff", opacity=0.8)
    elif deco == "drips":
        cr = R["cream"]
        drip = [(CUP_CX - CUP_RX + 0.5, RIM_Y)]
        for i in range(25):
            u = i / 24.0
            x = CUP_CX - CUP_RX + 2 + (2 * CUP_RX - 4) * u
            y = RIM_Y + 9 + 9 * math.sin(math.pi * u) * 0.6 + 10 * max(0.0, math.cos(u * 19)) ** 3
            drip.append((x, y))
        drip.append((CUP_CX + CUP_RX - 0.5, RIM_Y))
        shape = clip(drip + list(reversed(rim_front))[1:-1], hull(outline))
        svg.poly(shape, cr[1])
        svg.poly([(x, y - 2.5) for x, y in shape], cr[0])
        for x, y, a in ((40, 76, 20), (70, 88, -30), (84, 70, 60)):
            svg.poly(rotp([(x - 3, y + 2), (x + 3, y + 2), (x, y - 3)], (x, y), a), R["cocoa"][2], R["cocoa"][1], 1.2)
    svg.poly(outline, "none", INK, sw)
    # the open top: rim, inner wall, tea
    svg.ellipse(CUP_CX, RIM_Y, CUP_RX, CUP_RY, c[0], INK, sw)
    svg.ellipse(CUP_CX, RIM_Y + 0.6, CUP_RX - 4, CUP_RY - 2.6, mix(c[1], INK, 0.25))
    svg.ellipse(CUP_CX, RIM_Y + 2.2, CUP_RX - 6, CUP_RY - 4.2, R["tea"][0])
    svg.ellipse(CUP_CX - 12, RIM_Y + 1.6, 10, 1.6, R["tea"][2], opacity=0.8)
    svg.path("M%s Q%s %s" % (pts([(CUP_CX - CUP_RX + 4, RIM_Y + 1)]), pts([(CUP_CX - CUP_RX + 8, RIM_Y + 6.5)]),
                             pts([(CUP_CX - CUP_RX + 20, RIM_Y + 7.5)])), "none", c[2], 2.0, 0.9)
    # steam
    for x, ph in ((48, 0), (70, 1)):
        d = "M%s Q%s %s Q%s %s" % (pts([(x, 26)]), pts([(x - 6, 20 - 2 * ph)]), pts([(x, 14)]), pts([(x + 6, 8)]),
                                   pts([(x + 1, 2 + 2 * ph)]))
        svg.path(d, "none", "#ffffff", 3.0, 0.55)


def make_goal():
    for base in CUPS:
        s = Svg(128)
        cup(s, base)
        put(E + "goal/cup_%s.svg" % base, s)
    # tea splash: a crown rises from the rim, drops fly up and fall, rings settle
    for k in range(6):
        s = Svg(128)
        tt = k / 5.0
        crown_h = (14, 24, 20, 10, 4, 0)[k]
        if crown_h:
            cr = [(CUP_CX - 30, RIM_Y + 2)]
            n = 7
            for i in range(n * 2 + 1):
                u = i / (n * 2.0)
                x = CUP_CX - 30 + 60 * u
                up = crown_h * (1.0 if i % 2 else 0.45) * (0.6 + 0.4 * math.sin(math.pi * u))
                cr.append((x, RIM_Y - up))
            cr.append((CUP_CX + 30, RIM_Y + 2))
            shaded(s, cr, "tea", 3.0, hl_at=(CUP_CX - 16, RIM_Y - crown_h * 0.4, 6, 3))
        drops = [(-26, 1.0, 5.5), (-10, 1.3, 4.5), (8, 1.4, 5), (24, 1.1, 4.2), (34, 0.8, 3.5), (-36, 0.7, 3.4)]
        for dx, v, r in drops:
            if k == 0:
                continue
            t2 = (k - 0.4) / 4.6
            x = CUP_CX + dx * (0.5 + t2 * 1.2)
            y = RIM_Y - 8 - v * 70 * t2 + 75 * t2 * t2
            if y > RIM_Y + 60:
                continue
            droplet(s, x, y, 1.5 * r * (1 - 0.25 * t2), "tea", 2.5, 1.0 + (0.6 if t2 > 0.55 else 0.0) * (1 if y > 20 else 0))
        if k >= 4:
            o = (0.9, 0.6)[k - 4]
            s.ellipse(CUP_CX, RIM_Y + 2, 30 + 6 * (k - 4), 5 + (k - 4), "none", R["tea"][2], 2.5, opacity=o)
        put(E + "goal/splash_%d.svg" % k, s)
    # sugar splash: grains and twinkles thrown out of the cup
    for k in range(4):
        s = Svg(128)
        rng = random.Random(11)
        t2 = (k + 0.6) / 4.0
        for i in range(9):
            a = math.radians(-160 + 140 * i / 8 + rng.uniform(-6, 6))
            sp = rng.uniform(40, 62)
            x = CUP_CX + math.cos(a) * sp * t2
            y = RIM_Y + math.sin(a) * sp * t2 + 40 * t2 * t2
            sz = rng.uniform(3.5, 5.5) * (1 - 0.3 * t2)
            q = rotp([(x - sz, y - sz), (x + sz, y - sz), (x + sz, y + sz), (x - sz, y + sz)], (x, y), rng.uniform(0, 90))
            shaded(s, q, "cream", 2.0, smooth=False, hl=False)
            s.poly(scale_about(q, (x - sz, y - sz), 0.55), "#ffffff")
        for i, (x, y) in enumerate(((40, 14), (84, 20), (62, 6))):
            r = (4, 7, 5, 3)[k] * (1 if i != 1 else 0.8)
            sparkle(s, x + 6 * math.sin(i + k), y + k * 3, r, ramp="sun", sw=1.5)
        put(E + "goal/sugar_splash_%d.svg" % k, s)


def make_finger():
    for k in range(2):
        s = Svg(128)
        dy = (0, 10)[k]
        if k == 1:
            for r, o in ((16, 0.9), (26, 0.5)):
                s.ellipse(54, 110, r, r * 0.38, "none", R["sun"][0], 3.0, opacity=o)
                s.ellipse(54, 110, r, r * 0.38, "none", INK, 1.0, opacity=o * 0.6)
        else:
            s.ellipse(54, 108, 12, 3.6, INK, opacity=0.15)
        sk = R["skin"]
        s.add('<g transform="translate(54 112) scale(1.1) translate(-54 -106)">')
        # cuff
        cuff = rrect(78, 20 + dy, 30, 24, 7)
        cuff = rotp(cuff, (93, 32 + dy), -30)
        # the pointing finger down to the tap point, then the hand and curled fingers
        s.capsule("M56 %s L54 %s" % (f(64 + dy), f(92 + dy)), 13, sk[0], ow=3.0)
        palm = [(50, 52 + dy), (58, 44 + dy), (76, 40 + dy), (90, 46 + dy), (94, 60 + dy), (88, 74 + dy),
                (72, 80 + dy), (58, 74 + dy), (50, 64 + dy)]
        shaded(s, palm, sk, 3.0, hl_at=(64, 52 + dy, 8, 4))
        for x, y in ((66, 76), (77, 74), (86, 68)):
            s.ellipse(x, y + dy, 5.5, 5, sk[1], INK, 2.5)
            s.ellipse(x - 1, y - 1.2 + dy, 3.6, 3.0, sk[0])
        s.capsule("M52 %s Q46 %s 48 %s" % (f(58 + dy), f(50 + dy), f(44 + dy)), 9, sk[0], ow=3.0)
        s.path("M56 %s L54 %s" % (f(64 + dy), f(88 + dy)), "none", sk[0], 13)
        s.path("M52.5 %s L51.5 %s" % (f(70 + dy), f(84 + dy)), "none", sk[2], 3.0, 0.9)
        s.ellipse(54, 94 + dy, 3.4, 2.6, "#fff6f0", mix(sk[1], INK, 0.2), 1.5)
        shaded(s, cuff, "sky", 3.0, smooth=False)
        s.add("</g>")
        put(E + "tutorial/finger_%d.svg" % k, s)


# ---------------------------------------------------------------------------------------------
# Decoration: stands on the bottom edge

D = "art/elements/decor/"


def blade(svg, x, h, lean, width, ramp, sw):
    tip = (x + lean, 64 - h)
    p = [(x - width / 2, 64.5), (x - width * 0.2 + lean * 0.5, 64 - h * 0.55), tip,
         (x + width * 0.3 + lean * 0.5, 64 - h * 0.5), (x + width / 2, 64.5)]
    shaded(svg, p, ramp, sw, hl=False)


def rock(svg, cx, w, h, ramp, sw, seed, size=64):
    rng = random.Random(seed)
    p = []
    for i in range(10):
        t = math.pi + math.pi * i / 9
        p.append((cx + w / 2 * math.cos(t) * rng.uniform(0.92, 1.05), size - 3 + h * math.sin(t) * rng.uniform(0.9, 1.05)))
    p[0] = (cx - w / 2, size - 2)
    p[-1] = (cx + w / 2, size - 2)
    shaded(svg, p, ramp, sw, hl_at=(cx - w * 0.2, size - 3 - h * 0.65, w * 0.14, h * 0.12))
    return p


def make_decor():
    sw = 2.5
    # Meadow
    for k in range(3):
        s = Svg(64)
        rng = random.Random("grass%d" % k)
        n = (3, 5, 4)[k]
        for i in range(n):
            x = 32 + (i - (n - 1) / 2) * (9 if k != 1 else 8)
            blade(s, x, rng.uniform(18, 34) * (1.2 if i == n // 2 else 1), rng.uniform(-7, 7), 9,
                  ("grass", "leafy")[i % 2], sw)
        put(D + "w1/grass_%d.svg" % k, s)
    for k, petal in enumerate(("berry", "sun", "lilac")):
        s = Svg(64)
        top = (30, 24, 34)[k]
        s.capsule("M32 63 Q30 %s 32 %s" % (f(top + 16), f(top)), 3, R["grass"][1], ow=2.0)
        small_leaf(s, 31, 50, 200, 0.9, "grass")
        small_leaf(s, 32, 46, -20, 0.9, "grass")
        n = (5, 6, 5)[k]
        for i in range(n):
            a = -90 + 360 * i / n + 10 * k
            px, py = 32 + 8 * math.cos(math.radians(a)), top + 8 * math.sin(math.radians(a))
            e = ellipse_poly(px, py, 6.5, 4.6, 16, a)
            shaded(s, e, petal, 2.0, hl=False)
        circle_shaded(s, 32, top, 4.4, "sun" if petal != "sun" else "coral", 2.0, hl=False)
        put(D + "w1/flower_%d.svg" % k, s)
    s = Svg(128)
    for (x, y, r, seed) in ((40, 94, 26, 1), (86, 92, 28, 2), (62, 76, 32, 3)):
        puff(s, x, y, r, "leafy", 3.0, bumps=6, seed=seed)
    s.line((18, 125), (110, 125), INK, 3.0)
    for x, y in ((48, 80), (76, 92), (58, 104), (94, 80)):
        circle_shaded(s, x, y, 4.2, "berry", 2.0, hl=False)
    for x, y in ((20, 118), (108, 118), (20, 122), (108, 122)):
        pass
    s.poly([(16, 126), (112, 126), (108, 110), (20, 110)], R["leafy"][1])
    s.line((16, 126), (112, 126), INK, 3.0)
    put(D + "w1/bush.svg", s)
    for k in range(2):
        s = Svg(64)
        rock(s, 32, (46, 34)[k], (26, 20)[k], "stone", sw, "r1%d" % k)
        if k == 0:
            s.path("M16 44 Q24 36 36 40 Q30 44 16 46 Z", R["grass"][0], INK, 2.0)
        else:
            blade(s, 46, 14, 3, 6, "grass", 2.0)
        put(D + "w1/rock_%d.svg" % k, s)
    # Caverns
    for k in range(3):
        size = (64, 64, 128)[k]
        s = Svg(size)
        m = size / 64.0
        sc = sw if size == 64 else 3.0
        ramp = ("glow", "rose", "glow")[k]
        s.glow(32 * m, 40 * m, 30 * m, 26 * m, R[ramp][2], 0.45)
        specs = {0: [(32, 44, 14, 0), (20, 26, 10, -20), (44, 30, 10, 22)],
                 1: [(30, 40, 12, -8), (44, 22, 9, 18)],
                 2: [(32, 52, 16, 0), (18, 30, 11, -24), (48, 34, 11, 20), (40, 18, 8, 36)]}[k]
        for h, _, w, tilt in [(a, b, c, d) for a, b, c, d in [(sp[1], 0, sp[2], sp[3]) for sp in specs]]:
            pass
        for (x, h, w, tilt) in specs:
            crystal(s, x * m, 63 * m, w * m, h * m, ramp if tilt == 0 or k != 2 else "rose", sc, tilt)
        put(D + "w2/crystal_%d.svg" % k, s)
    for k, capc in enumerate(("rose", "glow", "lilac")):
        s = Svg(64)
        hgt = (34, 26, 42)[k]
        s.glow(32, 64 - hgt, 26, 16, R[capc][2], 0.5)
        stem = [(27, 63.5), (28.5, 64 - hgt + 6), (35.5, 64 - hgt + 6), (37, 63.5)]
        shaded(s, stem, "cream", sw, smooth=False, hl=False)
        cw = (22, 16, 19)[k]
        cap = [(32 - cw, 64 - hgt + 6)]
        for i in range(13):
            a = math.pi + math.pi * i / 12
            cap.append((32 + cw * math.cos(a), 64 - hgt + 6 + cw * 0.8 * math.sin(a)))
        cap.append((32 + cw, 64 - hgt + 6))
        shaded(s, cap, capc, sw, smooth=False, hl_at=(32 - cw * 0.4, 64 - hgt - cw * 0.25, cw * 0.3, cw * 0.12))
        for dx, dy, r in ((-9, -6, 2.6), (4, -11, 2.2), (11, -3, 1.8)):
            s.circle(32 + dx * cw / 22, 64 - hgt + 6 + dy * cw / 22, r, R["cream"][0])
        put(D + "w2/mushroom_%d.svg" % k, s)
    for k in range(2):
        s = Svg(64)
        rock(s, 30, (48, 36)[k], (28, 22)[k], "cave", sw, "r2%d" % k)
        crystal(s, (46, 42)[k], 62, 7, (16, 12)[k], ("glow", "rose")[k], 2.0, 18)
        put(D + "w2/rock_%d.svg" % k, s)
    # Peaks
    for k in range(2):
        s = Svg(128)
        hgt = (112, 92)[k]
        s.capsule("M64 127 L64 %s" % f(128 - 18), 10, R["wood"][1], ow=3.0)
        p = pine_poly(64, 128 - 14, (40, 34)[k], hgt)
        shaded(s, p, "pine", 3.0, smooth=False, hl_at=(56, 128 - hgt * 0.7, 5, 12))
        # snow on each tier
        for i in range(3):
            t = (i + 1) / 3.0
            y = 128 - 14 - hgt + hgt * t
            wx = (40, 34)[k] * (0.45 + 0.55 * t)
            yt = y - hgt * 0.24
            cap = [(64 - wx * 0.55, yt + hgt * 0.12), (64, yt - (hgt * 0.1 if i else -hgt * 0.02)), (64 + wx * 0.55, yt + hgt * 0.12),
                   (64 + wx * 0.25, yt + hgt * 0.1), (64, yt + hgt * 0.14), (64 - wx * 0.25, yt + hgt * 0.1)]
            s.poly(cap, R["snow"][0], INK, 2.0, smooth=True)
        put(D + "w3/pine_%d.svg" % k, s)
    for k in range(2):
        s = Svg(64)
        p = rock(s, 32, (50, 38)[k], (30, 24)[k], "slate", sw, "r3%d" % k)
        top = sorted(p, key=lambda q: q[1])[0][1]
        cap = [(x, y) for x, y in p if y < top + (12, 9)[k]]
        if len(cap) > 2:
            xs = [q[0] for q in cap]
            lower = [(max(xs) - (max(xs) - min(xs)) * i / 6, top + (12, 9)[k] + (3 if i % 2 else -1)) for i in range(7)]
            sn = cap + lower
            s.poly(sn, R["snow"][1], smooth=True)
            s.poly(scale_about(sn, (min(xs), top), 0.88), R["snow"][0], smooth=True)
            s.poly(sn, "none", INK, 2.0, smooth=True)
        put(D + "w3/snow_rock_%d.svg" % k, s)
    for k in range(2):
        s = Svg(64)
        specs = ([(32, 52, 12, 0), (20, 34, 9, -14), (44, 38, 9, 12)], [(28, 40, 11, -6), (42, 28, 8, 14)])[k]
        for (x, h, w, tilt) in specs:
            crystal(s, x, 63, w, h, "ice", 2.5, tilt)
        s.ellipse(32, 62.5, 24, 2.5, R["snow"][0], INK, 2.0)
        put(D + "w3/icicle_%d.svg" % k, s)



# ---------------------------------------------------------------------------------------------
# Interface

U = "art/ui/"


def pill(svg, x, y, w, h, ramp, sw, lip):
    """A rounded button: a darker lip under a lit face."""
    c = R[ramp] if isinstance(ramp, str) else ramp
    r = h / 2
    body = rrect(x, y, w, h, r - 0.01, 10)
    svg.poly(movep(body, 0, lip), mix(c[1], INK, 0.25))
    svg.poly(movep(body, 0, lip), "none", INK, sw)
    svg.poly(body, c[1])
    svg.poly(rrect(x + 4, y + 3, w - 10, h - 9, r - 6, 10), c[0])
    # on long pills the highlight stays near the left end, where the light falls
    svg.soft_highlight(x + min(w * 0.24, 70), y + h * 0.28, min(w * 0.16, 48), h * 0.12, -8, c[2], 0.95)
    svg.poly(body, "none", INK, sw)


# Button faces by shape: the game picks the one nearest a button's width/height ratio, so the
# round ends stay round on long rows.
BUTTONS = {"button": 256, "button_long": 416, "button_wide": 768}
# Grey for things that are off (a switch's track); stone is too warm beside the sun buttons.
R["steel"] = ("#b9bccb", "#9295a8", "#dfe1ea")


def switch(on):
    """An on/off switch, 192 x 96: a sunk track (moss when on, steel when off) with a cream knob
    at the end it is switched to. A small bar (on) or ring (off) marks the state without colour."""
    svg = Svg(192, 96)
    c = R["moss" if on else "steel"]
    track = rrect(10, 16, 172, 64, 32, 10)
    svg.poly(track, c[1])
    svg.poly(rrect(14, 23, 166, 55, 27, 10), c[0])
    svg.soft_highlight(70 if on else 124, 66, 34, 6, -4, c[2], 0.8)
    svg.poly(track, "none", INK, 3.0)
    if on:
        svg.capsule("M56 37 L56 59", 7, R["cream"][0], ow=2.0)
    else:
        svg.circle(136, 48, 11, "none", mix(c[1], INK, 0.35), 5.0)
    kx = 148 if on else 44
    svg.circle(kx + 3, 52, 29, INK, opacity=0.2)
    circle_shaded(svg, kx, 47, 29, "cream", 3.0)
    return svg


def record_ribbon():
    """The "New record!" sticker on the goal card, 384 x 128: a scarlet band with folded tails;
    the game prints the words on the band."""
    svg = Svg(384, 128)
    c = R["scarlet"]
    tail = mix(c[1], INK, 0.2)
    for sx in (-1, 1):
        x0 = 192 + sx * 150
        x1 = 192 + sx * 186
        svg.poly([(x0, 40), (x1, 44), (x1 - sx * 14, 72), (x1, 100), (x0, 96)], tail, INK, 3.0)
    band = rrect(26, 20, 332, 76, 18, 6)
    svg.poly(movep(band, 0, 6), mix(c[1], INK, 0.35), INK, 3.0)
    shaded(svg, band, "scarlet", 3.0, smooth=False, inner=0.94, hl_at=(96, 38, 46, 7))
    for x in (44, 340):
        svg.poly(star(x, 58, 9, 4, 5, -90), R["sun"][0], INK, 2.0)
    return svg


def trail_dot():
    """One step of the trail that links the level buttons on a world map, 32 x 32."""
    svg = Svg(32)
    shaded(svg, ellipse_poly(16, 17, 11, 9, 24), "caramel", 2.0, hl_at=(12, 13, 4, 2.2))
    return svg


def icon_glyph(name, svg):
    sw = 2.75
    if name == "pause":
        for x in (36, 60):
            svg.capsule("M%d 30 L%d 66" % (x, x), 14, R["sun"][0], ow=sw)
            svg.path("M%d 31 L%d 50" % (x - 3, x - 3), "none", R["sun"][2], 3.0, 0.9)
    elif name == "play":
        shaded(svg, [(32, 22), (76, 48), (32, 74)], "moss", sw, hl_at=(40, 38, 6, 4))
    elif name in ("retry",):
        d = "M70 36 A26 26 0 1 0 74 56"
        svg.capsule(d, 11, R["sky"][0], ow=sw)
        shaded(svg, [(58, 24), (80, 22), (76, 44)], "sky", sw, hl=False)
        svg.path("M30 44 A20 20 0 0 1 44 30", "none", R["sky"][2], 3.0, 0.9)
    elif name == "next":
        for x0 in (22, 46):
            shaded(svg, [(x0, 24), (x0 + 30, 48), (x0, 72)], "moss", sw, hl_at=(x0 + 7, 40, 4, 3))
    elif name == "previous":
        # "next" turned round: back to the first world
        for x0 in (74, 50):
            shaded(svg, [(x0, 24), (x0 - 30, 48), (x0, 72)], "moss", sw, hl_at=(x0 - 9, 41, 4, 3))
    elif name == "home":
        shaded(svg, [(26, 48), (48, 26), (70, 48), (70, 76), (26, 76)], "coral", sw, smooth=False,
               hl_at=(38, 50, 6, 3))
        svg.poly(rrect(42, 56, 12, 20, 4), R["wood"][0], INK, 2.5)
        svg.capsule("M18 50 L48 22 L78 50", 8, R["scarlet"][0], ow=sw)
    elif name == "settings":
        p = []
        for i in range(48):
            a = 2 * math.pi * i / 48
            r = 32 if (i // 3) % 2 == 0 else 24
            p.append((48 + r * math.cos(a), 48 + r * math.sin(a)))
        shaded(svg, p, "silver", sw, smooth=True, hl_at=(38, 36, 8, 4))
        svg.circle(48, 48, 10, R["silver"][1], INK, sw)
    elif name.startswith("sound"):
        shaded(svg, [(18, 38), (32, 38), (50, 22), (50, 74), (32, 58), (18, 58)], "sky", sw, smooth=False,
               hl_at=(28, 42, 5, 3))
        if name.endswith("on"):
            for r in (12, 24):
                svg.capsule("M%s %s A%d %d 0 0 1 %s %s" % (f(56), f(48 - r), r, r, f(56), f(48 + r)), 5,
                            R["sky"][0], ow=2.5)
        else:
            svg.capsule("M60 36 L80 60 M80 36 L60 60", 6, R["scarlet"][0], ow=2.5)
    elif name.startswith("music"):
        svg.capsule("M40 70 L40 24 L74 18 L74 62", 6, R["berry"][0], ow=sw)
        circle_shaded(svg, 32, 70, 10, "berry", sw)
        circle_shaded(svg, 66, 64, 10, "berry", sw)
        if name.endswith("off"):
            svg.capsule("M20 22 L78 80", 6, R["scarlet"][0], ow=2.5)
    elif name == "vibration":
        shaded(svg, rrect(32, 16, 32, 64, 8), "lilac", sw, smooth=False, hl_at=(40, 26, 5, 3))
        svg.poly(rrect(37, 24, 22, 42, 4), R["lilac"][2], INK, 2.0)
        svg.circle(48, 72, 3, R["lilac"][1])
        for sx in (-1, 1):
            x = 48 + sx * 26
            svg.path("M%s 34 L%s 40 L%s 46 L%s 52 L%s 58" % (f(x), f(x + 4 * sx), f(x), f(x + 4 * sx), f(x)),
                     "none", INK, 3.0)
    elif name == "info":
        circle_shaded(svg, 48, 48, 32, "sky", sw)
        svg.circle(48, 31, 5.5, R["cream"][0], INK, 2.5)
        svg.capsule("M48 44 L48 66", 10, R["cream"][0], ow=2.5)
    elif name == "lock":
        svg.capsule("M34 46 L34 34 A14 14 0 0 1 62 34 L62 46", 7, R["silver"][0], ow=sw)
        shaded(svg, rrect(24, 44, 48, 36, 8), "sun", sw, smooth=False, hl_at=(34, 52, 7, 3))
        svg.circle(48, 58, 5, INK)
        svg.path("M48 60 L48 68", "none", INK, 4.0)
    elif name == "frame_rate":
        # a speed dial: how fast the game draws
        dial = [(48 + 36 * math.cos(math.radians(a)), 62 + 36 * math.sin(math.radians(a)))
                for a in range(180, 361, 10)] + [(84, 70), (12, 70)]
        shaded(svg, dial, "sky", sw, smooth=False, hl_at=(34, 44, 8, 4))
        for a in (200, 235, 270, 305, 340):
            r0, r1 = 24, 31
            svg.line((48 + r0 * math.cos(math.radians(a)), 62 + r0 * math.sin(math.radians(a))),
                     (48 + r1 * math.cos(math.radians(a)), 62 + r1 * math.sin(math.radians(a))), R["sky"][2], 4.0)
        svg.capsule("M48 62 L66 40", 5, R["scarlet"][0], ow=2.0)
        circle_shaded(svg, 48, 62, 6.5, "sun", 2.5, hl=False)
    elif name == "star":
        shaded(svg, star(48, 51, 36, 17, 5, -90), "sun", sw, smooth=False, hl_at=(38, 42, 7, 4))
    elif name == "coin":
        c = R["gold"]
        svg.circle(48, 48, 32, c[1], INK, sw)
        svg.circle(46, 46, 28, c[0])
        svg.circle(48, 48, 20, "none", c[1], 2.5)
        svg.poly(star(48, 49, 12, 5.5, 5, -90), c[1])
        svg.soft_highlight(36, 34, 9, 5, -35, c[2], 0.95)
    elif name == "sugar":
        sugar_cube(svg, 48, 50, 30, sw)
    elif name == "trophy":
        shaded(svg, rrect(28, 70, 40, 12, 4), "wood", sw, smooth=False, hl=False)
        svg.capsule("M30 30 Q12 30 18 46 Q22 54 34 54 M66 30 Q84 30 78 46 Q74 54 62 54", 5, R["sun"][0], ow=2.5)
        cupp = [(26, 20), (70, 20), (66, 44), (56, 56), (52, 68), (44, 68), (40, 56), (30, 44)]
        shaded(svg, cupp, "sun", sw, hl_at=(38, 30, 6, 4))
        svg.poly(star(48, 36, 7, 3, 5, -90), R["sun"][2])


ICONS = ["pause", "play", "retry", "next", "previous", "home", "settings", "sound_on", "sound_off", "music_on", "music_off",
         "vibration", "info", "lock", "star", "coin", "sugar", "trophy", "frame_rate"]


def level_node(kind):
    svg = Svg(128)
    sw = 3.0
    ramp = {"open": "sun", "locked": "stone", "cleared": "moss", "hard": "scarlet", "race_start": "sky",
            "race_end": "lilac"}[kind]
    svg.ellipse(64, 112, 40, 8, INK, opacity=0.18)
    if kind == "hard":
        for i in range(8):
            a = 2 * math.pi * i / 8 - math.pi / 2 + math.pi / 8
            tip = (64 + 54 * math.cos(a), 60 + 54 * math.sin(a))
            b1 = (64 + 40 * math.cos(a - 0.22), 60 + 40 * math.sin(a - 0.22))
            b2 = (64 + 40 * math.cos(a + 0.22), 60 + 40 * math.sin(a + 0.22))
            svg.poly([b1, tip, b2], R["iron"][0], INK, sw)
    # a pebble-shaped button with a thick lip
    p = ellipse_poly(64, 60, 44, 40, 40)
    svg.poly(movep(p, 0, 8), mix(R[ramp][1], INK, 0.3), INK, sw)
    shaded(svg, p, ramp, sw, hl_at=(48, 40, 14, 7))
    # an inner plate where the game prints the level number
    svg.ellipse(64, 62, 28, 24, mix(R[ramp][0], "#ffffff", 0.55), R[ramp][1], 2.5)
    if kind == "locked":
        svg.add('<g transform="translate(36 34) scale(0.58)">')
        icon_glyph("lock", svg)
        svg.add("</g>")
    elif kind == "cleared":
        # A tick, and nothing that reads as a score: a level is cleared or not.
        svg.capsule("M96 20 L103 28 L116 10", 4, R["moss"][2], ow=2.5)
    elif kind == "hard":
        svg.add('<g transform="translate(64 24)">')
        svg.poly([(-9, 0), (0, -16), (9, 0), (0, 8)], R["coral"][0], INK, 2.5)
        svg.poly([(-4, 1), (0, -7), (4, 1)], R["sun"][0])
        svg.add("</g>")
    elif kind == "race_start":
        race_stopwatch(svg)
    elif kind == "race_end":
        race_flag(svg)
    return svg


def hint_card():
    """A long cream card for one line of words over the level (a tutorial's hint): the panel's
    look, drawn at its own shape so that its corners stay round when the line is long."""
    s = Svg(900, 100)
    card = rrect(6, 6, 888, 84, 26, 8)
    s.poly(movep(card, 0, 5), mix(R["cream"][1], INK, 0.3), INK, 4)
    shaded(s, card, "cream", 4, smooth=False, inner=0.97, hl_at=(140, 26, 80, 9))
    s.poly(rrect(18, 16, 864, 64, 16, 8), "none", R["cream"][1], 3)
    return s


def race_stopwatch(svg):
    """The race's start: a stopwatch on the plate, its hand on twelve."""
    svg.capsule("M64 42 L64 37", 7, R["silver"][0], ow=2.5)
    svg.capsule("M78 46 L82 42", 5, R["silver"][0], ow=2.0)
    circle_shaded(svg, 64, 64, 19, "silver", 2.5)
    svg.circle(64, 64, 14, R["cream"][0], R["silver"][1], 1.5)
    for i in range(4):
        a = math.pi / 2 * i
        svg.line((64 + 11 * math.cos(a), 64 + 11 * math.sin(a)), (64 + 14 * math.cos(a), 64 + 14 * math.sin(a)),
                 INK, 2.0)
    svg.capsule("M64 64 L64 53", 3.5, R["scarlet"][0], ow=1.5)
    svg.circle(64, 64, 2.5, INK)


def race_flag(svg):
    """The race's finish: a chequered flag on the plate, waving from its pole."""
    x0, x1, top, bottom, cols, rows = 54, 84, 44, 64, 4, 3

    def at(u, v):
        x = x0 + (x1 - x0) * u
        wave = 2.5 * math.sin(u * math.pi * 1.6)
        return (x, top + (bottom - top) * v + wave)

    for c in range(cols):
        for r in range(rows):
            cell = [at(c / cols, r / rows), at((c + 1) / cols, r / rows), at((c + 1) / cols, (r + 1) / rows),
                    at(c / cols, (r + 1) / rows)]
            svg.poly(cell, INK if (c + r) % 2 == 0 else R["cream"][0])
    edge = [at(i / 8, 0) for i in range(9)] + [at(1 - i / 8, 1) for i in range(9)]
    svg.poly(edge, "none", INK, 2.5)
    svg.capsule("M52 84 L52 40", 5, R["wood"][0], ow=2.5)
    circle_shaded(svg, 52, 39, 4, "sun", 2.0, hl=False)


# Letters as stroke skeletons in a box with the baseline at 0, x-height 100, ascender 160.
GLYPHS = {
    "P": (52, ["M0 0 L0 -160 L22 -160 A30 40 0 0 1 22 -80 L0 -80"]),
    "e": (56, ["M3 -50 L56 -50 A28 50 0 1 0 49 -15"]),
    "b": (52, ["M0 -160 L0 0", "M0 -50 A26 50 0 0 1 52 -50 A26 50 0 0 1 0 -50"]),
    "l": (18, ["M0 -160 L0 -20 Q0 0 18 0"]),
    "t": (38, ["M16 -140 L16 -20 Q16 0 36 0", "M0 -100 L38 -100"]),
    "r": (44, ["M0 -100 L0 0", "M0 -55 Q8 -102 44 -96"]),
    "k": (46, ["M0 -160 L0 0", "M44 -100 L6 -50 L46 0"]),
    "s": (48, ["M48 -86 Q38 -100 24 -100 Q4 -100 4 -74 Q4 -54 26 -50 Q48 -46 48 -24 Q48 0 22 0 Q6 0 0 -12"]),
}
LOGO_COLOURS = ["coral", "sun", "moss", "sky", "lilac", "berry", "coral", "sun", "moss", "sky", "lilac"]


def make_logo():
    svg = Svg(1024, 384)
    word = "Pebbletreks"
    gap, stroke, ow = 44, 30, 9
    total = sum(GLYPHS[ch][0] for ch in word) + gap * (len(word) - 1)
    scale = 900.0 / total
    x = (1024 - total * scale) / 2
    placed = []
    for i, ch in enumerate(word):
        wdt, strokes = GLYPHS[ch]
        by = 250 + 10 * math.sin(i * 1.1)
        rot = 4 * math.sin(i * 2.3)
        placed.append((x, by, rot, strokes, LOGO_COLOURS[i], wdt))
        x += (wdt + gap) * scale

    def layer(width, colour_of, dx=0, dy=0, opacity=None):
        for (x0, by, rot, strokes, col, wdt) in placed:
            svg.add('<g transform="translate(%s %s) rotate(%s) scale(%s)">' % (f(x0 + dx), f(by + dy), f(rot), "%.3f" % scale))
            for d in strokes:
                svg.path(d, "none", colour_of(col), width, opacity)
            svg.add("</g>")
    # soft ground shadow, ink outline, shade, lit face offset up-left, one light stroke
    svg.ellipse(512, 300, 440, 22, INK, opacity=0.15)
    layer(stroke + 2 * ow, lambda c: INK, 0, 10)
    layer(stroke + 2 * ow, lambda c: INK)
    layer(stroke, lambda c: R[c][1])
    layer(stroke - 10, lambda c: R[c][0], -2.5, -3)
    layer(6, lambda c: R[c][2], -6, -6, 0.9)
    # a little snow-capped peak over the k, a sparkle over the P
    kx = placed[9][0] + 20 * scale
    svg.poly([(kx - 34, 92), (kx + 4, 40), (kx + 42, 92)], R["slate"][0], INK, 6)
    svg.poly([(kx - 11, 62), (kx + 4, 40), (kx + 19, 62), (kx + 10, 58), (kx + 4, 64), (kx - 3, 58)], R["snow"][0], INK, 4)
    sparkle(svg, placed[0][0] - 8, 70, 26, ramp="sun", sw=5)
    svg.poly(star(placed[4][0] + 80, 50, 14, 5), R["sun"][2], INK, 3)
    put(U + "logo.svg", svg)


def make_ui():
    for name, width in BUTTONS.items():
        s = Svg(width, 96)
        pill(s, 8, 6, width - 16, 76, "sun", 3.5, 8)
        put(U + name + ".svg", s)
    put(U + "switch_on.svg", switch(True))
    put(U + "switch_off.svg", switch(False))
    put(U + "trail_dot.svg", trail_dot())
    put(U + "record_ribbon.svg", record_ribbon())
    s = Svg(256, 96)
    pill(s, 8, 12, 240, 76, ("#f2bd52", "#d9962f", "#ffe7a0"), 3.5, 2)
    put(U + "button_pressed.svg", s)
    s = Svg(512, 512)
    card = rrect(12, 12, 488, 480, 48, 10)
    s.poly(movep(card, 0, 8), mix(R["cream"][1], INK, 0.3), INK, 6)
    shaded(s, card, "cream", 6, smooth=False, inner=0.97, hl_at=(130, 70, 90, 20))
    s.poly(rrect(36, 36, 440, 432, 30, 10), "none", R["cream"][1], 4)
    for x, y in ((52, 52), (460, 52), (52, 452), (460, 452)):
        s.circle(x, y, 5, R["caramel"][0], INK, 2.5)
    put(U + "panel.svg", s)
    put(U + "hint_card.svg", hint_card())
    for name in ICONS:
        s = Svg(96)
        icon_glyph(name, s)
        put(U + "icon_%s.svg" % name, s)
    for kind, fn in (("open", "level_node"), ("locked", "level_node_locked"), ("cleared", "level_node_cleared"),
                     ("hard", "level_node_hard"), ("race_start", "level_node_race_start"),
                     ("race_end", "level_node_race_end")):
        put(U + fn + ".svg", level_node(kind))
    make_logo()
    make_focus_corners()


# The focus of a menu walked with the d-pad or the arrow keys: four bracket corners that sit just
# outside the chosen button, whatever its shape. Berry, so that they stand out from the sun
# buttons, the cream cards and the sky alike; an ink outline like every other line.
def make_focus_corners():
    for name, (sx, sy) in (("tl", (1, 1)), ("tr", (-1, 1)), ("bl", (1, -1)), ("br", (-1, -1))):
        s = Svg(48)
        def corner():
            d = "M9 40 L9 15 Q9 9 15 9 L40 9"
            s.capsule(d, 9, R["berry"][0], INK, 2.75)
            s.path("M12.5 34 L12.5 16 Q12.5 12.5 16 12.5 L34 12.5", "none", R["berry"][2], 2.5, 0.9)
        s.group("translate(%d %d) scale(%d %d)" % (0 if sx > 0 else 48, 0 if sy > 0 else 48, sx, sy), corner)
        put(U + "focus_corner_%s.svg" % name, s)

# ---------------------------------------------------------------------------------------------
MAKERS = [make_tiles, make_backgrounds, make_menu_ground, make_spike, make_saw, make_stalactite, make_jump_leaf, make_booster,
          make_rainbow, make_liana, make_catapult, make_coin, make_sugar, make_cobweb, make_sign,
          make_goal, make_finger, make_decor, make_ui]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    for mk in MAKERS:
        mk()
    root = os.path.normpath(args.root)
    for rel in sorted(OUT):
        p = os.path.join(root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(OUT[rel] if OUT[rel].endswith("\n") else OUT[rel] + "\n")
    print("wrote %d files under %s" % (len(OUT), root))


if __name__ == "__main__":
    main()
