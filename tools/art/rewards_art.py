#!/usr/bin/env python3
"""Writes the art of the menu's rewards: the coin farm's basket and coin piles, and the prize
wheel (its free and premium discs and hubs, pin, shine and the coin-boost prize).

    python3 tools/art/rewards_art.py [--root assets]

Built from the same recipe and palette as tools/art/world_art.py (ink outline, light from the
top-left, shade, base and one highlight per shape); deterministic.
"""
import argparse
import os
import math
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_art as W  # noqa: E402

U = "art/ui/"
# Where the coins of each pile lie on the 256 x 256 canvas, bottom rows first, so a fuller pile
# keeps the coins of an emptier one and adds a layer on top.
ROWS = [
    [(88, 168), (128, 172), (168, 168)],
    [(68, 156), (108, 160), (148, 160), (188, 156), (108, 140), (148, 140)],
    [(88, 128), (128, 122), (168, 128), (128, 104)],
    [(100, 92), (156, 92), (128, 74), (80, 112), (176, 112)],
]


def basket(svg):
    """A woven basket, the farm's base: its rim is where the pile rises from."""
    body = [(40, 150), (216, 150), (200, 232), (56, 232)]
    W.shaded(svg, body, "wood", 3.0, smooth=False)
    for x in (84, 128, 172):
        svg.line((x, 156), (x - (x - 128) * 0.15, 226), W.R["wood"][1], 2.0)
    for y in (178, 204):
        svg.line((50, y), (206, y), W.R["wood"][1], 2.0)
    svg.poly(W.rrect(30, 140, 196, 22, 10), W.R["wood"][0], W.INK, 3.0, smooth=False)


def pile(svg, layers):
    for row in ROWS[:layers]:
        for x, y in row:
            svg.group("translate(%.1f %.1f) scale(1.1)" % (x - 35, y - 35), lambda: W.coin(svg, "gold", 0))


# The wheels' segments, in ring order. The free disc alternates two warm ramps so each prize
# sits on a clear field, with the game's sky and mint for the two in between; the premium disc
# keeps to berry and lilac with rose, all light enough for the prizes' ink labels.
SECTORS = ["coral", "sun", "mint", "sun", "coral", "sky"] * 2
PREMIUM_SECTORS = ["berry", "lilac", "rose", "lilac"] * 3


def sector_points(cx, cy, r, a0, a1, steps=8):
    return [(cx + r * math.cos(a0 + (a1 - a0) * k / steps),
             cy - r * math.sin(a0 + (a1 - a0) * k / steps)) for k in range(steps + 1)]


def sectors(svg, cx, cy, r_in, ramps, divider=W.INK):
    """The ring of sectors, the first centred straight up, as the game lays the prizes out from
    there counter-clockwise; each with a lighter band near the rim, as light from the top-left
    falls on the face."""
    n = len(ramps)
    for i, ramp in enumerate(ramps):
        mid = 90 + 360.0 / n * i
        a0, a1 = math.radians(mid - 180.0 / n), math.radians(mid + 180.0 / n)
        svg.poly([(cx, cy)] + sector_points(cx, cy, r_in, a0, a1), W.R[ramp][0], divider, 3.0)
        band = sector_points(cx, cy, r_in - 6, a0, a1) + sector_points(cx, cy, r_in - 30, a1, a0)
        svg.poly(band, W.R[ramp][2], None, 0, opacity=0.55)


def wheel_disc(svg):
    """The free prize wheel on a 512 canvas: twelve sectors inside a wooden rim with gold studs."""
    cx = cy = 256
    r_out, r_in = 246, 212
    W.circle_shaded(svg, cx, cy, r_out, "wood", 4.0)
    sectors(svg, cx, cy, r_in, SECTORS)
    svg.circle(cx, cy, r_in, "none", W.INK, 5.0)
    n = len(SECTORS)
    for i in range(n):
        a = math.radians(90 + 360.0 / n * i + 180.0 / n)
        x, y = cx + (r_in + 17) * math.cos(a), cy - (r_in + 17) * math.sin(a)
        W.circle_shaded(svg, x, y, 8, "gold", 2.0)


def gem(svg, x, y, r, ramp):
    """A small cut stone: a rounded diamond with its light facet up-left and a glint."""
    outline = [(x, y - r), (x + r, y), (x, y + r), (x - r, y)]
    svg.poly(outline, W.R[ramp][1], W.INK, 2.0)
    svg.poly([(x, y - r * 0.72), (x + r * 0.5, y), (x, y + r * 0.5), (x - r * 0.72, y)],
             W.R[ramp][0], None, 0)
    svg.poly([(x - r * 0.72, y), (x, y - r * 0.72), (x, y - r * 0.2), (x - r * 0.3, y)],
             W.R[ramp][2], None, 0, opacity=0.9)
    svg.circle(x - r * 0.25, y - r * 0.35, r * 0.12, W.GLINT, None, 0)


