#!/usr/bin/env python3
"""Writes the art of the menu's rewards: the coin farm's basket and coin piles, and the prize
wheel (its disc, hub, pin, shine and the coin-boost prize).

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


# The wheel's segments, in ring order; the disc alternates two warm ramps so each prize sits on
# a clear field, with the game's sky and mint for the two in between.
SECTORS = ["coral", "sun", "mint", "sun", "coral", "sky"] * 2


def wheel_disc(svg):
    """The prize wheel on a 512 canvas: twelve sectors inside a wooden rim with studs.

    The first sector is centred on the positive x axis turned by 90 degrees (straight up), as
    the game lays the prizes out from there counter-clockwise.
    """
    cx = cy = 256
    r_out, r_in = 246, 212
    W.circle_shaded(svg, cx, cy, r_out, "wood", 4.0)
    n = len(SECTORS)
    for i, ramp in enumerate(SECTORS):
        mid = 90 + 360.0 / n * i
        a0, a1 = math.radians(mid - 180.0 / n), math.radians(mid + 180.0 / n)
        pts = [(cx, cy)]
        for k in range(9):
            a = a0 + (a1 - a0) * k / 8
            pts.append((cx + r_in * math.cos(a), cy - r_in * math.sin(a)))
        svg.poly(pts, W.R[ramp][0], W.INK, 3.0)
        # a lighter band near the rim, as light from the top-left falls on the face
        band = []
        for k in range(9):
            a = a0 + (a1 - a0) * k / 8
            band.append((cx + (r_in - 6) * math.cos(a), cy - (r_in - 6) * math.sin(a)))
        for k in range(8, -1, -1):
            a = a0 + (a1 - a0) * k / 8
            band.append((cx + (r_in - 30) * math.cos(a), cy - (r_in - 30) * math.sin(a)))
        svg.poly(band, W.R[ramp][2], None, 0, opacity=0.55)
    svg.circle(cx, cy, r_in, "none", W.INK, 5.0)
    for i in range(n):
        a = math.radians(90 + 360.0 / n * i + 180.0 / n)
        x, y = cx + (r_in + 17) * math.cos(a), cy - (r_in + 17) * math.sin(a)
        W.circle_shaded(svg, x, y, 8, "gold", 2.0)


def wheel_hub(svg):
    """The hub at the wheel's middle, on a 128 canvas."""
    W.circle_shaded(svg, 64, 64, 54, "wood", 3.0)
    W.circle_shaded(svg, 64, 64, 34, "gold", 3.0)
    W.sparkle(svg, 64, 64, 16)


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