def wheel_disc_premium(svg):
    """The premium prize wheel on a 512 canvas: the same twelve sectors in berry and lilac,
    divided by gold lines, inside a gold rim set with stones, a sparkle on every other one."""
    cx = cy = 256
    r_out, r_in = 246, 208
    W.circle_shaded(svg, cx, cy, r_out, "gold", 4.0)
    # a darker groove inside the gold, so the rim reads as a band of its own
    svg.circle(cx, cy, r_in + 8, W.R["cocoa"][0], W.INK, 3.0)
    sectors(svg, cx, cy, r_in, PREMIUM_SECTORS, divider=W.R["gold"][1])
    svg.circle(cx, cy, r_in, "none", W.INK, 5.0)
    # gold spokes over the dividers, as the premium wheel's own ornament
    n = len(PREMIUM_SECTORS)
    for i in range(n):
        a = math.radians(90 + 360.0 / n * i + 180.0 / n)
        svg.line((cx + 64 * math.cos(a), cy - 64 * math.sin(a)),
                 (cx + (r_in - 3) * math.cos(a), cy - (r_in - 3) * math.sin(a)), W.R["gold"][0], 4.0)
    svg.circle(cx, cy, 64, W.R["gold"][0], W.INK, 3.0)
    svg.circle(cx, cy, 52, W.R["berry"][1], W.INK, 2.5)
    for i in range(n):
        a = math.radians(90 + 360.0 / n * i + 180.0 / n)
        x, y = cx + (r_in + 19) * math.cos(a), cy - (r_in + 19) * math.sin(a)
        gem(svg, x, y, 11, "glow" if i % 2 else "scarlet")
    for i in range(0, n, 2):
        a = math.radians(90 + 360.0 / n * i)
        W.sparkle(svg, cx + (r_in + 19) * math.cos(a), cy - (r_in + 19) * math.sin(a), 8)


def wheel_hub(svg):
    """The hub at the wheel's middle, on a 128 canvas."""
    W.circle_shaded(svg, 64, 64, 54, "wood", 3.0)
    W.circle_shaded(svg, 64, 64, 34, "gold", 3.0)
    W.sparkle(svg, 64, 64, 16)


def wheel_hub_premium(svg):
    """The premium wheel's hub on a 128 canvas: a gold ring round a cut stone."""
    W.circle_shaded(svg, 64, 64, 54, "gold", 3.0)
    W.circle_shaded(svg, 64, 64, 36, "berry", 3.0)
    gem(svg, 64, 64, 22, "glow")


def wheel_pin(svg):
    """The pointer on a 128 canvas: a pebble-round knob on the right with its tip at the left
    edge, pointing at the prize the wheel stops on. It turns about its middle when it clicks."""
    tip = [(8, 64), (70, 38), (84, 64), (70, 90)]
    W.shaded(svg, tip, "scarlet", 3.0, smooth=False)
    W.circle_shaded(svg, 88, 64, 30, "scarlet", 3.0)
    W.circle_shaded(svg, 88, 64, 11, "cream", 2.5)


def wheel_shine(svg):
    """Soft rays behind the won prize, on a 512 canvas."""
    cx = cy = 256
    svg.glow(cx, cy, 250, 250, "#fff1b0", 0.8)
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 11)
        svg.poly([(cx, cy), (cx + 250 * math.cos(a), cy + 250 * math.sin(a)),
                  (cx + 250 * math.cos(b), cy + 250 * math.sin(b))], "#fff6cf", None, 0, opacity=0.45)


def wheel_boost(svg):
    """The double coin boost prize on a 128 canvas: two coins, one behind the other, with an
    arrow rising beside them."""
    svg.group("translate(6 30) scale(1.2)", lambda: W.coin(svg, "gold", 0))
    svg.group("translate(38 18) scale(1.2)", lambda: W.coin(svg, "gold", 0))
    arrow = [(100, 10), (122, 38), (110, 38), (110, 66), (90, 66), (90, 38), (78, 38)]
    W.shaded(svg, arrow, "moss", 3.0, smooth=False)


def make():
    for name, size, draw in (("wheel_disc", 512, wheel_disc), ("wheel_hub", 128, wheel_hub),
                             ("wheel_disc_premium", 512, wheel_disc_premium),
                             ("wheel_hub_premium", 128, wheel_hub_premium),
                             ("wheel_pin", 128, wheel_pin), ("wheel_shine", 512, wheel_shine),
                             ("wheel_boost", 128, wheel_boost)):
        s = W.Svg(size)
        draw(s)
        W.put(U + name + ".svg", s)
    s = W.Svg(256)
    basket(s)
    W.put(U + "farm_basket.svg", s)
    for k in range(4):
        s = W.Svg(256)
        pile(s, k + 1)
        W.put(U + "farm_pile_%d.svg" % k, s)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    make()
    root = os.path.normpath(args.root)
    for rel in sorted(W.OUT):
        with open(os.path.join(root, rel), "w", encoding="utf-8", newline="\n") as fh:
            fh.write(W.OUT[rel] if W.OUT[rel].endswith("\n") else W.OUT[rel] + "\n")
    print("wrote %d files under %s" % (len(W.OUT), root))


if __name__ == "__main__":
    main()
